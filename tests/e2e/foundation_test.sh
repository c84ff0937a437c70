#!/usr/bin/env bash
# KESTRO in script mode: the frames of the banner, the menu and the end, the
# exit statuses of a normal end, of input that ends early, and of a signal.
set -uo pipefail
kestro=${1:?usage: foundation_test.sh path/to/kestro}
kestro=$(cd "$(dirname "$kestro")" && pwd)/$(basename "$kestro")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# frame N FILE: the Nth frame (from 1) of a script run, without its "\f" line.
frame() { awk -v want="$1" 'BEGIN { n = 1 } $0 == "\f" { n++; next } n == want' "$2"; }
frames() { grep -c $'^\f$' "$1"; }
line() { frame "$1" "$2" | sed -n "$3p"; }

# A key at the banner, then 0 at the menu.
printf 'x0' | "$kestro" >out 2>err
status=$?
[ "$status" -eq 0 ] || fail "x0 ended with status $status"
[ "$(frames out)" -eq 3 ] || fail "x0 showed $(frames out) frames, not 3"
for n in 1 2 3; do
  [ "$(frame "$n" out | wc -l)" -eq 25 ] || fail "frame $n is not 25 rows"
done
[ "$(line 1 out 1)" = "                        WELCOME TO KESTRO" ] || fail "banner: '$(line 1 out 1)'"
frame 1 out | grep -qx 'Press any key to continue\.\.\.' || fail "banner has no pause prompt"
frame 1 out | grep -qx 'KESTRO can be used to modify gedcom files or' || fail "banner has no purpose line"
[ "$(line 2 out 1)" = "              KESTRO  MENU" ] || fail "menu title: '$(line 2 out 1)'"
[ "$(line 2 out 11)" = "         SELECT 1 2 3 4 5 6 or 0 ▬" ] || fail "menu prompt: '$(line 2 out 11)'"
[ "$(line 3 out 1)" = "PLEASE WAIT" ] || fail "last frame row 1: '$(line 3 out 1)'"
[ "$(line 3 out 2)" = "              Thank you for using KESTRO" ] || fail "last frame row 2: '$(line 3 out 2)'"
[ ! -s err ] || fail "x0 wrote to stderr: $(cat err)"

# Rejected keys redraw the menu; Esc ends normally.
printf ' 7x \x1b' | "$kestro" >out 2>err
status=$?
[ "$status" -eq 0 ] || fail "Esc ended with status $status"
[ "$(frames out)" -eq 6 ] || fail "rejected keys: $(frames out) frames, not 6"
[ "$(line 5 out 1)" = "              KESTRO  MENU" ] || fail "no menu after rejected keys"

# Input that ends early: the shutdown sequence, a line on stderr, status 3.
for input in '' ' '; do
  printf '%s' "$input" | "$kestro" >out 2>err
  status=$?
  [ "$status" -eq 3 ] || fail "input '$input' ended with status $status"
  [ -s err ] || fail "input '$input': nothing on stderr"
  last=$(frames out)
  frame "$last" out | grep -q 'Thank you for using KESTRO' || fail "input '$input': no farewell"
done

# A terminate signal while a key is awaited ends through the shutdown
# sequence with status 128 + 15.
mkfifo keys
exec 3<>keys
"$kestro" <keys >signal.out 2>signal.err &
pid=$!
for _ in $(seq 150); do
  grep -q 'Press any key' signal.out 2>/dev/null && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
status=$?
exec 3>&-
[ "$status" -eq 143 ] || fail "SIGTERM ended with status $status"
grep -q 'Thank you for using KESTRO' signal.out || fail "SIGTERM: no farewell"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "foundation: all checks passed"
