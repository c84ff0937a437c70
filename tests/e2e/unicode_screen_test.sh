#!/usr/bin/env bash
# The screen in script mode over a UTF-8 file of our own: the review shows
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
import os, sys, unicodedata
kestro, here, work = sys.argv[1:4]
sys.path.insert(0, here)
from kestro_driver import Checks, drive

check = Checks()
PEOPLE = ["Anna /J\u00e4ger/", "Bo /\u00d6berg/", "Wei /\u738b/", "Li /\u6b27\u9633/",
          "Min /\u674e/", "Jo /Nu\u0301n\u0303ez/", "Al /Smith/", "Ed /Brown/"]
lines = ["0 HEAD", "1 CHAR UTF-8", "1 SUBM @S1@", "0 @S1@ SUBM", "1 NAME \u00c5sa Lindqvist",
         "1 ADDR Storgatan 1", "2 CONT G\u00f6teborg, VG 41101", "1 PHON 555-0100"]
for n, person in enumerate(PEOPLE, 1):
    lines += ["0 @I%d@ INDI" % n, "1 NAME " + person, "1 BIRT", "2 DATE 1 JAN 18%02d" % (10 + n)]
lines.append("0 TRLR")
with open(os.path.join(work, "NAMES.GED"), "wb") as f:
    f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))

def cells(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)

def columns(row):
    """Each word of a row with the screen column (from 1) it starts at."""
    found, column, word, start = [], 1, "", 0
    for c in row + " ":
        if c == " ":
            if word:
                found.append((word, start))
            word = ""
        else:
            if not word:
                start = column
            word += c
        column += cells(c)
    return found

run = drive(kestro, "NAMES", cwd=work)
check(run.status == 0, "no normal end", run)
review = next((f for f in run.frames if "SURNAMES from" in f), None)
check(review is not None, "no review screen", run)
if review is not None:
    rows = review.split("\n")
    # Byte order of the keys; the interest mark (a blank) stands before each.
    expected = [[("Brown", 2), ("J\u00e4ger", 18), ("N\u00fa\u00f1ez", 34), ("Smith", 50),
                 ("\u00d6berg", 66)],
                [("\u674e", 2), ("\u6b27\u9633", 18), ("\u738b", 34)]]
    for index, want in enumerate(expected, 2):
        got = columns(rows[index - 1])
        check(got == want, "review row %d: %r, expected %r" % (index, got, want))
    check(review.count("\ufffd") == 0, "a replacement character in the review", run)
header = next((f for f in run.frames if "HEADER INFORMATION FROM" in f), "")
for text in ("\u00c5sa Lindqvist", "G\u00f6teborg,"):
    check(text in header, "header lacks %s" % text, run)

print("unicode screen: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
