#!/usr/bin/env bash
# Two runs of option 4 on one output folder: while the first holds its
# scratch pair (at the review), a second one is refused on the run-time error
# screen with error 70 as soon as option 4 starts (before its header
# questions) and leaves the pair exactly as it was; the first then
# ends normally and removes its pair. (A pair left by a killed run, whose lock
# went with it, is replaced: faults_test.sh.)
# Usage: two_runs_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: two_runs_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
source_dir=${KESTRO_SOURCE_DIR:-$here/../..}
work=$(mktemp -d /tmp/kestro-e2e-two-runs.XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$kestro" "$here" "$source_dir" "$work" <<'PY'
import os, shutil, sys
kestro, here, source_dir, work = sys.argv[1:5]
sys.path.insert(0, here)
from kestro_driver import Checks, drive

check = Checks()
shutil.copy(os.path.join(source_dir, "demo", "DEMO.GED"), work)
pair = [os.path.join(work, name) for name in ("TEMP.DBI", "TEMP.DBD")]
second = {}


def contents():
    return [open(path, "rb").read() if os.path.exists(path) else None for path in pair]


def run_second(proc):
    before = contents()
    check(None not in before, "first run: no scratch pair at its review")
    second["run"] = drive(kestro, "DEMO", cwd=work)
    check(contents() == before, "second run: the first run's pair changed", second["run"])
    check(proc.poll() is None, "first run ended while the second ran")


first = drive(kestro, "DEMO", cwd=work, hooks=[("Enter the name(s) you want to delete", run_second)])
run = second.get("run")
check(run is not None, "second run never started", first)
if run is not None:
    check(run.status == 1, "second run: exit status %d, not 1" % run.status, run)
    check(run.seen("Error code is  70"), "second run: not refused with error 70", run)
    # Refused when option 4 starts, before a single header question.
    check(not run.seen("Do you want to use this in Tiny Tafel") and not run.seen("OPTIONAL"),
          "second run: refused only after the header dialogue", run)
    check("Thank you for using KESTRO" in run.last, "second run: no farewell line", run)
check(first.status == 0, "first run: exit status %d" % first.status, first)
check(first.seen("Thank you for using KESTRO"), "first run: did not end normally", first)
check(contents() == [None, None], "first run: its pair stays after its end", first)
check(os.path.exists(os.path.join(work, "DEMO.TT")), "first run: no Tiny Tafel", first)
if check.failures == 0:
    print("two runs: the second refused with 70, the first untouched and ended normally")
sys.exit(1 if check.failures else 0)
PY
