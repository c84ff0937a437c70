#!/usr/bin/env bash
# Installs what is missing, builds KESTRO and starts it in a fresh copy of
# the demo folder under build/, so the tree stays clean.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target kestro
rm -rf build/demo
cp -r demo build/demo
cd build/demo
exec ../kestro
