#!/usr/bin/env bash
# A line of 256 MiB costs no memory to speak of: option 4 on a file with such
# a line in its header and such a name line, and option 3 on the header line
# and, for each choice, on such a name line and such a place line, which it
# changes, each end normally with a peak resident size under 64 MiB, run
# under a data limit of 256 MiB that holding the line (as a whole, or three
# times over) would break.
# Usage: bounded_memory_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: bounded_memory_test.sh path/to/kestro}")
# AddressSanitizer reserves terabytes of address space for its shadow and
# keeps freed memory in quarantine: neither a data limit nor a peak size
# means anything under it.
if [ "${KESTRO_SANITIZED:-0}" = 1 ]; then
  echo "SKIP: memory bounds are not measurable under AddressSanitizer"
  exit 0
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/kestro-e2e-memory.XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$kestro" "$here" "$work" <<'PY'
import os, sys
kestro, here, work = sys.argv[1:4]
sys.path.insert(0, here)
from kestro_driver import Checks, drive

check = Checks()
LONG = 256 << 20
# kestro under the data limit; its peak resident size (KiB) goes to a file.
wrapper = os.path.join(work, "limited.py")
open(wrapper, "w").write("""import os, resource, sys
pid = os.fork()
if pid == 0:
    resource.setrlimit(resource.RLIMIT_DATA, (256 << 20, 256 << 20))
    os.execv(%r, [%r])
_, status, usage = os.wait4(pid, 0)
open(%r, "w").write(str(usage.ru_maxrss))
sys.exit(os.waitstatus_to_exitcode(status) & 0xFF)
""" % (kestro, kestro, os.path.join(work, "peak")))
launcher = os.path.join(work, "kestro")
open(launcher, "w").write("#!/bin/sh\nexec %s %s\n" % (sys.executable, wrapper))
os.chmod(launcher, 0o755)

def write(path, parts):
    with open(path, "wb") as f:
        for part in parts:
            if isinstance(part, int):
                for _ in range(part >> 20):
                    f.write(b"x" * (1 << 20))
            else:
                f.write(part)

head = os.path.join(work, "HEAD")
os.makedirs(head)
write(os.path.join(head, "X.GED"), [b"0 HEAD\r\n1 NOTE ", LONG,
      b"\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 NAME Ann Lee\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n0 TRLR\r\n"])
name = os.path.join(work, "NAME")
os.makedirs(name)
write(os.path.join(name, "X.GED"), [b"0 HEAD\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 NAME Ann Lee\r\n",
      b"0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n1 BIRT\r\n2 DATE 1850\r\n",
      b"0 @I2@ INDI\r\n1 NAME ann /", LONG, b"/\r\n1 BIRT\r\n2 DATE 1900\r\n2 PLAC ", LONG,
      b"\r\n0 TRLR\r\n"])

copy = os.path.join(work, "COPY")
os.makedirs(copy)
write(os.path.join(copy, "X.GED"), [b"0 HEAD\r\n0 @I1@ INDI\r\n1 NAME ann /", LONG,
      b"/ jr\r\n1 BIRT\r\n2 PLAC Town,", LONG, b",Ohio\r\n0 TRLR\r\n"])
name_at = len(b"0 HEAD\r\n0 @I1@ INDI\r\n")
# What each choice makes of the start of the name and the end of the copy.
changed = {"1": (b"1 NAME ANN /XXX", b",Ohio\r\n0 TRLR\r\n"),
           "2": (b"1 NAME Ann /Xxx", b",Ohio\r\n0 TRLR\r\n"),
           "3": (b"1 NAME ann /xxx", b",OH\r\n0 TRLR\r\n")}

for what, path, option, choice in (("a header line, option 4", head, "4", "1"),
                                   ("a name and a place line, option 4", name, "4", "1"),
                                   ("a header line, option 3", head, "3", "1"),
                                   ("a name and a place line, option 3 choice 1", copy, "3", "1"),
                                   ("a name and a place line, option 3 choice 2", copy, "3", "2"),
                                   ("a name and a place line, option 3 choice 3", copy, "3", "3")):
    record = lambda text: text.encode().ljust(72, b" ")
    open(os.path.join(path, "KESTRO.CFN"), "wb").write(record("C:") + record("C:") + record("14,0,1"))
    run = drive(launcher, "X", option=option, choice=choice, cwd=path)
    peak = int(open(os.path.join(work, "peak")).read()) / 1024
    print("%s: exit status %d, peak %.1f MiB" % (what, run.status, peak))
    check(run.status == 0, what + ": exit status %d" % run.status, run)
    check(peak < 64, what + ": peak %.1f MiB" % peak)
    if path == copy and run.status == 0:
        with open(os.path.join(path, "MX.GED"), "rb") as f:
            f.seek(name_at)
            start = f.read(15)
            f.seek(-15, os.SEEK_END)
            end = f.read()
        check((start, end[-len(changed[choice][1]):]) == changed[choice],
              what + ": the copy holds %r ... %r" % (start, end))
    for output in ("X.TT", "MX.GED"):
        if os.path.exists(os.path.join(path, output)):
            os.remove(os.path.join(path, output))

print("bounded memory: %d failure(s)" % check.failures)
sys.exit(1 if check.failures else 0)
PY
