#!/usr/bin/env bash
# Names held by something that is no file: kestro never opens or waits on
# them, and a termination signal then ends it the orderly way.
#  - a FIFO named X.GED (options 3 and 4), MX.GED (the copy) or X.TT (the
#    Tiny Tafel): a typing slip saying so, at once; SIGINT, SIGTERM and
#    SIGHUP each end kestro there with 128 + signal, the farewell line, no
#    scratch or temporary file, and the FIFO still a FIFO;
#  - X.GED a link to /dev/zero, and a link to itself: the slip says which
#    (a loop of links is no missing file), nothing is written.
# Usage: non_regular_files_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: non_regular_files_test.sh path/to/kestro}")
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

# ---- FIFOs, a device and a loop of links under the input's and the
# outputs' names: a typing slip, then the signal ends kestro ----
cases = [("X.GED", option, "fifo", "X.GED is a FIFO, not a file") for option in ("3", "4")]
cases += [("MX.GED", "3", "fifo", "C:MX.GED is a FIFO, not a file"),
          ("X.TT", "4", "fifo", "C:X.TT is a FIFO, not a file")]
for option in ("3", "4"):
    cases += [("X.GED", option, "/dev/zero", "X.GED is a device, not a file"),
              ("X.GED", option, "X.GED", "X.GED is a loop of symbolic links")]
for name, option, kind, slip in cases:
    signals = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP) if kind == "fifo" else (signal.SIGTERM,)
    for signum in signals:
        what = "%s as %s, option %s, %s" % (kind, name, option, signal.Signals(signum).name)
        path = folder("%s-%s-%s-%d" % (name, option, kind.replace("/", ""), signum))
        if name != "X.GED":
            shutil.copy(demo, os.path.join(path, "X.GED"))
        if kind == "fifo":
            os.mkfifo(os.path.join(path, name))
        else:
            os.symlink(kind, os.path.join(path, name))

        def send(proc, signum=signum):
            proc.send_signal(signum)
            return "stop"
        run = run_past_selection(path, option, (slip, send))
        check(not run.hung, what + ": kestro waited on the name", run)
        check(run.seen(slip) and run.seen("FILE TO CONVERT"), what + ": no typing slip", run)
        check(run.status == 128 + signum, what + ": exit status %d" % run.status, run)
        check("Thank you for using KESTRO" in run.last, what + ": no farewell line", run)
        held = os.lstat(os.path.join(path, name)).st_mode
        check(stat.S_ISFIFO(held) if kind == "fifo" else stat.S_ISLNK(held), what + ": name replaced")
        check(left(path, "X.GED", name) == [], what + ": files left: %r" % left(path, "X.GED", name))

print("special files: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
