#!/usr/bin/env bash
# Faults met by the real program, each showing that nothing is lost:
#  - a real full disk (a small tmpfs) while the Tiny Tafel, the option-3 copy,
#    the surname store or KESTRO.CFN is written: error 61, exit 1, the GEDCOM file and an
#    existing KESTRO.CFN untouched (skipped where tmpfs cannot be mounted);
#  - a read-only mount (70), a folder without write permission and an
#    unreadable GEDCOM file for an unprivileged user (75), a missing output
#    folder (76);
#  - SIGKILL in the middle of a scan and at the review: the next option 4 on
#    the same folder gives the very Tiny Tafel a clean run gives;
#  - a damaged TEMP.DBI or TEMP.DBD left in the output folder: a fresh store
#    or a clean error screen, never a crash.
# Usage: faults_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: faults_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
source_dir=${KESTRO_SOURCE_DIR:-$here/../..}
work=$(mktemp -d /tmp/kestro-e2e-faults.XXXXXX)
chmod 755 "$work"
cleanup() {
  # Mounts first, deepest first, then the folder.
  for point in $(grep -o " $work[^ ]*" /proc/mounts | sort -r); do umount "$point" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

python3 - "$kestro" "$here" "$source_dir" "$work" <<'PY'
import os, random, shutil, signal, subprocess, sys, threading, time
kestro, here, source_dir, work = sys.argv[1:5]
sys.path.insert(0, here)
from kestro_driver import Checks, drive

demo = os.path.join(source_dir, "demo", "DEMO.GED")
demo_bytes = open(demo, "rb").read()
check = Checks()

def no_crash(run, what):
    check(run.status in (0, 1) and "Sanitizer" not in run.stderr
          and "runtime error" not in run.stderr, what + ": crash or report", run)

def reported(run, code):
    return any("RUN-TIME ERROR" in f and "Error code is  %d\n" % code in f + "\n"
               for f in run.frames)

def config(gedcom, output):
    record = lambda text: text.encode().ljust(72, b" ")
    return record(gedcom) + record(output) + record("14,0,1")

def folder(name, cfg=config("C:", "C:")):
    path = os.path.join(work, name)
    os.makedirs(path)
    shutil.copy(demo, path)
    if cfg is not None:
        open(os.path.join(path, "KESTRO.CFN"), "wb").write(cfg)
    return path

def mount_tmpfs(path, size):
    os.makedirs(path, exist_ok=True)
    return subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%s" % size, "tmpfs", path],
                          stderr=subprocess.DEVNULL).returncode == 0

def fill(path):
    # Writes until the disk is full.
    fd = os.open(os.path.join(path, "FILLER"), os.O_WRONLY | os.O_CREAT | os.O_APPEND)
    try:
        while os.write(fd, b"\0" * 4096) > 0:
            pass
    except OSError:
        pass
    os.close(fd)
    return None

def unchanged(path, cfg=True):
    ok = open(os.path.join(path, "DEMO.GED"), "rb").read() == demo_bytes
    if cfg:
        ok = ok and open(os.path.join(path, "KESTRO.CFN"), "rb").read() == config("C:", "C:\\OUT\\")
    return ok

def tafel_lines(path):
    # The Tiny Tafel but for its date line.
    return [l for l in open(path, "rb").read().split(b"\r\n") if not l.startswith(b"W ")]

# A clean run: the Tiny Tafel every later run on DEMO.GED must give.
clean = folder("clean")
run = drive(kestro, "DEMO", cwd=clean)
check(run.status == 0, "clean run", run)
clean_tafel = tafel_lines(os.path.join(clean, "DEMO.TT"))

# 100,000 surnames: a store of some 14 MB.
from kestro_driver import gedcom, distinct_surnames
many = os.path.join(work, "MANY.GED")
open(many, "wb").write(
    gedcom((b"Ann /%s/" % name, b"1850", b"Boston") for name in distinct_surnames(100000)))

# ---- 1. A real full disk ----
last_question = "for which an Interest level is indicated"
probe = os.path.join(work, "probe")
if mount_tmpfs(probe, "64k"):
    subprocess.run(["umount", probe])
    for what, option, hook in (("Tiny Tafel", "4", last_question),
                               ("option-3 copy", "3", "SELECT 1 2 3 or 0")):
        path = folder("full-" + option, config("C:", "C:\\OUT\\"))
        out = os.path.join(path, "OUT")
        mount_tmpfs(out, "256k")
        run = drive(kestro, "DEMO", option=option, cwd=path,
                    hooks=[(hook, lambda proc, out=out: fill(out))])
        check(run.status == 1 and reported(run, 61), what + " on a full disk: not error 61", run)
        check(unchanged(path), what + " on a full disk: input or configuration changed")
        check(not os.path.exists(os.path.join(out, "TEMP.DBI")) and
              not os.path.exists(os.path.join(out, "TEMP.DBD")),
              what + " on a full disk: scratch files left")
        no_crash(run, what + " on a full disk")
    # A Tiny Tafel of some 5 MB appended to an existing one on a disk that
    # has 8 KB left: guards against a half-written Tiny Tafel staying
    # appended to the old one after error 61.
    path = folder("full-append", config("C:", "C:\\OUT\\"))
    shutil.copy(many, path)
    out = os.path.join(path, "OUT")
    mount_tmpfs(out, "64m")
    old = b"N Old Tafel\r\nZ 1 MANY\r\nA000 1800 1900 AARON\r\nW 1 Jan 1990\r\n \r\n"
    open(os.path.join(out, "MANY.TT"), "wb").write(old)
    def leave_8k(proc, out=out):
        fill(out)
        filler = os.path.join(out, "FILLER")
        os.truncate(filler, os.path.getsize(filler) - 8192)
    run = drive(kestro, "MANY", cwd=path, max_frames=4000, hooks=[(last_question, leave_8k)])
    check(run.status == 1 and reported(run, 61), "appending on a full disk: not error 61", run)
    check(open(os.path.join(out, "MANY.TT"), "rb").read() == old,
          "appending on a full disk: the old Tiny Tafel changed (%d bytes)"
          % os.path.getsize(os.path.join(out, "MANY.TT")))
    no_crash(run, "appending on a full disk")
    # The surname store fills the disk during the scan.
    path = folder("full-store", config("C:", "C:\\OUT\\"))
    shutil.copy(many, path)
    out = os.path.join(path, "OUT")
    mount_tmpfs(out, "4m")
    run = drive(kestro, "MANY", cwd=path, max_frames=4000)
    check(run.status == 1 and reported(run, 61), "store on a full disk: not error 61", run)
    check(os.listdir(out) == [], "store on a full disk: files left: %r" % os.listdir(out))
    no_crash(run, "store on a full disk")
    # KESTRO.CFN on a full start folder: the questions, then 61.
    path = os.path.join(work, "full-cfn")
    mount_tmpfs(path, "256k")
    shutil.copy(demo, path)
    fill(path)
    run = drive(kestro, "DEMO", cwd=path)
    check(run.status == 1 and reported(run, 61), "KESTRO.CFN on a full disk: not error 61", run)
    check(open(os.path.join(path, "DEMO.GED"), "rb").read() == demo_bytes,
          "KESTRO.CFN on a full disk: input changed")
    no_crash(run, "KESTRO.CFN on a full disk")

    # A read-only mount of the output folder: 70 (write protected).
    path = folder("readonly", config("C:", "C:\\OUT\\"))
    out = os.path.join(path, "OUT")
    os.makedirs(out)
    if subprocess.run(["mount", "--bind", "-o", "ro", out, out]).returncode == 0:
        run = drive(kestro, "DEMO", cwd=path)
        check(run.status == 1 and reported(run, 70), "read-only output folder: not error 70", run)
        check(unchanged(path), "read-only output folder: input or configuration changed")
        run = drive(kestro, "DEMO", option="3", cwd=path)
        check(run.status == 1 and reported(run, 70), "read-only copy folder: not error 70", run)
        check(unchanged(path), "read-only copy folder: input or configuration changed")
else:
    print("SKIP: tmpfs cannot be mounted here; the fault seam tests in shell_tests cover disk full")

# ---- 2. No permission (an unprivileged user; root passes permission bits) ----
def as_nobody():
    os.setgroups([])
    os.setgid(65534)
    os.setuid(65534)

if os.geteuid() == 0:
    for what, option, lock in (("output folder without write permission", "4", "OUT"),
                               ("copy folder without write permission", "3", "OUT"),
                               ("unreadable GEDCOM file", "4", "DEMO.GED"),
                               ("unreadable GEDCOM file for option 3", "3", "DEMO.GED")):
        path = folder("perm-%s-%s" % (option, lock.replace(".", "")), config("C:", "C:\\OUT\\"))
        os.makedirs(os.path.join(path, "OUT"))
        subprocess.run(["chown", "-R", "65534:65534", path])
        os.chmod(os.path.join(path, lock), 0o555 if lock == "OUT" else 0)
        proc_env = dict(os.environ)
        run = drive(kestro, "DEMO", option=option, cwd=path, preexec=as_nobody)
        check(run.status == 1 and reported(run, 75), what + ": not error 75", run)
        check(unchanged(path), what + ": input or configuration changed")
else:
    print("SKIP: permission faults need root to switch to an unprivileged user")

# A missing output folder: 76.
path = folder("missing", config("C:", "C:\\NOPE\\"))
run = drive(kestro, "DEMO", cwd=path)
check(run.status == 1 and reported(run, 76), "missing output folder: not error 76", run)
run = drive(kestro, "DEMO", option="3", cwd=path)
check(run.status == 1 and reported(run, 76), "missing copy folder: not error 76", run)
check(open(os.path.join(path, "DEMO.GED"), "rb").read() == demo_bytes, "missing folder: input changed")

# ---- 3. SIGKILL, then option 4 again on the same folder ----
big = os.path.join(work, "BIG.GED")
subprocess.run([sys.executable, os.path.join(source_dir, "bench", "make_gedcom.py"),
                "--size-mb", "20", "--output", big], check=True,
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def kill_when_store_exists(path):
    def action(proc):
        def watch():
            while proc.poll() is None:
                if os.path.exists(os.path.join(path, "TEMP.DBI")):
                    proc.kill()
                    return
                time.sleep(0.001)
        threading.Thread(target=watch, daemon=True).start()
    return action

# The kill at the review comes after a scan of 100,000 surnames (MANY.GED):
# the index has committed most of their keys, the data file holds part of
# its records.
review = "Enter the name(s) you want to delete"
left = {}
for moment, text, source in (("in the middle of a scan", "OPTIONAL File Format", big),
                             ("at the review", review, many)):
    path = folder("kill-" + moment.split()[-1])
    shutil.copy(source, path)
    if moment == "at the review":
        hook = lambda proc: (proc.kill(), "stop")[1]
    else:
        hook = kill_when_store_exists(path)
    name = os.path.basename(source)[:-4]
    run = drive(kestro, name, cwd=path, hooks=[(text, hook)])
    check(run.status == -signal.SIGKILL, "SIGKILL %s: status %d" % (moment, run.status), run)
    check(os.path.exists(os.path.join(path, "TEMP.DBI")), "SIGKILL %s: no scratch files" % moment)
    if os.path.exists(os.path.join(path, "TEMP.DBI")):
        left[moment] = (open(os.path.join(path, "TEMP.DBI"), "rb").read(),
                        open(os.path.join(path, "TEMP.DBD"), "rb").read())
        print("SIGKILL %s: left TEMP.DBI of %d bytes, TEMP.DBD of %d bytes"
              % (moment, len(left[moment][0]), len(left[moment][1])))
    run = drive(kestro, "DEMO", cwd=path)
    check(run.status == 0, "option 4 after SIGKILL %s" % moment, run)
    got = tafel_lines(os.path.join(path, "DEMO.TT"))
    check(got == clean_tafel, "option 4 after SIGKILL %s: Tiny Tafel holds other surnames (%d lines, %d expected)"
          % (moment, len(got), len(clean_tafel)))
    check(not os.path.exists(os.path.join(path, "TEMP.DBI")), "SIGKILL %s: scratch files stay" % moment)

# ---- 4. Damaged scratch files left in the output folder ----
# The pair the kill at the review left, damaged in each way.
dbi, dbd = left.get("at the review", (b"\0" * 16384, b"\0" * 145))
rng = random.Random(8)
noise = rng.randbytes
damages = {
    "index of random bytes": (noise(len(dbi)), dbd),
    "data of random bytes": (dbi, noise(len(dbd))),
    "both of random bytes": (noise(8192), noise(145 * 20)),
    "index cut in half": (dbi[: len(dbi) // 2], dbd),
    "index cut to 100 bytes": (dbi[:100], dbd),
    "data cut to 100 bytes": (dbi, dbd[:100]),
    "data cut mid-record": (dbi, dbd[: len(dbd) - 70]),
    "both empty": (b"", b""),
    "index alone": (dbi, None),
    "data alone": (None, dbd),
}
for what, (index, data) in damages.items():
    path = folder("damaged-" + what.replace(" ", "-"))
    if index is not None:
        open(os.path.join(path, "TEMP.DBI"), "wb").write(index)
    if data is not None:
        open(os.path.join(path, "TEMP.DBD"), "wb").write(data)
    run = drive(kestro, "DEMO", cwd=path)
    print("damaged scratch files (%s): exit %d" % (what, run.status))
    no_crash(run, "damaged scratch files (%s)" % what)
    if run.status == 0:
        check(tafel_lines(os.path.join(path, "DEMO.TT")) == clean_tafel,
              "damaged scratch files (%s): Tiny Tafel holds other surnames" % what)
    else:
        check(any("RUN-TIME ERROR" in f for f in run.frames),
              "damaged scratch files (%s): ended without the error screen" % what, run)
    check(open(os.path.join(path, "DEMO.GED"), "rb").read() == demo_bytes,
          "damaged scratch files (%s): input changed" % what)

# A folder where a scratch file belongs cannot be replaced: a clean error.
for scratch in ("TEMP.DBI", "TEMP.DBD"):
    path = folder("folder-" + scratch)
    os.makedirs(os.path.join(path, scratch))
    run = drive(kestro, "DEMO", cwd=path)
    no_crash(run, "a folder named %s" % scratch)
    check(run.status == 1 and any("RUN-TIME ERROR" in f for f in run.frames),
          "a folder named %s: not the error screen" % scratch, run)

print("faults: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
