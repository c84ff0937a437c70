#!/usr/bin/env bash
# Every file of the corpus of real GEDCOM files through the whole of option 4
# (as it is, and with a submitter pointer that leads nowhere added as its
# second line), Enter at every question and years typed where asked: each
# ends normally with a Tiny Tafel whose Z line counts its surname lines (as
# the review counted them) and whose N line is the name in the file's
# submitter record; none gets the help text; QUEEN and GRAMPS1, whose births
# hold other lines before their dates, give surnames. The input is untouched
# and no scratch file stays. (Option 3 over the corpus, each choice, is
# modify_test.sh.)
# Usage: corpus_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: corpus_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
corpus=${KESTRO_CORPUS:-$here/../../../shared/corpus}
if ! ls "$corpus"/*.GED >/dev/null 2>&1; then
  echo "SKIP: no corpus in $corpus"
  exit 0
fi
work=$(mktemp -d /tmp/kestro-e2e-corpus.XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$kestro" "$here" "$corpus" "$work" <<'PY'
import glob, os, re, shutil, sys
kestro, here, corpus, work = sys.argv[1:5]
sys.path.insert(0, here)
from kestro_driver import Checks, drive

check = Checks()

# Whether KESTRO reads a file in code page 437 (or ASCII), whose Tiny Tafel
# stays CP437 with the Soundex of old; every other file's is UTF-8.
def cp437_file(data):
    if data.startswith((b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff")):
        return False
    header = re.split(rb"[\r\n]+0", data, maxsplit=1)[0].replace(b"\r", b"\n")
    found = re.search(rb"^[ \t]*1 CHAR[ \t]+([^\n]*)", header, re.M)
    declared = found.group(1).strip().upper() if found else b""
    if declared in (b"UTF-8", b"UNICODE"):
        return False
    if all(b < 128 for b in data) or declared in (b"IBMPC", b"IBM PC", b"IBM-PC", b"DOS"):
        return True
    if declared in (b"ANSI", b"WINDOWS", b"IBM WINDOWS", b"MACINTOSH"):
        return False
    try:
        data.decode("utf-8")
        return False
    except UnicodeDecodeError:
        return declared != b"ANSEL"

def submitter_name(data):
    # The name in the record that the header's first "1 SUBM @X@" with a
    # record points to, else under a header "1 SUBM"; None for none.
    lines = re.split(rb"\r\n*|\n(?:\r\n*)?", data)
    header = []
    for line in lines[1:]:
        if line.startswith(b"0"):
            break
        header.append(line)
    pointers = [l[7:].strip() for l in header if l.startswith(b"1 SUBM @")]
    for pointer in pointers:
        start = next((i for i, l in enumerate(lines)
                      if l.rstrip(b" ") == b"0 " + pointer + b" SUBM"), None)
        if start is None:
            continue
        for line in lines[start + 1:]:
            if line.startswith(b"0"):
                return b""
            if line.startswith(b"1 NAME"):
                return line[7:]
    return None

def with_submitter(data):
    # The file with a submitter mention as its second line, in the file's own
    # line ending, so that a file naming its submitter late is scanned too.
    ending = re.search(rb"\r\n|\n\r|\r|\n", data)
    ending = ending.group(0) if ending else b"\r\n"
    first = data.index(ending) + len(ending) if ending in data else len(data)
    return data[:first] + b"1 SUBM @KESTRO_NOWHERE@" + ending + data[first:]

sources = sorted(glob.glob(os.path.join(corpus, "*.GED")))
cases = [(os.path.basename(s)[:-4], s, open(s, "rb").read()) for s in sources]
cases += [("%.5sS%02d" % (os.path.basename(s)[:-4], i), s, with_submitter(open(s, "rb").read()))
          for i, s in enumerate(sources)]
for name, source, data in cases:
    path = os.path.join(work, name)
    os.makedirs(path)
    open(os.path.join(path, name + ".GED"), "wb").write(data)
    run = drive(kestro, name, cwd=path, max_frames=1000)
    check("Sanitizer" not in run.stderr and "runtime error" not in run.stderr,
          name + ": sanitizer report", run)
    check(open(os.path.join(path, name + ".GED"), "rb").read() == data,
          name + ": input changed")
    check(not os.path.exists(os.path.join(path, "TEMP.DBI")) and
          not os.path.exists(os.path.join(path, "TEMP.DBD")), name + ": scratch files left")
    check(not run.seen("does not contain SUBMitter's data!"), name + ": help text", run)
    check(run.status == 0, name + ": no normal end", run)
    tafel = os.path.join(path, name + ".TT")
    if run.status != 0 or not os.path.exists(tafel):
        check(False, name + ": no Tiny Tafel")
        continue
    lines = open(tafel, "rb").read().split(b"\r\n")
    if not cp437_file(data):
        # A UTF-8 Tiny Tafel: valid UTF-8, each code an ASCII capital and three digits.
        try:
            b"\r\n".join(lines).decode("utf-8")
        except UnicodeDecodeError as error:
            check(False, "%s: Tiny Tafel not UTF-8: %s" % (name, error))
        codes = [l[:4] for l in lines if re.match(rb"^.{4} \d{4}", l)]
        check(all(re.fullmatch(rb"[A-Z][0-9]{3}", c) for c in codes),
              "%s: Soundex codes not from letters: %r" % (name, [c for c in codes
              if not re.fullmatch(rb"[A-Z][0-9]{3}", c)][:5]))
    z = next((l for l in lines if l.startswith(b"Z ")), b"")
    count = re.match(rb"^Z +(\d+) ", z)
    start, end = lines.index(z) if z else 0, next(
        (i for i, l in enumerate(lines) if l.startswith(b"W ")), len(lines))
    surnames = lines[start + 1:end]
    # Every review screen keeps its status line on the first row, however
    # long the surnames on its page.
    reviewed = [re.match(r" (\d+)  SURNAMES from", f) for f in run.frames]
    reviewed = [int(m.group(1)) for m in reviewed if m]
    check(count and int(count.group(1)) == len(surnames),
          "%s: Z line %r, %d surname lines" % (name, z, len(surnames)))
    check(reviewed and reviewed[-1] == len(surnames),
          "%s: review counted %s, Tiny Tafel has %d" % (name, reviewed[-1:], len(surnames)))
    check(lines[-2:] == [b" ", b""] and all(l.startswith(b"W ") for l in lines[end:end + 1]),
          name + ": Tiny Tafel does not end with its date line and a blank line")
    check(any("Thank you for using KESTRO" in f for f in run.frames[-1:]), name + ": no farewell", run)
    wanted = submitter_name(data)
    if wanted is not None:
        # GEDCOM's marks go: "@@" is "@", the surname's slash pair none.
        wanted = wanted.replace(b"@@", b"@")
        wanted = re.sub(rb"(^|(?<= ))/([^/]*)/(?= |$)", rb"\2", wanted, count=1)
    n_line = lines[0]
    if wanted is not None and all(b < 128 for b in wanted):
        check(n_line == b"N " + wanted, "%s: N line %r, submitter %r" % (name, n_line, wanted))
    else:
        check(n_line.startswith(b"N "), "%s: N line %r" % (name, n_line))
    if name in ("QUEEN", "GRAMPS1"):
        check(len(surnames) > 0, name + ": no surnames")
    # Every year of the corpus is 100 or more (QUEEN's 0794 and ABT 930
    # among them), so the writer asks for none.
    years = sum("Enter year (YYYY)" in f for f in run.frames)
    check(years == 0, "%s: asked for %d year(s)" % (name, years))
    print("%s: %d surnames, %d years typed" % (name, len(surnames), years))

print("corpus: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
