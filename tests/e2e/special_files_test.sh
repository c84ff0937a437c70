#!/usr/bin/env bash
# Names held by something that is no file: kestro never waits on them, and a
# termination signal ends it at once, the orderly way.
#  - a FIFO named X.GED (options 3 and 4), MX.GED (the copy) or X.TT (the
#    Tiny Tafel), each with SIGINT, SIGTERM and SIGHUP sent right after the
#    name was taken: the name is refused at once, the signal ends kestro
#    with 128 + signal, the farewell line, no scratch or temporary file, and
#    the FIFO still a FIFO;
#  - X.GED a link to /dev/zero: refused at once, nothing written;
#  - X.GED a link to itself: reported as a loop of links (64), not as a
#    missing file.
# Usage: special_files_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: special_files_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
source_dir=${KESTRO_SOURCE_DIR:-$here/../..}
work=$(mktemp -d /tmp/kestro-e2e-special.XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$kestro" "$here" "$source_dir" "$work" <<'PY'
import os, shutil, signal, stat, subprocess, sys, threading
kestro, here, source_dir, work = sys.argv[1:5]
sys.path.insert(0, here)
from kestro_driver import Checks, drive

check = Checks()
demo = os.path.join(source_dir, "demo", "DEMO.GED")
record = lambda text: text.encode().ljust(72, b" ")
config = record("C:") + record("C:") + record("14,0,1")


def run_past_selection(path, option, act):
    """Runs option 3 or 4 on X.GED; act is a hook (text, action(proc)). A
    watchdog kills kestro 20 seconds after the file selection: a run that
    waits on a name would never end."""
    timer = {}

    def watch(proc):
        def watchdog():
            if proc.poll() is None:
                timer["hung"] = True
                proc.kill()
        timer["t"] = threading.Timer(20, watchdog)
        timer["t"].start()
    run = drive(kestro, "X", option=option, cwd=path,
                hooks=[("FILE TO CONVERT", watch), act])
    if "t" in timer:
        timer["t"].cancel()
    run.hung = timer.get("hung", False)
    return run


def folder(name):
    path = os.path.join(work, name)
    os.makedirs(path)
    open(os.path.join(path, "KESTRO.CFN"), "wb").write(config)
    shutil.copy(demo, path)  # the listing has a file to show
    return path


def left(path, *keep):
    return sorted(set(os.listdir(path)) - {"KESTRO.CFN", "DEMO.GED"} - set(keep))

# ---- FIFOs under the input's and the outputs' names, each signal ----
for where, option, fifo in (("input", "4", "X.GED"), ("input", "3", "X.GED"),
                            ("copy", "3", "MX.GED"), ("Tiny Tafel", "4", "X.TT")):
    for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        what = "FIFO as %s of option %s, %s" % (where, option, signal.Signals(signum).name)
        path = folder("fifo-%s-%s-%d" % (option, fifo, signum))
        if fifo != "X.GED":
            shutil.copy(demo, os.path.join(path, "X.GED"))
        os.mkfifo(os.path.join(path, fifo))
        seen = {}

        def send(proc, signum=signum, seen=seen):
            seen["refused"] = True
            proc.send_signal(signum)
        # The Tiny Tafel is named at its end, after the review.
        run = run_past_selection(path, option, ("Error code is  54", send))
        check(not run.hung, what + ": kestro waited on the FIFO", run)
        check(seen.get("refused"), what + ": the name was not refused", run)
        check(run.status == 128 + signum, what + ": exit status %d" % run.status, run)
        check("Thank you for using KESTRO" in run.last, what + ": no farewell line", run)
        check(stat.S_ISFIFO(os.lstat(os.path.join(path, fifo)).st_mode), what + ": FIFO replaced")
        check(left(path, "X.GED", fifo) == [], what + ": files left: %r" % left(path, "X.GED", fifo))

# ---- A device and a loop of links under the input's name ----
for option in ("3", "4"):
    for what, target, code in (("a link to /dev/zero", "/dev/zero", 54),
                               ("a link to itself", "X.GED", 64)):
        path = folder("link-%s-%d" % (option, code))
        os.symlink(target, os.path.join(path, "X.GED"))
        run = run_past_selection(path, option, ("Error code is", lambda proc: None))
        what = "X.GED %s, option %s" % (what, option)
        check(not run.hung, what + ": kestro did not end", run)
        check(run.seen("Error code is  %d" % code), what + ": not error %d" % code, run)
        check(run.status == 1, what + ": exit status %d" % run.status, run)
        check(left(path, "X.GED") == [], what + ": files left: %r" % left(path, "X.GED"))

print("special files: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
