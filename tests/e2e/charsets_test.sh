#!/usr/bin/env bash
# Option 4 on our own files of every character set (tests/fixtures/charsets):
# each Tiny Tafel holds the same surnames, those its file's set can hold, as
# UTF-8 (or as CP437 for a CP437 file), and the Soundex codes of a UTF-8 Tiny
# Tafel come from the letters (Jäger J260, Öberg O162, ...).
# Usage: charsets_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: charsets_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/kestro-e2e-charsets.XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$kestro" "$here" "$work" <<'PY'
import os, re, shutil, sys
kestro, here, work = sys.argv[1:4]
fixtures = os.path.join(here, "..", "fixtures", "charsets")
sys.path.insert(0, here)
sys.path.insert(0, fixtures)
from kestro_driver import Checks, drive
import make_fixtures

check = Checks()
SOUNDEX = {"Jäger": "J260", "Müller": "M460", "Núñez": "N520", "Öberg": "O162",
           "Łukasiewicz": "L222", "Çelik": "C420", "Dvořák": "D162", "Émond": "E553"}
FEW = ("Jäger", "Öberg", "Smith")

def cut(surname, encoding):
    # A surname holds its first 16 characters.
    return surname[:16]

cases = [(name, encoding, None) for name, _, encoding, _ in make_fixtures.SETS]
cases += [(name, "utf-8", FEW) for name in ("MISANSEL.GED", "NOCHAR8.GED", "GED7.GED", "BOMANSEL.GED")]
cases += [("NOCHAR.GED", "cp437", FEW)]
for file_name, encoding, few in cases:
    name = file_name[:-4]
    path = os.path.join(work, name)
    os.makedirs(path)
    shutil.copy(os.path.join(fixtures, file_name), path)
    run = drive(kestro, name, cwd=path, max_frames=1000)
    check(run.status == 0, name + ": no normal end", run)
    tafel = os.path.join(path, name + ".TT")
    if not os.path.exists(tafel):
        check(False, name + ": no Tiny Tafel")
        continue
    in_utf8 = encoding != "cp437"
    if encoding.startswith("utf-16"):
        encoding = "utf-8"  # what it holds, as the Tiny Tafel writes it
    try:
        text = open(tafel, "rb").read().decode("utf-8" if in_utf8 else "cp437")
    except UnicodeDecodeError as error:
        check(False, "%s: Tiny Tafel is not valid in its set: %s" % (name, error))
        continue
    lines = text.split("\r\n")
    start = next(i for i, l in enumerate(lines) if l.startswith("Z "))
    end = next(i for i, l in enumerate(lines) if l.startswith("W "))
    found = {}
    for line in lines[start + 1:end]:
        found[re.split(r"[\\/]", line[15:])[0]] = line[:4]
    codec = make_fixtures.encoder("ANSEL" if encoding == "ANSEL" else encoding)
    expected = [p[1] for p in make_fixtures.PEOPLE
                if (few is None and make_fixtures.holds(codec, p)) or (few and p[1] in few)]
    expected = sorted(cut(s, "utf-8" if in_utf8 else "cp437") for s in expected)
    check(sorted(found) == expected, "%s: surnames %s, expected %s" % (name, sorted(found), expected))
    for surname, code in found.items():
        if in_utf8:
            check(re.fullmatch(r"[A-Z][0-9]{3}", code) is not None, "%s: code %r of %s" % (name, code, surname))
            check(SOUNDEX.get(surname, code) == code, "%s: %s coded %s" % (name, surname, code))
    print("%s: %d surnames in %s" % (name, len(found), "UTF-8" if in_utf8 else "CP437"))

print("charsets: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
