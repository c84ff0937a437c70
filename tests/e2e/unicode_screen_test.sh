#!/usr/bin/env bash
# The screen in script mode over a UTF-8 file of our own
# (unicode_screen/NAMES.GED): the review shows
# Jäger, Öberg, a decomposed Núñez composed, and Chinese surnames two cells a
# character, with every surname after them in its column; the header shows
# the submitter's letters.
# Usage: unicode_screen_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: unicode_screen_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/kestro-e2e-screen.XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$kestro" "$here" "$work" <<'PY'
import os, shutil, sys
kestro, here, work = sys.argv[1:4]
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "unicode_screen"))
from kestro_driver import Checks, drive
import review_columns

check = Checks()
shutil.copy(os.path.join(here, "unicode_screen", "NAMES.GED"), work)

run = drive(kestro, "NAMES", cwd=work)
check(run.status == 0, "no normal end", run)
review = next((f for f in run.frames if "SURNAMES from" in f), None)
check(review is not None, "no review screen", run)
for fault in review_columns.faults(review or ""):
    check(False, fault, run)
header = next((f for f in run.frames if "HEADER INFORMATION FROM" in f), "")
for text in ("\u00c5sa Lindqvist", "G\u00f6teborg,"):
    check(text in header, "header lacks %s" % text, run)

print("unicode screen: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
