#!/usr/bin/env python3
"""The layers, checked on every #include "folder/..." or <folder/...> in src/ and tests/.

A file may include its own folder and the layers below it, never a layer
above it and never a sibling: modify (option 3), tafel (option 4) and match
(option 6) stand side by side and know nothing of each other. The tests of a layer keep to
what that layer may see (and to the shared helpers in tests/support/).
The build keeps the same rule (each library's include directory shows only
its own folder); this check names every fault at once, and also refuses a
path that climbs out with "..".
Usage: layers_test.py SOURCE_DIR
"""
import pathlib
import re
import sys

# Lowest first; folders of one rank are siblings.
RANKS = {
    "platform": 0,
    "common": 1,
    "charset": 2,
    "gedcom": 3,
    "modify": 4,
    "tafel": 4,
    "match": 4,
    "shell": 5,
}
MAIN = max(RANKS.values()) + 1  # src/*.cpp: main and its command line

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]*)"|<([^>]*)>)', re.MULTILINE)


def layer_of(root, path):
    """The folder a file belongs to, its rank, and what else it may include."""
    parts = path.relative_to(root).parts
    if parts[0] == "src":
        if len(parts) == 2:
            return "main", MAIN
        return parts[1], RANKS.get(parts[1])
    # tests/<layer>/...
    return parts[1], RANKS.get(parts[1])


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    files = [p for p in (root / "src").rglob("*") if p.suffix in (".h", ".cpp")]
    for folder in RANKS:
        tests = root / "tests" / folder
        if tests.is_dir():
            files += [p for p in tests.rglob("*") if p.suffix in (".h", ".cpp")]
    unknown = sorted({p.relative_to(root).parts[1] for p in files
                      if p.relative_to(root).parts[0] == "src" and len(p.relative_to(root).parts) > 2
                      and p.relative_to(root).parts[1] not in RANKS})
    faults = ["src/%s/ is a folder this check does not know: give it a rank in %s"
              % (folder, pathlib.Path(__file__).name) for folder in unknown]
    checked = 0
    for path in sorted(files):
        own, rank = layer_of(root, path)
        if rank is None:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            included = match.group(1) if match.group(1) is not None else match.group(2)
            line = text.count("\n", 0, match.start()) + 1
            where = "%s:%d: %s" % (path.relative_to(root), line, match.group(0).strip())
            if ".." in included.split("/"):
                faults.append("%s: an include may not climb out with .." % where)
                continue
            if "/" not in included:
                continue
            target = included.split("/")[0]
            checked += 1
            if target == own or target not in RANKS:
                continue
            if RANKS[target] > rank:
                faults.append("%s: %s may not include %s, a higher layer" % (where, own, target))
            elif RANKS[target] == rank:
                faults.append("%s: %s may not include %s, its sibling" % (where, own, target))
    for fault in faults:
        print(fault)
    if faults:
        print("FAIL: %d include(s) against the layers "
              "(platform < common < charset < gedcom < {modify, tafel, match} < shell < main)" % len(faults))
        return 1
    print("layers hold: %d includes in %d files" % (checked, len(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
