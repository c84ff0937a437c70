#!/usr/bin/env bash
# Option 4 end to end in script mode: from the main menu to the finished Tiny
# Tafel, once over a GEDCOM file of our own (the file compared byte for byte
# but for its date line) and once over a corpus file with US-style places,
# answered prompt by prompt, whose Tiny Tafel shows state abbreviations.
# Usage: tiny_tafel_test.sh /path/to/kestro
set -uo pipefail
kestro=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
corpus=${KESTRO_CORPUS:-$here/../../../shared/corpus}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passes=$((passes + 1)); }
check() { if eval "$2"; then pass; else fail "$1"; fi; }

# The last frame the script console wrote.
last_frame() { awk 'BEGIN { RS = "\f\n" } { frame = $0 } END { print frame }' "$1"; }

# The W line must be today's date (or yesterday's, for a run across midnight).
date_line_ok() {
  local line
  line=$(grep -a '^W ' "$1" | tr -d '\r')
  [[ $line == "$(LC_ALL=C date +'W %d %b %Y')" || $line == "$(LC_ALL=C date -d yesterday +'W %d %b %Y')" ]]
}

# ---- 1. Our own GEDCOM file, every key given up front ----
own=$work/own
mkdir -p "$own"
cp "$here/tiny_tafel/FAMILY.GED" "$own/"
# Banner, option 4, the two folders, the file; a comment, the header taken,
# the five optional entries; BROWN deleted, smith marked * for both, C; the
# state names abbreviated, the count included, both places, no printer, all
# names (Van Dyke's year 0950 is written as read, never asked for).
keys=' 4C:\rC:\rFAMILY\rSmith research\rYCIS/72557,1234\r\r\r\rPAF v2.1\r'
keys+='BROWN\r\rsmith\r*B\rC'
keys+='\ry\r\r\r\r'
(cd "$own" && printf "$keys" | "$kestro" > frames.txt 2> stderr.txt)
status=$?
check "own file: exit status $status, not 0" '[[ $status == 0 ]]'
check "own file: Tiny Tafel differs from the golden one" \
  'sed "s/^W .*\r\$/W DATE\r/" "$own/FAMILY.TT" | cmp -s - "$here/tiny_tafel/FAMILY.TT"'
check "own file: date line is not today's" 'date_line_ok "$own/FAMILY.TT"'
check "own file: scratch files left behind" '[[ ! -e $own/TEMP.DBI && ! -e $own/TEMP.DBD ]]'
report=$(last_frame "$own/frames.txt")
check "own file: long-line report missing" \
  '[[ $report == *" 1  lines in your Tiny Tafel are more than 80 characters."* ]]'
check "own file: count warning missing" \
  '[[ $report == *"C:FAMILY.TT includes surname count."* ]]'
check "own file: farewell missing" '[[ $report == *"Thank you for using KESTRO"* ]]'

# Again on the same folder: the Tiny Tafel exists, and the question where
# its name is announced decides. Enter appends a second Tiny Tafel; R
# starts the file afresh with one.
again=${keys#' 4C:\rC:\rFAMILY\r'}
golden_twice() { cat "$here/tiny_tafel/FAMILY.TT" "$here/tiny_tafel/FAMILY.TT"; }
for answer in '\r' R; do
  (cd "$own" && printf " 4yFAMILY\r$answer$again" | "$kestro" > frames.txt 2> stderr.txt)
  status=$?
  check "again ($answer): exit status $status, not 0" '[[ $status == 0 ]]'
  check "again ($answer): no question" \
    'grep -q "^FAMILY.TT exists: (A)ppend another Tiny Tafel or (R)eplace it? " "$own/frames.txt"'
  if [[ $answer == R ]]; then
    check "again (R): not one Tiny Tafel" \
      'sed "s/^W .*\r\$/W DATE\r/" "$own/FAMILY.TT" | cmp -s - "$here/tiny_tafel/FAMILY.TT"'
  else
    check "again (Enter): not two Tiny Tafels" \
      'sed "s/^W .*\r\$/W DATE\r/" "$own/FAMILY.TT" | cmp -s - <(golden_twice)'
  fi
done

# ---- 2. A corpus file, answered prompt by prompt ----
# Each frame ends with the prompt it waits at; the answer follows from it:
# the defaults everywhere, C: for folders, years for missing ones.
run_corpus() {
  local file=$1 dir=$2
  (
    cd "$dir" || exit 99
    coproc KESTRO { "$kestro" 2> stderr.txt; }
    local pid=$KESTRO_PID
    exec 3<&"${KESTRO[0]}" 4>&"${KESTRO[1]}"
    # Keys sent after the program ended must not end this driver.
    trap "" PIPE
    local frame line last key got
    while :; do
      frame="" got=0
      while IFS= read -r -t 60 line <&3; do
        if [[ $line == $'\f' ]]; then got=1; break; fi
        frame+="$line"$'\n'
        printf '%s\n' "$line" >> frames.txt
      done
      printf '\f\n' >> frames.txt
      ((got)) || break
      last=$(printf '%s' "$frame" | grep -v '^$' | tail -1)
      case $last in
        *"SELECT 1 2 3 4 5 6 or 0"*) key='4' ;;
        *"FILE TO CONVERT:"*) key="$file"$'\r' ;;
        *"or C:"*) key='C' ;;
        "?"*)
          local before
          before=$(printf '%s' "$frame" | grep -v '^$' | tail -4)
          if [[ $before == *"DRIVE/PATH"* ]]; then
            key=$'C:\r'
          elif [[ $before == *"Enter year (YYYY)"* ]]; then
            # A descendant year must not be before the ancestor's.
            if [[ $before == *"descendant"* || $before == *"Descendant"* ]]; then key=$'9999\r'; else key=$'1000\r'; fi
          else
            key=$'\r'
          fi
          ;;
        *) key=$'\r' ;;
      esac
      printf '%s' "$key" >&4 2> /dev/null || break
    done
    wait "$pid"
  )
}

if [[ -f $corpus/PRES.GED ]]; then
  pres=$work/pres
  mkdir -p "$pres"
  cp "$corpus/PRES.GED" "$pres/"
  timeout 300 bash -c "$(declare -f run_corpus); kestro='$kestro'; run_corpus PRES '$pres'"
  status=$?
  check "corpus: exit status $status, not 0" '[[ $status == 0 ]]'
  tt=$pres/PRES.TT
  check "corpus: no Tiny Tafel written" '[[ -s $tt ]]'
  check "corpus: Z line" 'grep -aq "^Z [0-9]* PRES"$'"'\r'"'"\$" "$tt"'
  check "corpus: state abbreviations missing" \
    'grep -aqF "MILHOUS\\Carrickfergus, Antrim County, Ireland/Butlerville, Jennings County,IN" "$tt" && grep -aqF "Boston, Suffolk Co.,MA" "$tt"'
  check "corpus: a state name left in field 3" \
    '! grep -aE "^[A-Z0-9]{4} " "$tt" | grep -aE "\\\\[^,/]*,[^,/]*, (Ohio|Pennsylvania|Virginia|Massachusetts)(/|$|'"'\r'"')" | grep -q .'
  check "corpus: date line" 'date_line_ok "$tt"'
  check "corpus: scratch files left behind" '[[ ! -e $pres/TEMP.DBI && ! -e $pres/TEMP.DBD ]]'
  abbreviated=$(grep -aoE '^ [0-9]+ state names were abbreviated\.' "$pres/frames.txt" | tail -1)
  check "corpus: abbreviation count not shown or 0 ($abbreviated)" \
    '[[ $abbreviated =~ ^\ [1-9][0-9]*\ state ]]'
else
  echo "SKIP: corpus file PRES.GED not found in $corpus"
fi

echo "$passes passed, $failures failed"
((failures == 0))
