#!/usr/bin/env bash
# The terminal console in a real pseudo-terminal: tmux runs a shell, the
# shell runs kestro; a key leaves the banner, 0 ends the program, and the
# shell is usable afterwards. Ctrl-C ends a second run through the shutdown
# sequence with status 130.
set -uo pipefail
kestro=${1:?usage: terminal_test.sh path/to/kestro}
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: terminal test skipped"
  exit 0
fi
kestro=$(cd "$(dirname "$kestro")" && pwd)/$(basename "$kestro")
work=$(mktemp -d)
socket="kestro-e2e-$$"
pane=kt
source "$(dirname "$0")/tmux_pane.sh"
cleanup() { tmx kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }


cd "$work"
tmx new-session -d -s kt -x 100 -y 30 -c "$work" \
  "env -i HOME=$work PATH=/usr/bin:/bin TERM=screen PS1='$ ' bash --norc --noprofile"
waitfor '$' || fail "no shell prompt"

tmx send-keys -t kt "'$kestro'; echo STATUS=\$?" Enter
waitfor 'WELCOME TO KESTRO' || fail "no banner"
waitfor 'Press any key to continue...' || fail "no pause prompt"
# The border colour (blue) paints the frame right of the 80 columns.
tmx capture-pane -t kt -p -e | head -1 | grep -q $'\e\\[44m' || fail "no blue border frame"

tmx send-keys -t kt x
waitfor 'KESTRO  MENU' || fail "no menu after a key"
screen | grep -q '^         SELECT 1 2 3 4 5 6 or 0' || fail "no menu prompt at column 10"

tmx send-keys -t kt 0
waitfor 'STATUS=0' || fail "no normal end"
screen | grep -qx '              Thank you for using KESTRO' || fail "no farewell at column 15"

tmx send-keys -t kt "echo shell-ok-\$((6*7))" Enter
waitfor 'shell-ok-42' || fail "shell not usable after kestro"

# A resize redraws; Ctrl-C at the menu ends through the shutdown sequence.
tmx send-keys -t kt "clear; '$kestro'; echo STATUS=\$?" Enter
waitfor 'WELCOME TO KESTRO' || fail "no banner on the second run"
tmx send-keys -t kt x
waitfor 'KESTRO  MENU' || fail "no menu on the second run"
# Too small a terminal shows a notice until it is large enough again.
tmx resize-window -t kt -x 60 -y 20
waitfor 'please enlarge it' || fail "no notice in a small terminal"
tmx resize-window -t kt -x 100 -y 30
waitfor 'KESTRO  MENU' || fail "no menu after the terminal grew again"
tmx send-keys -t kt C-c
waitfor 'STATUS=130' || fail "Ctrl-C did not end with status 130"
screen | grep -q 'Thank you for using KESTRO' || fail "no farewell after Ctrl-C"
tmx send-keys -t kt "echo after-interrupt" Enter
waitfor 'after-interrupt' || fail "shell not usable after Ctrl-C"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "terminal: all checks passed"
