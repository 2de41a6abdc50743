#!/usr/bin/env bash
# Builds the program optimised and starts it.
set -euo pipefail
cd "$(dirname "$0")"
# The Chinese texts need a font with Chinese characters; a desktop without one shows boxes.
scripts/deps.sh fonts-wqy-microhei
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHV_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target hv4100
exec build/release/src/app/hv4100 "$@"
