#!/usr/bin/env bash
# Hostile bytes in the character sets, through option 3 (choices 1 and 2) and
# option 4: invalid UTF-8 (a lone continuation byte, an overlong form, a
# sequence cut by the line end), an ANSEL mark at the end of a line and of
# the file, an odd-length UTF-16 file, files of a byte-order mark alone.
# Never a crash; the input is untouched; in a copy only the letters of the
# name lines change (the expected names are written out below), and every
# Tiny Tafel of a UTF-8 file is valid UTF-8.
# Usage: charset_hostile_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: charset_hostile_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/kestro-e2e-charset-hostile.XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$kestro" "$here" "$work" <<'PY'
import os, subprocess, sys
kestro, here, work = sys.argv[1:4]
sys.path.insert(0, here)
from kestro_driver import Checks, drive

check = Checks()
HEAD = b"0 HEAD\r\n1 CHAR %s\r\n1 SUBM @S@\r\n0 @S@ SUBM\r\n1 NAME Sub /Mitter/\r\n"

def ged(char, name_lines, tail=b""):
    body = b"".join(b"0 @I%d@ INDI\r\n1 NAME %s\r\n1 BIRT\r\n2 DATE 1850\r\n" % (i, n)
                    for i, n in enumerate(name_lines))
    return HEAD % char + body + b"0 TRLR\r\n" + tail

# (file, bytes, the name lines as choice 1 and choice 2 write them)
utf8 = [b"j\x80n /sm\xC0\xAFith/", b"ann /\xC3\xA4rger\xC3/"]
ansel = [b"jan /x\xE8/", b"\xE8" b"ann /\xE2" b"emond/ \xE8"]
cases = [
    ("BADUTF8", ged(b"UTF-8", utf8),
     [b"J\x80N /SM\xC0\xAFITH/", b"ANN /\xC3\x84RGER\xC3/"],
     [b"J\x80n /Sm\xC0\xAFith/", b"Ann /\xC3\x84rger\xC3/"]),
    ("MARKEND", ged(b"ANSEL", ansel, b"\xE8"),
     [b"JAN /X\xE8/", b"\xE8" b"ANN /\xE2" b"EMOND/ \xE8"],
     [b"Jan /X\xE8/", b"\xE8" b"Ann /\xE2" b"Emond/ \xE8"]),
]
odd = "\ufeff0 HEAD\r\n1 CHAR UNICODE\r\n1 SUBM @S@\r\n0 @S@ SUBM\r\n1 NAME S /M/\r\n" \
      "0 @I1@ INDI\r\n1 NAME ögödei /x/\r\n1 BIRT\r\n2 DATE 1200\r\n0 TRLR\r\n"
others = [("ODD16", odd.encode("utf-16-le") + b"0"), ("BOM8", b"\xef\xbb\xbf"),
          ("BOM16", b"\xff\xfe"), ("BOM16BE", b"\xfe\xff")]

def run(name, data, choice):
    keys = "\r3C:\rC:\r%s\r%d\r" % (name, choice)
    path = os.path.join(work, "%s-%d" % (name, choice))
    os.makedirs(path)
    open(os.path.join(path, name + ".GED"), "wb").write(data)
    done = subprocess.run([kestro], input=keys.encode(), cwd=path, capture_output=True, timeout=60)
    check(done.returncode in (0, 1, 3) and b"Sanitizer" not in done.stderr,
          "%s: status %d %s" % (name, done.returncode, done.stderr[-300:]))
    check(open(os.path.join(path, name + ".GED"), "rb").read() == data, name + ": input changed")
    return path

for name, data, upper, first in cases:
    for choice, expected in ((1, upper), (2, first)):
        path = run(name, data, choice)
        copy = open(os.path.join(path, "M" + name + ".GED"), "rb").read()
        names = iter(expected)
        want = []
        for line in data.split(b"\r\n"):
            want.append(b"1 NAME " + next(names) if line.startswith(b"1 NAME") and b"INDI" in prev else line)
            prev = line
        # The copy ends with the end line: what follows it is not copied.
        want = b"\r\n".join(want[:want.index(b"0 TRLR") + 1]) + b"\r\n"
        check(copy == want, "%s choice %d: %r, expected %r" % (name, choice, copy, want))

for name, data in others:
    for choice in (1, 2):
        run(name, data, choice)
for name, data in others + [(n, d) for n, d, _, _ in cases]:
    path = os.path.join(work, name + "4")
    os.makedirs(path)
    open(os.path.join(path, name + ".GED"), "wb").write(data)
    result = drive(kestro, name, cwd=path, max_frames=300)
    check(result.status in (0, 1), "%s option 4: status %s" % (name, result.status), result)
    tafel = os.path.join(path, name + ".TT")
    if os.path.exists(tafel) and name != "MARKEND":
        try:
            open(tafel, "rb").read().decode("utf-8")
        except UnicodeDecodeError as error:
            check(False, "%s: Tiny Tafel not UTF-8: %s" % (name, error))

# The odd-length UTF-16 file's copy: UTF-16 still, its odd byte after the end line left out.
copy = open(os.path.join(work, "ODD16-2", "MODD16.GED"), "rb").read()
check(copy == odd.replace("ögödei /x/", "Ögödei /X/").encode("utf-16-le"), "ODD16 copy %r" % copy[-40:])
print("charset hostile: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
