#!/usr/bin/env python3
"""Generates Tiny Tafels for the match benchmark: a folder of Tafel files
(one Tafel each, CR LF, the lines KESTRO writes) and your own Tafel.

    make_tafels.py --folder DIR [--tafels 10000] [--lines 200]
                   --mine MINE.TT [--mine-lines 1000] [--seed 1]

Surnames come from a pool of common ones and made-up ones, the common ones
far more often, so that Tafels share surnames and Soundex codes as real ones
do; places from a pool of towns, counties and states (full names, which the
state table abbreviates, and abbreviations); one name in twenty has a letter
outside ASCII (the files are UTF-8).
"""
import argparse
import os
import random

COMMON = """Smith Johnson Williams Brown Jones Miller Davis Wilson Anderson Taylor Thomas
Moore Martin Jackson Thompson White Harris Clark Lewis Robinson Walker Young Allen King
Wright Scott Green Baker Adams Nelson Hill Campbell Mitchell Roberts Carter Phillips Evans
Turner Parker Collins Edwards Stewart Morris Murphy Cook Rogers Morgan Cooper Peterson Reed
Bailey Bell Kelly Howard Ward Cox Richardson Wood Watson Brooks Bennett Gray Hughes Price
Sanders Myers Long Ross Foster Powell Jenkins Perry Russell Sullivan Butler Barnes Fisher
Henderson Coleman Simmons Patterson Jordan Reynolds Hamilton Graham Wallace Cole West Stuart
Schmidt Schneider Fischer Weber Meyer Wagner Becker Schulz Hoffmann Koch Bauer Richter Klein
Wolf Neumann Schwarz Zimmermann Braun Hofmann Hartmann Lange Werner Krause Lehmann Kowalski
Nowak Wisniewski Lewandowski Kaminski Zielinski Szymanski Wozniak Dabrowski""".split()
ACCENTED = ["M\u00fcller", "J\u00e4ger", "N\u00fa\u00f1ez", "\u00d6berg", "\u0141ukasiewicz",
            "Dvo\u0159\u00e1k", "\u00c7elik", "Gr\u00f6\u00dfer", "Ch\u00e2tillon", "Bront\u00eb"]
PARTICLES = ["van", "de", "von", "van der", "de la", "d'"]
SYLLABLES = """ar ber bo car den dor el fen gar hal har ker kin lan ler lin mar mer mon nor
ol par pen quin ran rick ros sel ster ston tal ter ton van vel wal win wood""".split()
STATES = ["Pennsylvania", "Ohio", "Virginia", "New York", "Massachusetts", "Kentucky",
          "Tennessee", "Indiana", "Illinois", "Georgia", "North Carolina", "Texas", "PA", "OH",
          "VA", "NY", "MA", "KY"]
TOWNS = """Springfield Salem Franklin Greenville Clinton Madison Georgetown Marion Oxford
Arlington Ashland Burlington Dover Fairfield Hudson Jackson Lebanon Milton Newport Richmond
Bristol Chester Dayton Florence Kingston Lexington Manchester Oakland Plymouth Troy""".split()
COUNTRIES = ["Germany", "Poland", "England", "Ireland", "Scotland", "Sweden", "France"]


def made_up(rng):
    return "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 3))).capitalize()


def surname_pool(rng):
    pool = COMMON + ACCENTED + [made_up(rng) for _ in range(6000)]
    pool += [rng.choice(PARTICLES) + " " + made_up(rng) for _ in range(300)]
    return list(dict.fromkeys(pool))


def pick_surname(rng, pool):
    # Common names far more often than the made-up ones.
    if rng.random() < 0.5:
        return pool[min(int(rng.expovariate(1 / 40)), len(COMMON) - 1)]
    return rng.choice(pool)


def place(rng):
    town = rng.choice(TOWNS)
    if rng.random() < 0.15:
        return "%s, %s" % (town, rng.choice(COUNTRIES))
    return "%s, %s Co., %s" % (town, rng.choice(TOWNS), rng.choice(STATES))


def surname_line(rng, surname):
    first = rng.randint(1600, 1950)
    last = min(first + rng.randint(0, 150), 2000)
    years = ["%04d" % first, "%04d" % last]
    if rng.random() < 0.02:
        years[rng.randint(0, 1)] = "????"
    marks = [rng.choice("   .:*") for _ in range(2)]
    line = "S000 %s%s%s%s%s" % (years[0], marks[0], years[1], marks[1], surname)
    if rng.random() < 0.6:
        line += "\\" + place(rng)
    if rng.random() < 0.35:
        line += "/" + place(rng)
    return line + " %d" % rng.randint(1, 40)


def tafel(rng, pool, lines, name):
    surnames = []
    seen = set()
    while len(surnames) < lines:
        surname = pick_surname(rng, pool)
        if surname.upper() not in seen:
            seen.add(surname.upper())
            surnames.append(surname)
    surnames.sort(key=str.upper)
    text = ["N Researcher %s" % name, "A %d Main St" % rng.randint(1, 999),
            "A %s,%s,%05d" % (rng.choice(TOWNS), rng.choice(STATES[12:]), rng.randint(1, 99999)),
            "T 555-%04d" % rng.randint(0, 9999), "Z %d %s" % (lines, name)]
    text += [surname_line(rng, surname) for surname in surnames]
    text += ["W 13 Dec 2026", " "]
    return ("\r\n".join(text) + "\r\n").encode("utf-8")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--tafels", type=int, default=10000)
    parser.add_argument("--lines", type=int, default=200)
    parser.add_argument("--mine", required=True)
    parser.add_argument("--mine-lines", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    pool = surname_pool(rng)
    os.makedirs(args.folder, exist_ok=True)
    with open(args.mine, "wb") as out:
        out.write(tafel(rng, pool, args.mine_lines, "MINE"))
    for number in range(args.tafels):
        name = "T%05d" % number
        with open(os.path.join(args.folder, name + ".TT"), "wb") as out:
            out.write(tafel(rng, pool, args.lines, name))


if __name__ == "__main__":
    main()
