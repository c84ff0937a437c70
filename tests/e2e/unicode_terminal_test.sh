#!/usr/bin/env bash
# The terminal console shows UTF-8 text by its characters in a real
# pseudo-terminal: the review of unicode_screen/NAMES.GED in tmux has Jäger,
# Öberg, a decomposed Núñez composed and the Chinese surnames two columns a
# character, every surname in its column; names typed in those scripts are
# found.
set -uo pipefail
kestro=${1:?usage: unicode_terminal_test.sh path/to/kestro}
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: terminal test skipped"
  exit 0
fi
here=$(cd "$(dirname "$0")" && pwd)
kestro=$(cd "$(dirname "$kestro")" && pwd)/$(basename "$kestro")
work=$(mktemp -d)
socket="kestro-e2e-uni-$$"
pane=ku
source "$here/tmux_pane.sh"
cleanup() { tmx kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp "$here/unicode_screen/NAMES.GED" "$work/"
cd "$work"
# No locale from outside: the program finds a UTF-8 one by itself. No
# history file: the shell would write it into $work while it is removed.
tmx new-session -d -s "$pane" -x 100 -y 30 -c "$work" \
  "env -i HOME=$work HISTFILE=/dev/null PATH=/usr/bin:/bin TERM=screen PS1='$ ' bash --norc --noprofile"
waitfor '$' || fail "no shell prompt"

tmx send-keys -t "$pane" "'$kestro'; echo STATUS=\$?" Enter
waitfor 'Press any key to continue...' || fail "no banner"
tmx send-keys -t "$pane" x
waitfor 'KESTRO  MENU' || fail "no menu"
tmx send-keys -t "$pane" 4
waitfor 'DRIVE/PATH' || fail "no folder question"
tmx send-keys -t "$pane" 'C:' Enter
waitfor 'save outputs' || fail "no output folder question"
tmx send-keys -t "$pane" 'C:' Enter
waitfor 'FILE TO CONVERT' || fail "no file question"
tmx send-keys -t "$pane" NAMES Enter
waitfor 'Any Comments' || fail "no comment question"
tmx send-keys -t "$pane" Enter
waitfor 'Do you want to use this in Tiny Tafel' || fail "no header confirmation"
screen | grep -q 'Åsa Lindqvist' || fail "header lacks the submitter's name"
tmx send-keys -t "$pane" Y
# The five optional entries, typed ahead.
tmx send-keys -t "$pane" Enter Enter Enter Enter Enter
waitfor 'you want to delete' || fail "no review"
screen | python3 "$here/unicode_screen/review_columns.py" || { screen; fail "review out of place"; }

# Names are typed in any script at the review's prompts: delete 王 and
# öberg, then ask for the interest level of 欧阳.
tmx send-keys -t "$pane" -l '王$öberg'
waitfor 'to delete none? 王$öberg' || fail "typed names not echoed"
tmx send-keys -t "$pane" Enter Enter
waitfor 'ENTER a Name' || fail "no interest prompt"
screen | grep -q '王 \|Öberg' && { screen; fail "王 or Öberg not deleted"; }
screen | grep -q 'Jäger' || fail "Jäger deleted"
tmx send-keys -t "$pane" -l '欧阳'
tmx send-keys -t "$pane" Enter
waitfor 'ENTER INTEREST LEVEL for 欧阳' || fail "欧阳 not found"

# Ctrl-C ends the program through its shutdown.
tmx send-keys -t "$pane" C-c
# The typed command line holds "STATUS=" too: wait for the status itself.
waitfor 'STATUS=130' || fail "no end after Ctrl-C"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "unicode terminal: all checks passed"
