# Sourced by the install and package tests: checks an installed tree under
# PREFIX (bin/kestro, the manual page, the README and the demo files) by
# running the installed binary: --version, and option 3 on a copy of the
# installed demo folder. Sets `failures`.
check_installed() {
  local prefix=$1 version=$2 work=$3
  for file in bin/kestro share/man/man1/kestro.1.gz share/doc/kestro/README.md \
              share/doc/kestro/copyright share/doc/kestro/changelog.gz \
              share/doc/kestro/demo/DEMO.GED share/doc/kestro/demo/DEMO2.GED \
              share/doc/kestro/demo/KESTRO.CFN; do
    [[ -f $prefix/$file ]] || fail "$file not installed"
  done
  [[ -x $prefix/bin/kestro ]] || { fail "bin/kestro is not executable"; return; }
  [[ $("$prefix/bin/kestro" --version) == "kestro $version" ]] ||
    fail "--version: $("$prefix/bin/kestro" --version 2>&1)"

  # The demo's configuration names C: for both folders: Y confirms them.
  cp -r "$prefix/share/doc/kestro/demo" "$work/demo"
  printf '\r3YDEMO\r1' | "$prefix/bin/kestro" "$work/demo" >"$work/frames" 2>"$work/err"
  local status=$?
  [[ $status == 0 ]] || fail "demo session: status $status: $(cat "$work/err")"
  grep -q 'NAMES CONVERTED' "$work/frames" || fail "demo session: no count shown"
  grep -aq '^1 NAME [A-Z]* /[A-Z]*/' "$work/demo/MDEMO.GED" 2>/dev/null ||
    fail "demo session: no MDEMO.GED with names in capitals"
}
