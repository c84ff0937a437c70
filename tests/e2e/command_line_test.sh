#!/usr/bin/env bash
# The command line: --help and --version print and end; usage errors give one
# line on stderr and status 64 with no screen written; a FOLDER argument is
# drive C: for the configuration, the GEDCOM files, the outputs and the
# converter; a GEDCOM-FILE argument makes its folder drive C: and stands on
# the file prompt, under its alias when its name is long.
set -uo pipefail
kestro=$(realpath "${1:?usage: command_line_test.sh path/to/kestro}")
source_dir=${KESTRO_SOURCE_DIR:-$(dirname "$0")/../..}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$(sed -n 's/^project(kestro VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[[ -n $version ]] || fail "no version in CMakeLists.txt"
mkdir -p there
mkfifo there/pipe.ged
touch plain-file

# Each row: exit status | what stdout must hold (a grep -x pattern; empty:
# nothing at all) | what stderr must hold (likewise) | the arguments.
while IFS='|' read -r want_status want_out want_err args; do
  eval "set -- $args"
  "$kestro" "$@" </dev/null >out 2>err
  status=$?
  what="kestro $args"
  [[ $status == "$want_status" ]] || fail "$what: status $status, not $want_status"
  if [[ -z $want_out ]]; then
    [[ ! -s out ]] || fail "$what: wrote to stdout: $(head -3 out)"
  else
    grep -qx -- "$want_out" out || fail "$what: stdout lacks '$want_out': $(head -3 out)"
  fi
  if [[ -z $want_err ]]; then
    [[ ! -s err ]] || fail "$what: wrote to stderr: $(cat err)"
  else
    [[ $(wc -l <err) == 1 ]] || fail "$what: stderr is not one line: $(cat err)"
    grep -qx -- "$want_err" err || fail "$what: stderr is not '$want_err': $(cat err)"
  fi
done <<ROWS
0|Usage: kestro \[OPTION\]\.\.\. \[FOLDER . GEDCOM-FILE\]||--help
0|The manual, with every error code: man kestro||-h
0|Usage: kestro .*||--he there
0|kestro $version||--version
0|kestro $version||there --version
64||kestro: invalid option '--bogus' .*|--bogus
64||kestro: invalid option '-x' .*|-x there
64||kestro: invalid option '--help=yes' .*|--help=yes
64||kestro: invalid option '--version=2' .*|--version=2
64||kestro: one folder or GEDCOM file only, not also 'there' .*|. there
64||kestro: GEDCOM file 'there/NONE.ged' does not exist .*|there/NONE.ged
64||kestro: folder 'missing' does not exist .*|missing
64||kestro: folder '' does not exist .*|''
64||kestro: 'plain-file' is not a folder or a GEDCOM file (NAME.GED or NAME.GDZ) .*|plain-file
64||kestro: 'there/pipe.ged' is not a folder or a GEDCOM file (NAME.GED or NAME.GDZ) .*|there/pipe.ged
64||kestro: folder '--help' does not exist .*|-- --help
ROWS
[[ $("$kestro" --version) == "kestro $version" ]] ||
  fail "--version is not the one line 'kestro $version'"

# FOLDER is drive C:: started elsewhere, KESTRO writes its configuration and
# the copy there, and nothing in the current folder.
mkdir -p elsewhere "drive c"
printf '0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n0 TRLR\r\n' >"drive c/LEE.GED"
(cd elsewhere && printf '\r3C:\rC:\rLEE\r1' | "$kestro" "../drive c" >out 2>err)
status=$?
[[ $status == 0 ]] || fail "folder run: status $status: $(cat elsewhere/err)"
[[ -f "drive c/KESTRO.CFN" ]] || fail "folder run: no KESTRO.CFN in the folder"
grep -q 'ANN /LEE/' "drive c/MLEE.GED" 2>/dev/null || fail "folder run: no copy in the folder"
[[ $(ls elsewhere) == $'err\nout' ]] || fail "folder run: wrote into the current folder: $(ls elsewhere)"

# A GEDCOM file: its folder is drive C:, its name (a long one's alias) on the
# file prompt as if typed; Enter takes it, and the alias says what it is.
frame() { awk -v want="$1" 'BEGIN { n = 1 } $0 == "\f" { n++; next } n == want' "$2"; }
cp "drive c/LEE.GED" "drive c/Lee Family 2026.ged"
prompt='SELECT GEDCOM (xxxxxxxx.GED) FILE TO CONVERT:  '
while IFS='|' read -r file shown alias copy; do
  rm -f "drive c/$copy"
  (cd elsewhere && printf ' 3y\r1' | "$kestro" "../drive c/$file" >out 2>err)
  status=$?
  [[ $status == 0 ]] || fail "file $file: status $status: $(cat elsewhere/err)"
  frame 4 elsewhere/out | grep -qxF "$prompt$shown" || fail "file $file: not offered: $(frame 4 elsewhere/out)"
  if [[ -n $alias ]]; then
    frame 5 elsewhere/out | grep -qxF "$alias" || fail "file $file: no alias line"
  else
    frame 5 elsewhere/out | grep -q ' is ' && fail "file $file: an alias line"
  fi
  grep -q 'ANN /LEE/' "drive c/$copy" 2>/dev/null || fail "file $file: no copy $copy"
done <<'ROWS'
LEE.GED|LEE.GED||MLEE.GED
Lee Family 2026.ged|LEEFAM~1.GED|LEEFAM~1.GED is Lee Family 2026.ged|MLEEFAM~.GED
ROWS
# Backspace edits the name offered; an empty prompt still returns to DOS.
(cd elsewhere && printf ' 3y\b\b\b\b\b\b\b\r' | "$kestro" "../drive c/LEE.GED" >out 2>err)
[[ $? == 0 ]] && grep -q 'Thank you for using KESTRO' elsewhere/out || fail "file emptied: no normal end"

# The converter starts in drive C: too.
printf '#!/bin/sh\npwd > converter.mark\n' >"drive c/VANTERO.EXE"
chmod +x "drive c/VANTERO.EXE"
(cd elsewhere && printf ' 1G' | "$kestro" "$work/drive c" >out 2>err)
[[ $(cat "drive c/converter.mark" 2>/dev/null) == "$work/drive c" ]] ||
  fail "converter: not started in the folder: $(cat "drive c/converter.mark" 2>/dev/null)"

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "command line: all passed"
