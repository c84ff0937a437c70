"""The review of NAMES.GED as it must stand: each surname at its screen
column, counted in cells (two for a Chinese character). Reads a screen's
text on stdin; prints what is out of place and exits 1, or exits 0."""
import sys
import unicodedata

# Byte order of the keys; the interest mark (a blank) stands before each.
EXPECTED = [
    [("Brown", 2), ("J\u00e4ger", 18), ("N\u00fa\u00f1ez", 34), ("Smith", 50), ("\u00d6berg", 66)],
    [("\u674e", 2), ("\u6b27\u9633", 18), ("\u738b", 34)],
]


def cells(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def words(row):
    """Each word of a row with the screen column (from 1) it starts at."""
    found, column, word, start = [], 1, "", 0
    for c in row + " ":
        if c == " ":
            if word:
                found.append((word, start))
            word = ""
        else:
            if not word:
                start = column
            word += c
        column += cells(c)
    return found


def faults(screen):
    rows = [words(row) for row in screen.split("\n")]
    out = []
    for want in EXPECTED:
        got = next((r for r in rows if r and r[0][0] == want[0][0]), None)
        if got != want:
            out.append("review row %r, expected %r" % (got, want))
    if "\ufffd" in screen:
        out.append("a replacement character on the screen")
    return out


if __name__ == "__main__":
    found = faults(sys.stdin.read())
    for fault in found:
        print("FAIL:", fault)
    sys.exit(1 if found else 0)
