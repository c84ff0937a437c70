#!/usr/bin/env python3
"""Large, realistic GEDCOM files for KESTRO's benchmarks.

Individuals with surnames of mixed frequency (a few very common, a long tail
of rare ones), births and christenings dated in both year styles
("12 JAN 1850" and "ABT/1850"), deaths, places "Town, County, State, USA"
(30,000 of them, some far more frequent than others, a tenth outside the
United States), and families linking them, behind a header with a submitter
record.

    bench/make_gedcom.py --individuals 1000000 --output BIG.GED
    bench/make_gedcom.py --size-mb 300 --output BIG.GED
    bench/make_gedcom.py --size-mb 300 --utf8 --output UTF.GED
    bench/make_gedcom.py --individuals 1000000 --distinct --output ALL.GED

With --distinct every individual bears a surname of its own (the file is
otherwise the same): the store's worst case, a new entry per individual.

With --utf8 the file declares UTF-8, and about one surname, given name and
place in ten (always the same ones) carry letters beyond ASCII; every other
line is that of the ASCII file of the same seed, its twin, which holds as
many different names.

As a module: generate(stream, individuals=..., size_bytes=..., seed=...,
ending="\r\n", header="record") writes to a text stream opened with
newline="" and returns (individuals, bytes) written.
"""

import argparse
import itertools
import random
import sys

GIVEN = [
    "John", "William", "James", "George", "Charles", "Thomas", "Joseph", "Henry",
    "Robert", "Edward", "Samuel", "David", "Mary", "Elizabeth", "Sarah", "Anna",
    "Margaret", "Catherine", "Martha", "Jane", "Emma", "Hannah", "Alice", "Ellen",
    "Johann", "Maria", "Pierre", "Marie", "Jan", "Ingrid", "Lars", "Kristina",
]
MIDDLE = ["", "", "", "Henry", "Ann", "Lee", "Marie", "J.", "Louise", "Edward"]

COMMON_SURNAMES = [
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Miller", "Davis", "Wilson",
    "Anderson", "Taylor", "Thomas", "Moore", "Martin", "Jackson", "Thompson", "White",
    "Harris", "Clark", "Lewis", "Robinson", "Walker", "Young", "Allen", "King",
    "Wright", "Scott", "Hill", "Green", "Adams", "Baker", "Nelson", "Carter",
    "Mitchell", "Roberts", "Turner", "Phillips", "Campbell", "Parker", "Evans",
    "Edwards", "Collins", "Stewart", "Morris", "Murphy", "Cook", "Rogers", "Morgan",
    "Cooper", "Peterson", "Reed", "Bailey", "Bell", "Kelly", "Howard", "Ward", "Cox",
    "Richardson", "Wood", "Watson", "Brooks", "Bennett", "Gray", "Hughes", "Price",
    "Sanders", "Myers", "Long", "Ross", "Foster", "Schmidt", "Schneider", "Fischer",
    "Weber", "Meyer", "Wagner", "Becker", "Hoffmann", "Dubois", "Lefebvre", "Nilsson",
    "Larsson", "Jansen", "de Vries", "van der Berg", "O'Brien", "McDonald", "MacLeod",
]
SYLLABLES = [
    "al", "ber", "cot", "dal", "en", "fer", "gar", "hol", "ing", "kes", "lin", "mor",
    "nor", "ost", "pen", "quar", "rid", "sel", "tor", "ul", "ven", "wick", "yar", "zel",
    "ham", "ley", "ton", "by", "son", "well", "ford", "man", "stead", "worth",
]
TOWNS = [
    ("Springfield", "Sangamon", "Illinois"), ("Salem", "Essex", "Massachusetts"),
    ("Boston", "Suffolk", "Massachusetts"), ("Dover", "Kent", "Delaware"),
    ("Lancaster", "Lancaster", "Pennsylvania"), ("Albany", "Albany", "New York"),
    ("Richmond", "Henrico", "Virginia"), ("Columbus", "Franklin", "Ohio"),
    ("Provo", "Utah", "Utah"), ("Hartford", "Hartford", "Connecticut"),
    ("Charleston", "Charleston", "South Carolina"), ("Madison", "Dane", "Wisconsin"),
    ("Portland", "Cumberland", "Maine"), ("Nashville", "Davidson", "Tennessee"),
    ("Lexington", "Fayette", "Kentucky"), ("Savannah", "Chatham", "Georgia"),
    ("Frederick", "Frederick", "Maryland"), ("Burlington", "Chittenden", "Vermont"),
    ("Trenton", "Mercer", "New Jersey"), ("Concord", "Merrimack", "New Hampshire"),
]
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def surname_pool(rng, rare_count):
    """The common surnames followed by a long tail of made-up rare ones."""
    pool = list(COMMON_SURNAMES)
    seen = set(pool)
    while len(pool) < len(COMMON_SURNAMES) + rare_count:
        name = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 4))).capitalize()
        if name not in seen:
            seen.add(name)
            pool.append(name)
    return pool


def date_text(rng, year):
    """A date in one of the two year styles: year at the end, or after a slash."""
    style = rng.random()
    if style < 0.55:
        return "%d %s %d" % (rng.randint(1, 28), rng.choice(MONTHS), year)
    if style < 0.70:
        return "ABT %d" % year
    if style < 0.85:
        return "%d/%d" % (rng.randint(1, 12), year)
    return "ABT/%d" % year


STATES = sorted({state for _, _, state in TOWNS}) + [
    "Indiana", "Iowa", "Missouri", "Kansas", "Texas", "North Carolina", "West Virginia",
    "Alabama", "Michigan", "Minnesota", "Ontario", "Quebec", "Nova Scotia",
]


def place_pool(rng, count):
    """The real towns followed by made-up ones: places as many and as varied
    as a large database holds, a tenth of them outside the StateTable."""
    pool = [(town, county, state, "USA") for town, county, state in TOWNS]
    for _ in range(count):
        town = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 3))).capitalize()
        county = "".join(rng.choice(SYLLABLES) for _ in range(2)).capitalize()
        if rng.random() < 0.1:
            pool.append((town, county, "Yorkshire", "England"))
        else:
            pool.append((town, county, rng.choice(STATES), "USA"))
    return pool


def place_text(rng, places):
    """A place: the draw from `rng` is as it always was, so that the rest of
    a file stays the same; the place itself is drawn from the pool with
    frequencies falling from the first (log-uniform)."""
    rng.choice(TOWNS)
    places_rng, pool = places
    town, county, state, country = pool[int(len(pool) ** places_rng.random()) - 1]
    return "%s, %s, %s, %s" % (town, county, state, country)


ACCENTED = {"a": "äáå", "e": "éèë", "o": "öóø", "u": "üú", "i": "íï", "c": "ç", "n": "ñ",
            "s": "š", "z": "ž", "l": "ł", "A": "ÄÅ", "O": "ÖØ", "E": "É", "S": "Š", "L": "Ł"}


def accented(text, rng):
    """`text` with some of its letters accented (at least one where it can)."""
    letters = list(text)
    spots = [i for i, c in enumerate(letters) if c in ACCENTED]
    for n, i in enumerate(spots):
        if n == 0 or rng.random() < 0.3:
            letters[i] = rng.choice(ACCENTED[letters[i]])
    return "".join(letters)


def hash_of(text):
    """A hash that is the same in every run (Python's own is salted)."""
    value = 0
    for c in text:
        value = (value * 31 + ord(c)) & 0xFFFFFFFF
    return value


def header_lines(header, utf8=False):
    lines = ["0 HEAD", "1 SOUR KESTRO_BENCH", "1 DEST ANY",
             "1 DATE 1 JAN 2026", "1 CHAR UTF-8" if utf8 else "1 CHAR ASCII"]
    if header == "paf20":
        # The submitter inside the header, as PAF 2.0 writes it.
        lines += ["1 SUBM", "2 NAME Bench Maker", "2 ADDR 1 Main St",
                  "2 CONT Springfield, IL 62701", "2 PHON 555-0100"]
    else:
        lines += ["1 SUBM @S1@", "0 @S1@ SUBM", "1 NAME Bench Maker", "1 ADDR 1 Main St",
                  "2 CONT Springfield, IL 62701", "1 PHON 555-0100"]
    return lines


def distinct_surname(number):
    """A surname no other individual of the file bears: a syllable and the
    number in letters, 6 to 10 letters in all."""
    letters, first = "", number
    while True:
        letters = "abcdefghijklmnopqrstuvwxyz"[number % 26] + letters
        number //= 26
        if number == 0:
            break
    return SYLLABLES[first % len(SYLLABLES)].capitalize() + letters.rjust(5, "a")


def generate(out, individuals=None, size_bytes=None, seed=1, ending="\r\n", header="record",
             utf8=False, distinct=False):
    """Writes a GEDCOM file of `individuals` people (or about `size_bytes`).
    With `utf8`, about a tenth of the surnames, given names and places are
    written with accents; the draws are the ASCII twin's."""
    rng = random.Random(seed)
    rare = 2000 if individuals is None else max(200, min(60000, individuals // 15))
    pool = surname_pool(rng, rare)
    places_rng = random.Random(seed + 1)
    places = (places_rng, place_pool(places_rng, 30000))
    # Zipf-like weights: the k-th surname is about 1/k as frequent as the first.
    weights = list(itertools.accumulate(1.0 / (k + 1) for k in range(len(pool))))
    # The UTF-8 twin: chosen surnames, given names and places (about a tenth
    # of their uses) always written with accents, so that the twin holds as
    # many different names as the ASCII file and only their letters differ.
    accents = random.Random(seed + 2) if utf8 else None
    surname_form = {}
    if accents:
        order = list(range(len(pool)))
        accents.shuffle(order)
        mass = 0.0
        for k in order:
            if mass >= 0.1:
                break
            surname_form[pool[k]] = accented(pool[k], accents)
            mass += (1.0 / (k + 1)) / weights[-1]
    given_form = {g: accented(g, accents) for g in GIVEN[::10]} if accents else {}

    def place():
        # Town and county only, for a tenth of the places of the pool.
        text = place_text(rng, places)
        if not accents or hash_of(text) % 10 != 0:
            return text
        town, county, rest = text.split(", ", 2)
        return "%s, %s, %s" % (accented(town, random.Random(text)),
                               accented(county, random.Random(text)), rest)
    head = ending.join(header_lines(header, utf8)) + ending
    out.write(head)
    written = len(head.encode("utf-8"))
    count = 0
    family = 0
    batch = 4096
    while True:
        if individuals is not None and count >= individuals:
            break
        if size_bytes is not None and written >= size_bytes:
            break
        n = batch if individuals is None else min(batch, individuals - count)
        names = rng.choices(pool, cum_weights=weights, k=n)
        chunk = []
        for surname in names:
            count += 1
            given = rng.choice(GIVEN)
            middle = rng.choice(MIDDLE)
            if middle:
                given += " " + middle
            if distinct:
                surname = distinct_surname(count)
            if accents:
                surname = surname_form.get(surname, surname)
                first, _, rest = given.partition(" ")
                given = given_form.get(first, first) + (" " + rest if rest else "")
            lines = ["0 @I%d@ INDI" % count, "1 NAME %s /%s/" % (given, surname),
                     "1 SEX " + rng.choice("MF")]
            year = rng.randint(1650, 1950)
            kind = rng.random()
            if kind < 0.60:
                lines += ["1 BIRT", "2 DATE " + date_text(rng, year), "2 PLAC " + place()]
            elif kind < 0.80:
                lines += ["1 CHR", "2 DATE " + date_text(rng, year), "2 PLAC " + place()]
            elif kind < 0.90:
                lines += ["1 BIRT", "2 PLAC " + place()]
            if rng.random() < 0.3:
                lines += ["1 DEAT", "2 DATE " + date_text(rng, year + rng.randint(1, 90))]
            if count % 3 == 0:
                family += 1
                lines.append("1 FAMS @F%d@" % family)
            chunk.append(ending.join(lines))
            if count % 3 == 0:
                chunk.append(ending.join(["0 @F%d@ FAM" % family, "1 HUSB @I%d@" % (count - 2),
                                          "1 WIFE @I%d@" % (count - 1), "1 CHIL @I%d@" % count]))
        text = ending.join(chunk) + ending
        out.write(text)
        written += len(text.encode("utf-8")) if utf8 else len(text)
    out.write("0 TRLR" + ending)
    return count, written + len("0 TRLR" + ending)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    size = parser.add_mutually_exclusive_group(required=True)
    size.add_argument("--individuals", type=int)
    size.add_argument("--size-mb", type=float)
    parser.add_argument("--output", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--ending", choices=["crlf", "lf", "cr"], default="crlf")
    parser.add_argument("--header", choices=["record", "paf20"], default="record",
                        help="submitter record after the header, or inside it")
    parser.add_argument("--utf8", action="store_true",
                        help="declare UTF-8; accented letters in a tenth of names and places")
    parser.add_argument("--distinct", action="store_true",
                        help="a surname of its own for every individual")
    args = parser.parse_args()
    ending = {"crlf": "\r\n", "lf": "\n", "cr": "\r"}[args.ending]
    size_bytes = None if args.size_mb is None else int(args.size_mb * 1000 * 1000)
    with open(args.output, "w", newline="", encoding="utf-8" if args.utf8 else "ascii") as out:
        count, written = generate(out, args.individuals, size_bytes, args.seed, ending, args.header,
                                  args.utf8, args.distinct)
    print("%s: %d individuals, %d bytes" % (args.output, count, written), file=sys.stderr)


if __name__ == "__main__":
    main()
