#!/usr/bin/env bash
# Hostile input through option 4 (and option 3 where it reads the same
# lines): every run ends normally or on the error screen, never in a crash,
# and what kestro shows never carries a control byte to the terminal.
#  - terminal escape sequences and control bytes in names, places and the
#    submitter: shown as glyphs in the frames; under tmux the terminal's
#    modes, title and screen state are the same after the run as before;
#  - NUL bytes; lines of 100,000 bytes; a name line of hundreds of slashes;
#    100,000 distinct surnames; a surname of sixteen \xFF bytes; surnames
#    that differ only past their 16th byte;
#  - KESTRO.CFN of random bytes and one of 10 MB;
#  - typed lines of 1,000 characters at every line prompt (kept to 255).
# Usage: hostile_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: hostile_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
source_dir=${KESTRO_SOURCE_DIR:-$here/../..}
work=$(mktemp -d /tmp/kestro-e2e-hostile.XXXXXX)
socket="kestro-hostile-$$"
pane=kh
source "$(dirname "$0")/tmux_pane.sh"
cleanup() { tmx kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

python3 - "$kestro" "$here" "$source_dir" "$work" <<'PY' || failures=$((failures + 1))
import os, random, re, shutil, sys
kestro, here, source_dir, work = sys.argv[1:5]
sys.path.insert(0, here)
from kestro_driver import Checks, drive, gedcom, distinct_surnames, HEADER

check = Checks()

# Every control byte and escape sequence kind a terminal acts on.
ESCAPES = (b"\x1b[2J\x1b[H\x1b]0;owned\x07\x1b[?1049h\x1b[?25l\x1b(0\x0e\x1bc"
           b"\x9b31m\x1bP+q\x1b\\\x08\x08\x7f\x0b\x0c\x05\x00\x1b[6n\x1b[?1000h")

def tafel(path, name):
    file = os.path.join(path, name + ".TT")
    return open(file, "rb").read().split(b"\r\n") if os.path.exists(file) else None

def surname_lines(lines):
    # The lines between the Z line and the date line.
    start = next((i for i, l in enumerate(lines) if l.startswith(b"Z ")), len(lines))
    end = next((i for i, l in enumerate(lines) if l.startswith(b"W ")), len(lines))
    return lines[start + 1:end]

def run_case(name, data, config=None, **options):
    path = os.path.join(work, name)
    os.makedirs(path)
    open(os.path.join(path, name + ".GED"), "wb").write(data)
    if config is not None:
        open(os.path.join(path, "KESTRO.CFN"), "wb").write(config)
    run = drive(kestro, name, cwd=path, **options)
    check(run.status in (0, 1) and "Sanitizer" not in run.stderr and "runtime error" not in run.stderr,
          name + ": crash or report", run)
    # Nothing in a frame is a control byte but the row ends.
    check(not any(re.search("[\x00-\x09\x0b-\x1f\x7f\x80-\x9f]", f) for f in run.frames),
          name + ": a control byte reached the output")
    check(open(os.path.join(path, name + ".GED"), "rb").read() == data, name + ": input changed")
    check(not os.path.exists(os.path.join(path, "TEMP.DBI")), name + ": scratch files left")
    return path, run

# ---- Escape sequences and control bytes ----
people = [(b"Eve" + ESCAPES + b" /Esc" + ESCAPES[:40] + b"/", b"1850", b"Here" + ESCAPES),
          (b"Tom /Plain/", b"1860", ESCAPES + b", Ohio")]
data = gedcom(people).replace(b"1 NAME Ann Lee", b"1 NAME Ann" + ESCAPES + b" Lee")
path, run = run_case("ESCAPES", data)
check(run.status == 0, "ESCAPES: no normal end", run)
check(any("←[2J" in f for f in run.frames), "ESCAPES: ESC not shown as its glyph")
check(tafel(path, "ESCAPES") is not None, "ESCAPES: no Tiny Tafel")
# The same file through option 3, each choice.
for choice in "123":
    run = drive(kestro, "ESCAPES", option="3", choice=choice, cwd=path)
    check(run.status == 0, "ESCAPES option 3 choice %s" % choice, run)
    check(not any(re.search("[\x00-\x09\x0b-\x1f\x7f\x80-\x9f]", f) for f in run.frames),
          "ESCAPES option 3: a control byte reached the output")

# ---- NUL bytes and lines of 100,000 bytes ----
long_text = bytes(random.Random(1).choice(b"abcdefghij /") for _ in range(100000))
data = gedcom([(b"Jo\0hn /Sm\0ith/", b"1850", b"Bo\0ston"),
               (b"Long /" + b"L" * 100000 + b"/", b"1850", b"X" * 100000),
               (long_text, b"1860", b"Y"),
               (b"Ann /Nul\0\0\0/", b"18\x0050", b"\0" * 1000)])
data = data.replace(b"0 TRLR", b"0 @N1@ NOTE " + b"n" * 100000 + b"\r\n1 CONT " + b"\0" * 100000 + b"\r\n0 TRLR")
path, run = run_case("LONGNUL", data)
check(run.status == 0, "LONGNUL: no normal end", run)
for choice in "123":
    run = drive(kestro, "LONGNUL", option="3", choice=choice, cwd=path)
    check(run.status == 0, "LONGNUL option 3 choice %s" % choice, run)

# ---- Hundreds of slashes ----
data = gedcom([(b"/" * 300, b"1850", b"A"), (b"a/b/" * 150, b"1851", b"B"),
               (b"Sam /" + b"/" * 249, b"1852", b"C"), (b"Kit //", b"1853", b"D")])
path, run = run_case("SLASHES", data)
check(run.status == 0, "SLASHES: no normal end", run)

# ---- 100,000 distinct surnames ----
data = gedcom((b"Ann /%s/" % name, b"1850", b"Boston") for name in distinct_surnames(100000))
path, run = run_case("MANY", data, max_frames=4000)
check(run.status == 0, "MANY: no normal end", run)
lines = tafel(path, "MANY") or []
check(len(surname_lines(lines)) == 100000,
      "MANY: %d surname lines, 100000 expected" % len(surname_lines(lines)))
check(b"Z 100000 MANY" in lines, "MANY: Z line does not count 100000 surnames")

# ---- Sixteen \xFF bytes; surnames equal in their first 16 bytes ----
data = gedcom([(b"Fay /" + b"\xff" * 16 + b"/", b"1850", b"Here"),
               (b"Ann /ABCDEFGHIJKLMNOPQ/", b"1850", b"One"),
               (b"Bob /ABCDEFGHIJKLMNOPRST/", b"1870", b"Two"),
               (b"Cy /ABCDEFGHIJKLMNOP/", b"1860", b"Three")])
path, run = run_case("KEYS", data)
check(run.status == 0, "KEYS: no normal end", run)
lines = surname_lines(tafel(path, "KEYS") or [])
check(len(lines) == 2, "KEYS: %d surname lines, 2 expected: %r" % (len(lines), lines))
check(any(b"\xff" * 16 in l for l in lines), "KEYS: the \\xFF surname is missing: %r" % lines)
same = [l for l in lines if b"ABCDEFGHIJKLMNOP" in l]
check(len(same) == 1 and b" 1850 1870 " in same[0],
      "KEYS: surnames equal in 16 bytes not one entry from 1850 to 1870: %r" % same)

# ---- KESTRO.CFN of random bytes and of 10 MB ----
demo = open(os.path.join(source_dir, "demo", "DEMO.GED"), "rb").read()
clean_path, run = run_case("CLEAN", demo)
clean = [l for l in tafel(clean_path, "CLEAN") if not l.startswith(b"W ")]
rng = random.Random(4)
record = lambda text: text.ljust(72, b" ")
for what, config in (("random", rng.randbytes(216)),
                     ("random 10 MB", rng.randbytes(10 << 20)),
                     ("10 MB", record(b"C:") + record(b"C:") + record(b"14,0,1") + b"x" * (10 << 20)),
                     ("control bytes", record(b"C:\x1b[2J ") + record(b"C:\x00 ") + record(b"\x1b]0;t\x07,0,1"))):
    name = "CFN" + str(len(what))
    path, run = run_case(name, demo, config=config)
    check(run.status in (0, 1), "configuration of %s: status %d" % (what, run.status), run)
    if run.status == 0:
        got = [l.replace(name.encode(), b"CLEAN") for l in tafel(path, name) if not l.startswith(b"W ")]
        check(got == clean, "configuration of %s: a different Tiny Tafel" % what)

# ---- Typed lines of 1,000 characters at every line prompt ----
# Option 4 with the header edited (name, address, phone, comment, the
# optional entries, the names to delete and to mark), then option 3's
# surname capitalisations.
path, run = run_case("TYPED", demo, long_line=1000, edit_header=True)
check(run.status == 0, "TYPED: no normal end", run)
lines = tafel(path, "TYPED") or []
header = [l for l in lines if l[:2] in (b"N ", b"A ", b"T ", b"S ", b"B ", b"C ", b"D ", b"F ")]
check(len([l for l in header if b"L" * 255 in l]) == 9,
      "TYPED: not every typed header line kept 255 characters: %r" % [l[:12] for l in header])
check(not any(b"L" * 256 in l for l in lines), "TYPED: a header line kept more than 255")
run = drive(kestro, "TYPED", option="3", choice="2", long_line=1000, cwd=path)
check(run.status == 0, "TYPED option 3: no normal end", run)

sys.exit(1 if check.failures else 0)
PY

# ---- Under tmux: the terminal's state is the same after the run ----
if ! command -v tmux >/dev/null; then
  echo "SKIP: tmux is not installed"
  exit $((failures != 0))
fi
term=$work/term
mkdir -p "$term"
cp "$work/ESCAPES/ESCAPES.GED" "$term/"
printf '%-72s%-72s%-72s' C: C: 14,0,1 > "$term/KESTRO.CFN"
tmx new-session -d -s kh -x 100 -y 30 -c "$term" \
  "env -i HOME=$term PATH=/usr/bin:/bin TERM=screen PS1='$ ' bash --norc --noprofile"
waitfor '$' || fail "no shell prompt"
state='#{pane_title}|#{alternate_on}|#{cursor_flag}|#{insert_flag}|#{keypad_cursor_flag}|#{keypad_flag}|#{mouse_any_flag}|#{wrap_flag}|#{origin_flag}|#{scroll_region_upper}-#{scroll_region_lower}'
shell_run "stty -a > stty.before" || fail "tmux: stty did not end"
before=$(tmx display -p -t kh "$state")
tmx send-keys -t kh "clear; '$kestro'; echo STATUS=\$?" Enter
waitfor 'Press any key to continue...' || fail "tmux: no banner"
tmx send-keys -t kh x
waitfor 'SELECT 1 2 3 4 5 6 or 0' || fail "tmux: no menu"
tmx send-keys -t kh 4
waitfor 'Is this what you want' || fail "tmux: no configuration"
tmx send-keys -t kh Y
waitfor 'FILE TO CONVERT' || fail "tmux: no file selection"
tmx send-keys -t kh ESCAPES Enter
waitfor 'CHARACTERS OR LESS' || fail "tmux: no comment prompt"
tmx send-keys -t kh Enter
waitfor 'Do you want to use this in Tiny Tafel' || fail "tmux: no header confirmation"
screen | grep -qF '←[2J' || fail "tmux: the submitter's ESC is not shown as a glyph"
tmx send-keys -t kh Y
for entry in 'OPTIONAL Communications' 'OPTIONAL Bulletin' 'maximum baud' 'd = diameter' 'OPTIONAL File Format'; do
  waitfor "$entry" || fail "tmux: no $entry"
  tmx send-keys -t kh Enter
done
waitfor 'Enter the name(s) you want to delete' || fail "tmux: no review"
screen | grep -qF 'Esc←[2J' || fail "tmux: the surname's ESC is not shown as a glyph"
[[ $(tmx display -p -t kh '#{pane_title}') != owned ]] || fail "tmux: the title was set from the file"
tmx send-keys -t kh Enter
waitfor 'IF NO MORE INTEREST LEVEL CHANGES' || fail "tmux: no interest prompt"
tmx send-keys -t kh Enter
waitfor 'ENTER  R D I M S Q or C:' || fail "tmux: no control menu"
tmx send-keys -t kh Q
waitfor 'STATUS=' || fail "tmux: kestro did not end"
tmx send-keys -t kh "stty -a > stty.after; echo shell-ok-\$((6*7))" Enter
waitfor 'shell-ok-42' || fail "tmux: shell not usable afterwards"
after=$(tmx display -p -t kh "$state")
[[ $after == "$before" ]] || fail "tmux: terminal state changed: '$before' -> '$after'"
cmp -s "$term/stty.before" "$term/stty.after" || fail "tmux: terminal modes changed"

if ((failures)); then
  echo "hostile: $failures failure(s)"
  exit 1
fi
echo "hostile: all passed"
