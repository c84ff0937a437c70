#!/usr/bin/env bash
# The copy and the Tiny Tafel appear whole or not at all: whatever stops a
# run, the earlier file of that name stays byte for byte and no temporary
# file stays beside it (one a kill leaves goes at the next run).
#  - option 3 killed (SIGKILL) at random points of a 40 MB copy; the next
#    run then makes the whole copy and removes what the kill left;
#  - SIGINT, SIGTERM and SIGHUP at random points of the copy, and SIGTERM at
#    the capitalisation prompt, before any copying;
#  - a full disk under the copy (a small tmpfs; SKIP where none can be
#    mounted): error 61;
#  - option 4 killed while it adds a Tiny Tafel of 100,000 surnames to an
#    earlier one.
# Usage: whole_outputs_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: whole_outputs_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
source_dir=${KESTRO_SOURCE_DIR:-$here/../..}
work=$(mktemp -d /tmp/kestro-e2e-whole.XXXXXX)
cleanup() {
  for point in $(grep -o " $work[^ ]*" /proc/mounts | sort -r); do umount "$point" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

python3 - "$kestro" "$here" "$source_dir" "$work" <<'PY'
import os, random, shutil, signal, subprocess, sys, threading, time
kestro, here, source_dir, work = sys.argv[1:5]
sys.path.insert(0, here)
from kestro_driver import Checks, drive, gedcom, distinct_surnames

check = Checks()
rng = random.Random(28)
record = lambda text: text.encode().ljust(72, b" ")
EARLIER = b"0 HEAD\r\n1 NOTE the earlier copy\r\n0 TRLR\r\n"
big = os.path.join(work, "BIG.GED")
subprocess.run([sys.executable, os.path.join(source_dir, "bench", "make_gedcom.py"),
                "--size-mb", "40", "--output", big], check=True,
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
size = os.path.getsize(big)


def folder(name, output="C:"):
    path = os.path.join(work, name)
    os.makedirs(path)
    open(os.path.join(path, "KESTRO.CFN"), "wb").write(record("C:") + record(output) + record("14,0,1"))
    os.link(big, os.path.join(path, "BIG.GED"))
    return path


def temporaries(path):
    return [name for name in os.listdir(path) if name.startswith(".kestro-")]


def when_written(path, fraction, action):
    """A hook that runs action(proc) once the temporary of the output holds
    `fraction` of the input's size (or the run has ended)."""
    def hook(proc):
        def watch():
            while proc.poll() is None:
                done = [os.path.getsize(os.path.join(path, name)) for name in temporaries(path)
                        if os.path.exists(os.path.join(path, name))]
                if done and max(done) >= fraction * size:
                    action(proc)
                    return
                time.sleep(0.0005)
        threading.Thread(target=watch, daemon=True).start()
    return hook


def earlier_kept(path, what, name="MBIG.GED", earlier=EARLIER):
    got = open(os.path.join(path, name), "rb").read()
    check(got == earlier, what + ": the earlier %s changed (%d bytes)" % (name, len(got)))


# ---- SIGKILL at random points of a copy, then the next run ----
whole = None
for number in range(5):
    fraction = rng.uniform(0.05, 0.95)
    what = "SIGKILL at %.0f%% of the copy" % (100 * fraction)
    path = folder("kill-%d" % number)
    open(os.path.join(path, "MBIG.GED"), "wb").write(EARLIER)
    run = drive(kestro, "BIG", option="3", cwd=path,
                hooks=[("SELECT 1 2 3 or 0", when_written(path, fraction, lambda proc: proc.kill()))])
    check(run.status == -signal.SIGKILL, what + ": status %d" % run.status, run)
    earlier_kept(path, what)
    check(len(temporaries(path)) <= 1, what + ": %r" % temporaries(path))
    run = drive(kestro, "BIG", option="3", cwd=path)
    check(run.status == 0, what + ", the next run: status %d" % run.status, run)
    check(temporaries(path) == [], what + ", the next run: left %r" % temporaries(path))
    copy = open(os.path.join(path, "MBIG.GED"), "rb").read()
    whole = whole or copy
    check(copy == whole and copy.endswith(b"0 TRLR\r\n"), what + ", the next run: no whole copy")
    shutil.rmtree(path)

# ---- A termination signal at random points of a copy, and at a prompt ----
for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    fraction = rng.uniform(0.05, 0.95)
    what = "%s at %.0f%% of the copy" % (signal.Signals(signum).name, 100 * fraction)
    path = folder("signal-%d" % signum)
    open(os.path.join(path, "MBIG.GED"), "wb").write(EARLIER)
    run = drive(kestro, "BIG", option="3", cwd=path, hooks=[
        ("SELECT 1 2 3 or 0", when_written(path, fraction, lambda proc, s=signum: proc.send_signal(s)))])
    check(run.status == 128 + signum, what + ": status %d" % run.status, run)
    earlier_kept(path, what)
    check(temporaries(path) == [], what + ": left %r" % temporaries(path))
    shutil.rmtree(path)
path = folder("prompt")
open(os.path.join(path, "MBIG.GED"), "wb").write(EARLIER)
run = drive(kestro, "BIG", option="3", choice="2", cwd=path, hooks=[
    ("unique surname capitalizations", lambda proc: (proc.send_signal(signal.SIGTERM), "stop")[1])])
check(run.status == 128 + signal.SIGTERM, "SIGTERM at the capitalisation prompt: status %d" % run.status, run)
earlier_kept(path, "SIGTERM at the capitalisation prompt")
check(temporaries(path) == [], "SIGTERM at the capitalisation prompt: left %r" % temporaries(path))

# ---- A full disk under the copy ----
path = folder("full", output="C:\\OUT\\")
out = os.path.join(path, "OUT")
os.makedirs(out)
if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=8m", "tmpfs", out],
                  stderr=subprocess.DEVNULL).returncode == 0:
    open(os.path.join(out, "MBIG.GED"), "wb").write(EARLIER)
    run = drive(kestro, "BIG", option="3", cwd=path)
    check(run.status == 1 and run.seen("Error code is  61"), "full disk: not error 61", run)
    earlier_kept(out, "full disk")
    check(sorted(os.listdir(out)) == ["MBIG.GED"], "full disk: left %r" % sorted(os.listdir(out)))
    subprocess.run(["umount", out])
else:
    print("SKIP: tmpfs cannot be mounted here (a full disk is covered by the fault seam tests)")

# ---- A kill while a Tiny Tafel is added to an earlier one ----
path = os.path.join(work, "tafel")
os.makedirs(path)
open(os.path.join(path, "KESTRO.CFN"), "wb").write(record("C:") + record("C:") + record("14,0,1"))
open(os.path.join(path, "MANY.GED"), "wb").write(
    gedcom((b"Ann /%s/" % name, b"1850", b"Boston") for name in distinct_surnames(100000)))
old = b"N Old Tafel\r\nW 1 Jan 1990\r\n \r\n"
open(os.path.join(path, "MANY.TT"), "wb").write(old)
size = 3 * 1024 * 1024  # of a Tiny Tafel of some 3.6 MB
run = drive(kestro, "MANY", cwd=path, max_frames=4000, hooks=[
    ("for which an Interest level is indicated",
     when_written(path, rng.uniform(0.1, 0.9), lambda proc: proc.kill()))])
check(run.status == -signal.SIGKILL, "SIGKILL while writing the Tiny Tafel: status %d" % run.status, run)
earlier_kept(path, "SIGKILL while writing the Tiny Tafel", "MANY.TT", old)

print("whole outputs: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
