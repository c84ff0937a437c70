#!/usr/bin/env bash
# Text typed at the header's prompts keeps every letter: in a Tiny Tafel of
# a UTF-8 file as typed (composed), in one of a CP437 or ASCII file with
# each word holding a letter CP437 lacks in its ASCII spelling. The name and
# street are typed over the file's values at the header's edit screens;
# the N and A lines of the written Tiny Tafel are checked byte for byte.
# Usage: typed_text_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: typed_text_test.sh path/to/kestro}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# gedcom CHAR-LINE: a small file whose header holds its submitter.
gedcom() {
  printf '0 HEAD\r\n%b1 SUBM\r\n2 NAME John Smith\r\n2 ADDR 12 Main St\r\n' "$1"
  printf '2 CONT Springfield, IL 62701\r\n2 PHON 555-0100\r\n0 @I1@ INDI\r\n'
  printf '1 NAME Ann /Lee/\r\n1 BIRT\r\n2 DATE 1850\r\n0 TRLR\r\n'
}

# tafel NAME STREET: runs option 4 with NAME and STREET typed (bytes as
# UTF-8 keys, \b for Backspace) and prints the N and A lines written.
tafel() {
  rm -f T.TT
  # The comment left empty, N to edit: name, street, the rest kept; Y, the
  # five optional entries empty; no deletion, no interest, C; the defaults.
  printf ' 4C:\rC:\rT\r\rn%b\r%b\r\r\r\ry\r\r\r\r\r\r\r\rC\r\r\r\r\r\r' "$1" "$2" |
    "$kestro" >frames.txt 2>err.txt
  local status=$?
  [[ $status == 0 ]] || { echo "status $status: $(tail -3 err.txt)"; return; }
  rm -f KESTRO.CFN
  grep -a '^[NA] ' T.TT | head -2 | tr -d '\r'
}

# Each row: the character set line | typed name | typed street | the N and
# A lines expected (\n between), as printf %b reads them.
while IFS='|' read -r char name street want; do
  gedcom "$char" > T.GED
  got=$(tafel "$name" "$street")
  want=$(printf '%b' "$want")
  [[ $got == "$want" ]] || fail "${char:-no CHAR} '$name': got $(printf '%q' "$got"), not $(printf '%q' "$want")"
done <<'ROWS'
1 CHAR UTF-8\r\n|Łukasz Żółć|ul. Długa 5|N Łukasz Żółć\nA ul. Długa 5
|Łukasz Żółć|ul. Długa 5|N Lukasz Zolc\nA ul. Dluga 5
1 CHAR UTF-8\r\n|Jürgen Müller|Straße 1|N Jürgen Müller\nA Straße 1
|Jürgen Müller|Straße 1|N J\x81rgen M\x81ller\nA Stra\xe1e 1
1 CHAR UTF-8\r\n|Νίκος Παπαδόπουλος|Οδός 3|N Νίκος Παπαδόπουλος\nA Οδός 3
|Νίκος Παπαδόπουλος|Οδός 3|N Nikos Papadopoulos\nA Odos 3
1 CHAR UTF-8\r\n|Andre\xcc\x81 Lee|Rue 2|N André Lee\nA Rue 2
|Andre\xcc\x81 Lee|Rue 2|N Andr\x82 Lee\nA Rue 2
1 CHAR UTF-8\r\n|Wang 李\bLi|Lu 1|N Wang Li\nA Lu 1
ROWS
if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "typed text: all passed"
