#!/usr/bin/env bash
# SIGINT, SIGHUP and SIGTERM in the middle of a scan and at a prompt: kestro
# ends through the shutdown sequence (farewell line, scratch files deleted)
# with exit status 128 + signal; the GEDCOM file is untouched. First in script
# mode (a signal that arrives right after a frame was written included), then
# on the terminal console under tmux, where the terminal must be
# restored afterwards (sane stty modes, a usable shell).
# Usage: signals_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: signals_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
source_dir=${KESTRO_SOURCE_DIR:-$here/../..}
work=$(mktemp -d /tmp/kestro-e2e-signals.XXXXXX)
socket="kestro-signals-$$"
pane=ks
source "$(dirname "$0")/tmux_pane.sh"
cleanup() { tmx kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

python3 "$source_dir/bench/make_gedcom.py" --size-mb 20 --output "$work/BIG.GED" >/dev/null 2>&1 ||
  fail "no generated GEDCOM file"
record() { printf '%-72s' "$1"; }
config=$(record C:; record C:; record 14,0,1)

# ---- 1. Script mode ----
python3 - "$kestro" "$here" "$source_dir" "$work" <<'PY' || failures=$((failures + 1))
import os, shutil, signal, sys, threading, time
kestro, here, source_dir, work = sys.argv[1:5]
sys.path.insert(0, here)
from kestro_driver import Checks, drive

check = Checks()

big = os.path.join(work, "BIG.GED")
demo = os.path.join(source_dir, "demo", "DEMO.GED")
for signum in (signal.SIGINT, signal.SIGHUP, signal.SIGTERM):
    for moment in ("in the middle of a scan", "at a prompt"):
        what = "%s %s" % (signal.Signals(signum).name, moment)
        path = os.path.join(work, "%d-%s" % (signum, moment.split()[-1]))
        os.makedirs(path)
        source = big if moment.endswith("scan") else demo
        shutil.copy(source, path)
        name = os.path.basename(source)[:-4]
        seen = {}

        def at_scan(proc, path=path, signum=signum, seen=seen):
            def watch():
                while proc.poll() is None:
                    if os.path.exists(os.path.join(path, "TEMP.DBI")):
                        seen["store"] = True
                        proc.send_signal(signum)
                        return
                    time.sleep(0.001)
            threading.Thread(target=watch, daemon=True).start()

        # Sent as soon as the frame is read, often before kestro reads stdin:
        # guards against a signal noted before the read being slept through.
        def at_prompt(proc, path=path, signum=signum, seen=seen):
            seen["store"] = os.path.exists(os.path.join(path, "TEMP.DBI"))
            proc.send_signal(signum)
            return "stop"

        hook = ("OPTIONAL File Format", at_scan) if moment.endswith("scan") else \
               ("Enter the name(s) you want to delete", at_prompt)
        run = drive(kestro, name, cwd=path, hooks=[hook])
        check(seen.get("store"), what + ": the store was never opened", run)
        check(run.status == 128 + signum, what + ": exit status %d" % run.status, run)
        check("Thank you for using KESTRO" in run.last, what + ": no farewell line", run)
        check(not os.path.exists(os.path.join(path, "TEMP.DBI")) and
              not os.path.exists(os.path.join(path, "TEMP.DBD")), what + ": scratch files left")
        check(open(os.path.join(path, name + ".GED"), "rb").read() == open(source, "rb").read(),
              what + ": input changed")
        check("Sanitizer" not in run.stderr, what + ": sanitizer report", run)

# A signal while the Tiny Tafel of 100,000 surnames is being written: guards
# against a half-written Tiny Tafel staying appended to the old one.
from kestro_driver import gedcom, distinct_surnames
path = os.path.join(work, "writer")
os.makedirs(path)
open(os.path.join(path, "MANY.GED"), "wb").write(
    gedcom((b"Ann /%s/" % name, b"1850", b"Boston") for name in distinct_surnames(100000)))
old = b"N Old Tafel\r\nW 1 Jan 1990\r\n \r\n"
open(os.path.join(path, "MANY.TT"), "wb").write(old)
def while_writing(proc):
    def watch():
        # The first MiB of the new Tiny Tafel is out: the writer is mid-way.
        tafel = os.path.join(path, "MANY.TT")
        while proc.poll() is None and os.path.getsize(tafel) <= len(old):
            time.sleep(0.001)
        proc.send_signal(signal.SIGTERM)
    threading.Thread(target=watch, daemon=True).start()
run = drive(kestro, "MANY", cwd=path, max_frames=4000,
            hooks=[("for which an Interest level is indicated", while_writing)])
check(run.status == 128 + signal.SIGTERM, "SIGTERM while writing: exit status %d" % run.status, run)
check(open(os.path.join(path, "MANY.TT"), "rb").read() == old,
      "SIGTERM while writing: the old Tiny Tafel changed (%d bytes)"
      % os.path.getsize(os.path.join(path, "MANY.TT")))
sys.exit(1 if check.failures else 0)
PY

# ---- 2. The terminal console under tmux ----
if ! command -v tmux >/dev/null; then
  echo "SKIP: tmux is not installed"
  exit $((failures != 0))
fi
kestro_pid() { pgrep -P "$(tmx display -p -t ks '#{pane_pid}')" | head -1; }

term=$work/term
mkdir -p "$term"
cp "$source_dir/demo/DEMO.GED" "$work/BIG.GED" "$term/"
printf '%s' "$config" > "$term/KESTRO.CFN"
tmx new-session -d -s ks -x 100 -y 30 -c "$term" \
  "env -i HOME=$term PATH=/usr/bin:/bin TERM=screen PS1='$ ' bash --norc --noprofile"
waitfor '$' || fail "no shell prompt"
shell_run "stty -a > stty.before" || fail "stty did not end"
stty_before=$(cat "$term/stty.before")

# Runs option 4 on FILE up to the last optional header entry (scan next) or
# to the review's first prompt, then sends the signal.
run_until() {
  local file=$1 signal=$2 moment=$3
  tmx send-keys -t ks "clear; '$kestro'; echo STATUS=\$?" Enter
  waitfor 'Press any key to continue...' || return 1
  tmx send-keys -t ks x
  waitfor 'SELECT 1 2 3 4 5 6 or 0' || return 1
  tmx send-keys -t ks 4
  waitfor 'Is this what you want' || return 1
  tmx send-keys -t ks Y
  waitfor 'FILE TO CONVERT' || return 1
  tmx send-keys -t ks "$file" Enter
  waitfor 'CHARACTERS OR LESS' || return 1
  tmx send-keys -t ks Enter
  waitfor 'Do you want to use this in Tiny Tafel' || return 1
  tmx send-keys -t ks Y
  for entry in 'OPTIONAL Communications' 'OPTIONAL Bulletin' 'maximum baud' 'd = diameter'; do
    waitfor "$entry" || return 1
    tmx send-keys -t ks Enter
  done
  waitfor 'OPTIONAL File Format' || return 1
  local pid
  pid=$(kestro_pid)
  if [[ $moment == scan ]]; then
    tmx send-keys -t ks Enter
    for _ in $(seq 2000); do [[ -e $term/TEMP.DBI ]] && break; sleep 0.005; done
  else
    tmx send-keys -t ks Enter
    waitfor 'Enter the name(s) you want to delete' || return 1
  fi
  [[ -e $term/TEMP.DBI ]] || echo "store not opened before the signal"
  kill -s "$signal" "$pid"
}

declare -A number=([INT]=2 [HUP]=1 [TERM]=15)
for case in INT:prompt HUP:prompt TERM:prompt TERM:scan; do
  signal=${case%%:*} moment=${case##*:}
  file=DEMO
  [[ $moment == scan ]] && file=BIG
  run_until "$file" "$signal" "$moment" || fail "tmux $case: the dialogue did not get there"
  waitfor "STATUS=$((128 + number[$signal]))" || fail "tmux $case: exit status not $((128 + number[$signal]))"
  screen | grep -q 'Thank you for using KESTRO' || fail "tmux $case: no farewell line"
  [[ ! -e $term/TEMP.DBI && ! -e $term/TEMP.DBD ]] || fail "tmux $case: scratch files left"
  # The terminal is restored: the same modes as before, a usable shell.
  rm -f "$term/stty.after"
  tmx send-keys -t ks "stty -a > stty.after; echo shell-ok-\$((6*7))" Enter
  waitfor 'shell-ok-42' || fail "tmux $case: shell not usable afterwards"
  [[ "$(cat "$term/stty.after" 2>/dev/null)" == "$stty_before" ]] ||
    fail "tmux $case: terminal modes changed: $(diff <(echo "$stty_before") "$term/stty.after" | tr '\n' ' ')"
  [[ "$(tmx display -p -t ks '#{alternate_on}')" == 0 ]] || fail "tmux $case: still on the alternate screen"
done
cmp -s "$term/DEMO.GED" "$source_dir/demo/DEMO.GED" || fail "tmux: DEMO.GED changed"

if ((failures)); then
  echo "signals: $failures failure(s)"
  exit 1
fi
echo "signals: all passed"
