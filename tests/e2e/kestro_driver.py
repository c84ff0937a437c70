"""Drives kestro in script mode frame by frame, for the end-to-end tests.

Each frame ends with the prompt kestro waits at; the answer follows from it:
the option key at the main menu, C: for both folders, the file name, the
ancestor/descendant years where asked, C at the control menu, Enter at every
other question. Hooks run once when their text first shows in a frame (to
kill kestro, fill the disk, ...).

    python3 kestro_driver.py KESTRO NAME [--option 4] [--choice 1] [--long N]
        [--output C:\\OUT\\]

prints the exit status on its first line, the last frame after it.
"""
import argparse
import os
import signal
import subprocess
import sys


class Run:
    def __init__(self, status, frames, stderr):
        self.status = status
        self.frames = frames  # list of frame texts (rows joined by "\n")
        self.stderr = stderr

    @property
    def last(self):
        return self.frames[-1] if self.frames else ""

    def seen(self, text):
        return any(text in frame for frame in self.frames)


class Checks:
    """Counts failed checks and prints each with the run it came from."""

    def __init__(self):
        self.failures = 0

    def __call__(self, ok, what, run=None):
        if ok:
            return
        self.failures += 1
        print("FAIL:", what)
        if run is not None:
            print("  status", run.status, "stderr:", run.stderr.strip()[:400])
            print("  last frame:\n" + run.last)


def drive(kestro, name, option="4", choice="1", output="C:", gedcom="C:", hooks=(), long_line=0,
          max_frames=400, cwd=None, preexec=None, edit_header=False, estimate=False):
    """Runs kestro on NAME.GED (option 4 or 3). `hooks`: (text, action(proc))
    pairs, each run once at the first frame holding its text; an action that
    returns "stop" ends the driving (kestro is then left to end by itself).
    `long_line`: answers every line prompt after the file selection with that
    many letters. `edit_header`: answers N at the header confirmation once.
    `estimate`: answers E the first time the control menu offers it."""
    proc = subprocess.Popen([kestro], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, cwd=cwd,
                            preexec_fn=preexec)
    pending = list(hooks)
    frames, rows = [], []

    def answer(keys):
        try:
            proc.stdin.write(keys.encode("latin-1"))
            proc.stdin.flush()
        except (BrokenPipeError, ValueError):
            pass

    stopped = False
    reviewed = selected = False
    long_at = None
    for raw in proc.stdout:
        line = raw.decode("utf-8", "replace").rstrip("\n")
        if line != "\f":
            rows.append(line)
            continue
        text = "\n".join(rows)
        frames.append(text)
        shown = [row for row in rows if row.strip()]
        rows = []
        last = shown[-1] if shown else ""
        near = "\n".join(shown[-4:])
        if stopped:
            continue
        for hook in list(pending):
            if hook[0] in text:
                pending.remove(hook)
                if hook[1](proc) == "stop":
                    stopped = True
        if stopped:
            continue
        reviewed = reviewed or "you want to delete" in text
        if len(frames) > max_frames:
            answer("\x1b" * 4)  # leave it to end (input runs out below)
            break
        if "SELECT 1 2 3 4 5 6 or 0" in last:
            answer(option)
        elif "FILE TO CONVERT:" in last:
            selected = True
            answer(name + "\r")
        elif last.startswith("?") and "DRIVE/PATH" in near:
            answer((output if "save outputs" in shown[-2] else gedcom) + "\r")
        elif last.startswith("?") and "Enter year (YYYY)" in near:
            answer("9999\r" if "escendant" in near else "1000\r")
        elif edit_header and "Do you want to use this in Tiny Tafel" in last:
            edit_header = False
            answer("N")
        elif estimate and "or C:" in last and "(E)stimate" in text:
            estimate = False
            answer("E")
        elif "or C:" in last:
            answer("C")
        elif option == "3" and ("SELECT" in last or "ENTER CHOICE" in last.upper()):
            answer(choice)
        elif (long_line and selected and not last.endswith("\u25ac")
              and shown[-2:] != long_at):
            # A line prompt (a single-key prompt shows its marker); a prompt
            # that refuses the long line and asks again gets Enter.
            long_at = shown[-2:]
            answer("L" * long_line + "\r")
        else:
            answer("\r")
    try:
        proc.stdin.close()
    except (BrokenPipeError, ValueError):
        pass
    rest = proc.stdout.read()
    status = proc.wait()
    err = proc.stderr.read().decode("utf-8", "replace")
    return Run(status, frames, err)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kestro")
    parser.add_argument("name")
    parser.add_argument("--option", default="4")
    parser.add_argument("--choice", default="1")
    parser.add_argument("--output", default="C:")
    parser.add_argument("--long", type=int, default=0)
    args = parser.parse_args()
    run = drive(args.kestro, args.name, args.option, args.choice, args.output,
                long_line=args.long)
    print(run.status)
    print(run.last)
    sys.stderr.write(run.stderr)


if __name__ == "__main__":
    main()


HEADER = (b"0 HEAD\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 NAME Ann Lee\r\n"
          b"1 ADDR 1 Main St\r\n2 CONT Springfield, IL 62701\r\n1 PHON 555-0100\r\n")


def gedcom(people):
    """A GEDCOM file with a submitter: `people` are (name line value, year,
    place) triples, each an individual born in that year and place."""
    out = [HEADER]
    for number, (name, year, place) in enumerate(people, 1):
        out.append(b"0 @I%d@ INDI\r\n1 NAME %s\r\n1 BIRT\r\n2 DATE %s\r\n2 PLAC %s\r\n"
                   % (number, name, year, place))
    out.append(b"0 TRLR\r\n")
    return b"".join(out)


def distinct_surnames(count):
    """`count` surnames, all different in their first 16 bytes."""
    letters = b"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    for number in range(count):
        word, n = b"", number
        for _ in range(4):
            word = letters[n % 26:n % 26 + 1] + word
            n //= 26
        yield b"Q" + word
