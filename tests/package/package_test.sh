#!/usr/bin/env bash
# The Debian package made by CPack: its name, its control fields (Depends
# from dpkg-shlibdeps), its contents, lintian's verdict (no error, no
# warning), and the KESTRO extracted from it run. Nothing is installed into
# the machine.
#
#   bash tests/package/package_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=${1:?usage: package_test.sh SOURCE_DIR BUILD_DIR}
build_dir=${2:?usage: package_test.sh SOURCE_DIR BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$source_dir/tests/package/installed_kestro.sh"
version=$(sed -n 's/^project(kestro VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")

(cd "$build_dir" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { fail "cpack: $(cat "$work/cpack.log")"; exit 1; }
deb=$work/out/kestro_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { fail "no $(basename "$deb"): $(ls "$work/out")"; exit 1; }

info=$(dpkg-deb --info "$deb")
for field in "Package: kestro" "Version: $version" "Depends: .*libncursesw" "Depends: .*liblmdb" \
             "Depends: .*libicu" "Maintainer: " "Description: "; do
  grep -q "^ $field" <<<"$info" || fail "control lacks '$field'"
done
contents=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/kestro ./usr/share/man/man1/kestro.1.gz ./usr/share/doc/kestro/README.md \
            ./usr/share/doc/kestro/copyright ./usr/share/doc/kestro/changelog.gz \
            ./usr/share/doc/kestro/demo/DEMO.GED; do
  grep -q " $file\$" <<<"$contents" || fail "package lacks $file"
done

if command -v lintian >/dev/null; then
  # Errors and warnings only; lintian's note about running as root is no tag.
  remarks=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges')
  [[ -z $remarks ]] || fail "lintian: $remarks"
else
  echo "SKIP: lintian is not installed; the package is not checked against Debian policy"
fi

dpkg-deb -x "$deb" "$work/root"
zcat "$work/root/usr/share/doc/kestro/changelog.gz" | head -1 | grep -q "^kestro ($version) " ||
  fail "changelog: the newest entry is not version $version"
check_installed "$work/root/usr" "$version" "$work"

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "package: all passed"
