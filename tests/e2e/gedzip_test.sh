#!/usr/bin/env bash
# GEDCOM archives (NAME.GDZ) end to end in script mode: listed beside the
# .GED files; option 4 makes the same Tiny Tafel from FAMILY.GDZ as from
# FAMILY.GED; option 3 writes MNAME.GDZ with gedcom.ged changed and every
# media file as stored, byte for byte; a refused archive ends with error 81
# and writes nothing; an archive whose gedcom.ged inflates to far more than
# it holds is copied at the memory of a small file.
# Usage: gedzip_test.sh /path/to/kestro
set -uo pipefail
kestro=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { eval "$2" || fail "$1"; }

# zip.py ARCHIVE [NAME=FILE[:stored]]...: an archive of those entries, in order.
cat >"$work/zip.py" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as archive:
    for entry in sys.argv[2:]:
        name, _, path = entry.partition("=")
        path, _, how = path.partition(":")
        method = zipfile.ZIP_STORED if how == "stored" else zipfile.ZIP_DEFLATED
        archive.write(path, name, compress_type=method)
PY

# ---- 1. The Tiny Tafel of an archive is that of its gedcom.ged ----
own=$work/own
mkdir -p "$own"
head -c 30000 /dev/urandom >"$work/photo.jpg"
python3 "$work/zip.py" "$own/FAMILY.GDZ" "media/photo.jpg=$work/photo.jpg:stored" \
  "gedcom.ged=$here/tiny_tafel/FAMILY.GED" "media/notes.txt=$here/tiny_tafel/FAMILY.TT"
keys=' 4C:\rC:\rFAMILY\rSmith research\rYCIS/72557,1234\r\r\r\rPAF v2.1\r'
keys+='BROWN\r\rsmith\r*B\rC\ry\r\r\r\r'
(cd "$own" && printf "$keys" | "$kestro" >frames.txt 2>stderr.txt)
status=$?
check "option 4: exit status $status, not 0" '[[ $status == 0 ]]'
check "option 4: the archive is not listed" 'grep -aq "FAMILY  .GDZ" "$own/frames.txt"'
check "option 4: the Tiny Tafel differs from that of FAMILY.GED" \
  'sed "s/^W .*\r\$/W DATE\r/" "$own/FAMILY.TT" | cmp -s - "$here/tiny_tafel/FAMILY.TT"'

# ---- 2. Option 3: MNAME.GDZ beside its input ----
copy=$work/copy
mkdir -p "$copy"
cp "$here/tiny_tafel/FAMILY.GED" "$copy/"
python3 "$work/zip.py" "$copy/SMITH.GDZ" "media/photo.jpg=$work/photo.jpg:stored" \
  "gedcom.ged=$here/tiny_tafel/FAMILY.GED" "media/notes.txt=$here/tiny_tafel/FAMILY.TT"
(cd "$copy" && printf ' 3C:\rC:\rSMITH.GDZ\r1' | "$kestro" >frames.txt 2>stderr.txt)
status=$?
(cd "$copy" && printf ' 3C:\rC:\rFAMILY\r1' | "$kestro" >frames2.txt 2>stderr2.txt)
check "option 3: exit status $status, not 0" '[[ $status == 0 ]]'
check "option 3: no temporary copy may stay" \
  '[[ -z $(ls -A "$copy" | grep -E "^\\.kestro-|GD\\\$\$") ]]'
python3 - "$copy/SMITH.GDZ" "$copy/MSMITH.GDZ" "$copy/MFAMILY.GED" <<'PY' || fail "option 3: MSMITH.GDZ"
import sys, zipfile
source, written, plain = sys.argv[1:]

def stored(path, info):
    # The entry's data as the archive holds it, behind its local header.
    with open(path, "rb") as f:
        f.seek(info.header_offset + 26)
        skip = int.from_bytes(f.read(2), "little") + int.from_bytes(f.read(2), "little")
        f.seek(info.header_offset + 30 + skip)
        return f.read(info.compress_size)

a, b = zipfile.ZipFile(source), zipfile.ZipFile(written)
assert [i.filename for i in a.infolist()] == [i.filename for i in b.infolist()]
for x, y in zip(a.infolist(), b.infolist()):
    if x.filename == "gedcom.ged":
        assert y.compress_type == zipfile.ZIP_DEFLATED
        assert b.read(y) == open(plain, "rb").read(), "gedcom.ged is not the copy"
    else:
        assert (x.compress_type, x.CRC, x.date_time) == (y.compress_type, y.CRC, y.date_time), x
        assert stored(source, x) == stored(written, y), x.filename
print("listing of", written.split("/")[-1])
for y in b.infolist():
    print("  %-16s %8d bytes, %8d stored, method %d, crc %08x" % (
        y.filename, y.file_size, y.compress_size, y.compress_type, y.CRC))
PY

# ---- 3. A refused archive: error 81, nothing written ----
bad=$work/bad
mkdir -p "$bad"
cp "$here/tiny_tafel/FAMILY.GED" "$bad/BAD.GDZ"
python3 "$work/zip.py" "$bad/NOGED.GDZ" "GEDCOM.GED=$here/tiny_tafel/FAMILY.GED"
for name in BAD NOGED; do
  (cd "$bad" && printf ' 3C:\rC:\r%s\r1 ' "$name" | "$kestro" >frames.txt 2>stderr.txt)
  status=$?
  check "$name.GDZ: exit status $status, not 1" '[[ $status == 1 ]]'
  check "$name.GDZ: error 81 not shown" 'grep -aq "Error code is  81" "$bad/frames.txt"'
  check "$name.GDZ: something was written" '[[ ! -e $bad/M$name.GDZ && ! -e $bad/M$name.GD\$ ]]'
done

# ---- 4. A bomb: 128 MiB of lines from an archive of a few hundred KiB ----
bomb=$work/bomb
mkdir -p "$bomb"
python3 - "$bomb/BOMB.GDZ" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    with archive.open("gedcom.ged", "w") as f:
        f.write(b"0 HEAD\r\n0 @I1@ INDI\r\n1 NAME john /smith/\r\n")
        line = b"1 NOTE " + b"a" * 121 + b"\r\n"
        for _ in range(1 << 16):
            f.write(line * 16)
        f.write(b"0 TRLR\r\n")
PY
python3 - "$kestro" "$bomb" <<'PY' || fail "bomb: memory not flat"
import resource, subprocess, sys, os
kestro, folder = sys.argv[1:]
assert os.path.getsize(folder + "/BOMB.GDZ") < 2 << 20
run = subprocess.run([kestro], input=b" 3C:\rC:\rBOMB\r1", cwd=folder,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print("bomb: exit status %d, peak %d KiB" % (run.returncode, peak))
assert run.returncode == 0
assert peak < 64 * 1024, peak
PY

echo "$failures failures"
[[ $failures == 0 ]]
