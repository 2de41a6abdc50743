#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# into build/fuzz and runs each for a while over its seeds.
#   scripts/fuzz.sh [seconds per harness (default 20)] [harness ...]
# With 0 seconds each harness only runs its seeds and saved inputs once and stops: the
# deterministic check CI makes.
# Inputs that fail are written to build/fuzz/found/; copy one into tests/fuzz/regress/<harness>/
# to make it a regression case that ctest runs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
harnesses=("$@")
((${#harnesses[@]})) || harnesses=(file_open_fuzz ini_fuzz aprs_dat_fuzz data_image_fuzz packed_contact_fuzz number_text_fuzz picture_fuzz sibling_open_fuzz radio_image_fuzz list_import_fuzz)

scripts/fuzz_deps.sh
build=build/fuzz
jobs="${HV_FUZZ_JOBS:-2}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DHV_SANITIZE=ON -DHV_BUILD_FUZZ=ON -DHV_BUILD_APP=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_seeds "${harnesses[@]}"

export HV4100_PROGRAM_DIR="$PWD/resources"
export HV4100_CONFIG_DIR="$PWD/$build/user-config"
mkdir -p "$build/found" "$HV4100_CONFIG_DIR"
for h in "${harnesses[@]}"; do
  name="${h%_fuzz}"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "tests/fuzz/regress/$name" ] && seeds+=("tests/fuzz/regress/$name")
  mkdir -p "$build/seeds/$name"
  "$build/tests/fuzz/fuzz_seeds" "$build/seeds/$name" "$h"
  [ -z "$(ls -A "$build/seeds/$name")" ] || seeds+=("$build/seeds/$name")
  if [ "$seconds" = 0 ]; then limit=(-runs=0); echo "== $h over its seeds"
  else limit=(-max_total_time="$seconds"); echo "== $h for ${seconds}s"; fi
  "$build/tests/fuzz/$h" "${limit[@]}" -timeout=10 -rss_limit_mb=3072 -max_len=1048576 \
    -artifact_prefix="$build/found/$h-" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 12
done
