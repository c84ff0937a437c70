#!/usr/bin/env bash
# The estimate end to end in script mode: over a GEDCOM file of our own the
# control menu offers E for the two surnames without a dated birth, E stores
# the one whose bearers have dated relatives, marked ~ in the review, and the
# Tiny Tafel gets NAME.EST beside it (compared byte for byte) and its line in
# the report; without E nothing of it appears. Over the corpus (SKIP without
# it), each file through E and the whole of option 4: the surnames listed
# before and after E (E adds the lines NAME.EST lists, and at least 30% more on
# the files whose undated surnames have dated relatives), a NAME.EST whose
# surname lines are the Tiny Tafel's estimated lines, no year asked for, and
# no scratch file left.
# Usage: estimate_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: estimate_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
corpus=${KESTRO_CORPUS:-$here/../../../shared/corpus}
work=$(mktemp -d /tmp/kestro-e2e-estimate.XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$kestro" "$here" "$corpus" "$work" <<'PY'
import glob, os, re, shutil, sys
kestro, here, corpus, work = sys.argv[1:5]
sys.path.insert(0, here)
from kestro_driver import Checks, drive

check = Checks()

def scratch_left(path):
    return [n for n in ("TEMP.DBI", "TEMP.DBD", "TEMP.DBE", "TEMP.DBL")
            if os.path.exists(os.path.join(path, n))]

# ---- Our own file, with E and without ----
for estimate in (True, False):
    path = os.path.join(work, "own-%s" % estimate)
    os.makedirs(path)
    shutil.copy(os.path.join(here, "estimate", "SOLO.GED"), path)
    run = drive(kestro, "SOLO", cwd=path, estimate=estimate)
    check(run.status == 0, "own file: no normal end", run)
    check(not scratch_left(path), "own file: scratch files left %r" % scratch_left(path))
    tafel = open(os.path.join(path, "SOLO.TT"), "rb").read()
    est = os.path.join(path, "SOLO.EST")
    menu = next((f for f in run.frames if "ENTER  R D I M S Q" in f), "")
    check("(C)ontinue...create TINY TAFEL(E)stimate 2 undated" in menu,
          "own file: E not offered at column 47:\n" + menu)
    check("ENTER  R D I M S Q E or C:" in menu, "own file: prompt without E", run)
    if not estimate:
        check(b"Solo" not in tafel and not os.path.exists(est),
              "own file without E: Solo written or NAME.EST made")
        continue
    check(open(est, "rb").read() == open(os.path.join(here, "estimate", "SOLO.EST"), "rb").read(),
          "own file: NAME.EST differs:\n%r" % (open(est, "rb").read() if os.path.exists(est) else None))
    check(b"\r\nS400 1837 1838 Solo/Dover\r\n" in tafel, "own file: no estimated line in the Tiny Tafel")
    after = [f for f in run.frames if "(1 estimated)" in f.split("\n")[0]]
    check(after and "Solo~" in after[0], "own file: review after E without ~ or its count", run)
    menus = [f for f in run.frames if "ENTER  R D I M S Q" in f]
    check("(E)stimate" not in menus[-1] and "ENTER  R D I M S Q or C:" in menus[-1],
          "own file: E offered again:\n" + menus[-1])
    check(any("1 surnames have estimated years (C:SOLO.EST)" in f for f in run.frames),
          "own file: report line missing", run)

# ---- The corpus ----
sources = sorted(glob.glob(os.path.join(corpus, "*.GED")))
if not sources:
    print("SKIP: no corpus in", corpus)
for source in sources:
    name = os.path.basename(source)[:-4]
    path = os.path.join(work, name)
    os.makedirs(path)
    shutil.copy(source, path)
    run = drive(kestro, name, cwd=path, max_frames=2000, estimate=True)
    check(run.status == 0, name + ": no normal end", run)
    check(not scratch_left(path), "%s: scratch files left %r" % (name, scratch_left(path)))
    listed = [int(m.group(1)) for m in (re.match(r" (\d+)  SURNAMES from", f) for f in run.frames) if m]
    lines = open(os.path.join(path, name + ".TT"), "rb").read().split(b"\r\n")
    z = next((l for l in lines if l.startswith(b"Z ")), b"Z 0 ")
    with_e = int(re.match(rb"^Z +(\d+)", z).group(1))
    est = os.path.join(path, name + ".EST")
    estimated = 0
    if os.path.exists(est):
        est_lines = open(est, "rb").read().split(b"\r\n")
        surname_lines = [l for l in est_lines if re.match(rb"^.{4} \d{4}", l)]
        estimated = len(surname_lines)
        check(all(l in lines for l in surname_lines), name + ": NAME.EST line not in the Tiny Tafel")
        check(all(re.match(rb"^@[^@]+@ .* \d{4} = ", l) for l in est_lines
                  if l and l not in surname_lines), name + ": bearer line out of form")
    print("%s: %d surnames listed without E, %d with E (%d estimated)"
          % (name, listed[0] if listed else 0, with_e, estimated))
    before = listed[0] if listed else 0
    check(with_e - before == estimated,
          "%s: E added %d surnames, NAME.EST lists %d" % (name, with_e - before, estimated))
    # Most undated surnames of these files have dated relatives.
    if name in ("PRES", "QUEEN", "ROYAL92", "GRAMPS2"):
        check(with_e > before * 1.3,
              "%s: E listed %d surnames, %d without it" % (name, with_e, before))
    check(not any("Enter year (YYYY)" in f for f in run.frames), name + ": asked for a year", run)

print("estimate: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
