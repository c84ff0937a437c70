#!/usr/bin/env bash
# Option 3 end to end in script mode on the real GEDCOM files of the corpus,
# each with every choice: kestro must end normally, and the copy must hold
# exactly the lines of the input up to and including its end line, each whole
# and with its own ending, changed only where the choice says (names only in
# individuals' records), with the count on screen.
#
#   bash tests/e2e/modify_test.sh path/to/kestro
set -euo pipefail
kestro=$(realpath "$1")
corpus=${KESTRO_CORPUS:-$(dirname "$0")/../../../shared/corpus}
fixtures=$(realpath "$(dirname "$0")/../fixtures/charsets")
work=$(mktemp -d /tmp/kestro-e2e-modify.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Checks one copy: check.py INPUT OUTPUT CHOICE FRAMES.
cat >"$work/check.py" <<'PY'
import os, re, sys, unicodedata

source, copy, choice, frames = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
data = open(source, "rb").read()
sys.path.insert(0, os.environ["FIXTURES"])
import ansel

# The file's set as KESTRO detects it: mark, "1 CHAR", then the bytes.
def detect(data):
    if data.startswith(b"\xef\xbb\xbf"):
        return "utf-8"
    header = re.split(rb"[\r\n]+0", data, maxsplit=1)[0]
    found = re.search(rb"^[ \t]*1 CHAR[ \t]+([^\r\n]*)", header, re.M)
    declared = found.group(1).strip().upper().decode("latin-1") if found else ""
    if declared in ("UTF-8", "UTF8", "UNICODE", "UTF-16"):
        return "utf-8"
    if all(b < 128 for b in data):
        return "cp437"
    named = {"ANSI": "cp1252", "WINDOWS": "cp1252", "IBM WINDOWS": "cp1252",
             "MACINTOSH": "mac_roman"}
    if declared in named:
        return named[declared]
    if declared not in ("", "ANSEL", "ASCII"):
        return "cp437"
    try:
        data.decode("utf-8")
        return "utf-8"
    except UnicodeDecodeError:
        return "ansel" if declared == "ANSEL" else "cp437"

# A UTF-16 copy must be UTF-16 in the input's byte order (its mark kept);
# both are then checked as the UTF-8 they stand for.
def utf16_order(data):
    if data[:2] == b"\xff\xfe" or data[:2] == b"0\x00":
        return "utf-16-le"
    if data[:2] == b"\xfe\xff" or data[:2] == b"\x000":
        return "utf-16-be"
    return None

order = utf16_order(data)
if order:
    data = data[:len(data) & ~1].decode(order, "surrogatepass").encode("utf-8", "surrogatepass")
charset = detect(data)

def decode(line):
    if charset == "ansel":
        return ansel.decode(line)
    text = line.decode(charset, "surrogateescape")
    return unicodedata.normalize("NFC", text) if charset == "utf-8" else text

def encodable(c):
    try:
        if charset == "ansel":
            ansel.encode(c)
        else:
            c.encode(charset)
        return True
    except (UnicodeEncodeError, ValueError):
        return False

# Unicode's simple one-to-one mappings, where the set holds the result.
def simple(c, upper):
    mapped = c.upper() if upper else c.lower()
    return mapped if len(mapped) == 1 and encodable(mapped) else c

# The lines as KESTRO reads them, each with its own ending: CR and the LFs
# after it, or LF with a CR after it (and the LFs after that). Lines are never
# split, whatever their length.
def split(data):
    parts = re.split(rb"(\r\n*|\n(?:\r\n*)?)", data)
    pairs = list(zip(parts[0::2], parts[1::2] + [b""]))
    if pairs and pairs[-1] == (b"", b""):
        pairs.pop()
    return pairs

lines = split(data)
end = next(i for i, (l, _) in enumerate(lines) if l.startswith(b"0 TRLR") or l.startswith(b"0 EOF"))
lines = lines[: end + 1]

written = open(copy, "rb").read()
if order:
    assert len(written) % 2 == 0 and utf16_order(written) == order, "not UTF-16 in the input's order"
    written = written.decode(order, "surrogatepass").encode("utf-8", "surrogatepass")
out = split(written)
assert len(out) == len(lines), "%d lines written, %d expected" % (len(out), len(lines))

pairs = {0x84: 0x8E, 0x94: 0x99, 0x81: 0x9A, 0x82: 0x90, 0xA4: 0xA5, 0x86: 0x8F, 0x87: 0x80}
upper_table = bytearray(range(256))
lower_table = bytearray(range(256))
for c in range(ord("a"), ord("z") + 1):
    upper_table[c] = c - 32
    lower_table[c - 32] = c
for small, capital in pairs.items():
    upper_table[small] = capital
    lower_table[capital] = small

# A text with every letter in capitals (or small letters), in the file's set.
def case(text, upper):
    if charset != "cp437" and any(b > 127 for b in text):
        return "".join(simple(c, upper) for c in decode(text))
    return text.translate(upper_table if upper else lower_table).decode("latin-1")

PIECES = (b"GIVN", b"SURN", b"SPFX", b"NPFX", b"NSFX", b"NICK")
count = 0
individual = False  # the lines belong to an individual's record
under = None  # below an individual's name line: "name", or "tran" below its TRAN
for number, ((before, ending), (after, written)) in enumerate(zip(lines, out), 1):
    where = "line %d: %r -> %r" % (number, before[:300], after[:300])
    assert written == ending, "%s: ending %r written as %r" % (where, ending, written)
    level = re.match(rb"\d", before)
    assert not level or after[:1] == before[:1], where
    if before.startswith(b"0 "):
        individual = before.rstrip(b" ").endswith(b" INDI")
    name = individual and before.startswith(b"1 NAME")
    # The pieces of an individual's name and its TRAN name change their
    # letters' case only (choice 1: to capitals), so as to agree with it.
    if re.match(rb"[01] ", before):
        under = None
    elif under and before[:2] == b"2 ":
        under = "tran" if before[2:6] == b"TRAN" else "name"
    piece = choice in (1, 2) and under and (
        (before[:2] == b"2 " and before[2:6] in PIECES + (b"TRAN",))
        or (under == "tran" and before[:2] == b"3 " and before[2:6] in PIECES))
    if name:
        under = "name"
    if (charset != "cp437" and choice in (1, 2) and name
            and any(b > 127 for b in before)):
        # A name in another set changes by character, in that set.
        count += 1
        text, changed = decode(before), decode(after)
        if choice == 1:
            assert changed == "".join(simple(c, True) for c in text), where
        else:
            lower = lambda t: "".join(simple(c, False) for c in t)
            assert changed[:7] == "1 NAME ", where
            assert lower(changed[7:]) == lower(text[7:]), where
    elif choice in (1, 2) and name:
        count += 1
        if choice == 1:
            assert after == before.translate(upper_table), where
        elif len(before) == 6:
            assert after == before, where
        else:
            # Same letters, only their case changed; the seventh is a blank.
            assert after[:7] == b"1 NAME ", where
            assert after[7:].translate(lower_table) == before[7:].translate(lower_table), where
    elif piece:
        if choice == 1:
            high = charset != "cp437" and any(b > 127 for b in after)
            assert (decode(after) if high else after.decode("latin-1")) == case(before, True), where
        else:
            assert case(after, False) == case(before, False), where
    elif choice == 3 and before.startswith(b"2 PLAC") and after != before:
        # One field, never the first, becomes an abbreviation: the place
        # before it and after it stays (a United States country may become
        # USA), in places of three fields or more.
        count += 1
        assert before.count(b",") >= 2, where
        changed = re.fullmatch(rb"(.*?,)([A-Z]{2,4})((?:,.*)?)", after, re.S)
        assert changed, where
        head, tail = changed.group(1), changed.group(3)
        assert before.startswith(head) and head.count(b",") >= 1, where
        assert before.endswith(tail) or tail == b",USA", where
    else:
        assert after == before, where

screen = open(frames, "rb").read().decode("utf-8")
assert "\n %d  NAMES CONVERTED\n" % count in screen, "count %d not shown" % count
print("%s choice %d: %d lines, count %d" % (source.split("/")[-1], choice, len(out), count))
PY

failures=0
# A clone without the corpus beside it runs only the spot check below.
compgen -G "$corpus/*.GED" >/dev/null || echo "SKIP: no corpus in $corpus"
# The corpus, then our own files of every character set.
for path in "$corpus"/*.GED "$fixtures"/*.GED; do
  [[ -f $path ]] || continue
  file=$(basename "$path")
  name=${file%.GED}
  short=${name:0:7}
  for choice in 1 2 3; do
    run="$work/$name-$choice"
    mkdir -p "$run/GED"
    cp "$path" "$run/GED/$file"
    keys=$'\r3C:\\GED\\\rC:\\\r'"$name"$'\r'"$choice"
    # Choice 2 asks for surname capitalisations first: one, then Enter.
    [[ $choice == 2 ]] && keys+=$'McDonald\r\r'
    status=0
    (cd "$run" && printf '%s' "$keys" | "$kestro" >frames.txt 2>stderr.txt) || status=$?
    if [[ $status != 0 ]]; then
      echo "FAIL $file choice $choice: exit status $status" >&2
      cat "$run/stderr.txt" >&2
      failures=$((failures + 1))
      continue
    fi
    if ! cmp -s "$path" "$run/GED/$file"; then
      echo "FAIL $file choice $choice: the input was changed" >&2
      failures=$((failures + 1))
    fi
    if ! FIXTURES="$fixtures" python3 "$work/check.py" "$run/GED/$file" "$run/M$short.GED" "$choice" "$run/frames.txt"; then
      echo "FAIL $file choice $choice" >&2
      failures=$((failures + 1))
    fi
    rm -rf "$run"
  done
done

# A known name line, capitalised with the typed surname, in one real file.
run="$work/spot"
mkdir -p "$run/GED"
printf '0 HEAD\r\n0 @I1@ INDI\r\n1 NAME ANGUS /MCDONALDSON/ JR\r\n0 TRLR\r\n' >"$run/GED/SPOT.GED"
(cd "$run" && printf '\r3C:\\GED\\\rC:\\\rSPOT\r2McDonald\r\r' | "$kestro" >frames.txt 2>&1)
if [[ $(sed -n 3p "$run/MSPOT.GED") != $'1 NAME Angus /McDonaldson/ jr\r' ]]; then
  echo "FAIL spot check: $(sed -n 3p "$run/MSPOT.GED")" >&2
  failures=$((failures + 1))
fi

echo "$failures failures"
[[ $failures == 0 ]]
