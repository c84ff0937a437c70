#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, and the installed KESTRO run.
#
#   bash tests/package/install_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=${1:?usage: install_test.sh SOURCE_DIR BUILD_DIR}
build_dir=${2:?usage: install_test.sh SOURCE_DIR BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$source_dir/tests/package/installed_kestro.sh"
version=$(sed -n 's/^project(kestro VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")

cmake --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"
check_installed "$work/prefix" "$version" "$work"

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "install: all passed"
