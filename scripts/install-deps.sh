#!/usr/bin/env bash
# Installs the Debian packages KESTRO needs to build, test and run, skipping
# those already present. Uses sudo when not run as root.
set -euo pipefail

packages=(build-essential cmake pkg-config libncurses-dev liblmdb-dev libicu-dev libzip-dev
          libgtest-dev libgmock-dev libbenchmark-dev tmux clang libclang-rt-dev
          cups-client groff-base dpkg-dev file lintian)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
