#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# into build/fuzz and runs each over its seeds and saved inputs.
#   scripts/fuzz.sh [seconds per harness (default 20) | ci] [harness ...]
# seconds: mutates for that long; the corpus grows in build/fuzz/corpus/.
# 0: each harness only runs its seeds and saved inputs once and stops.
# ci: what CI runs. Each harness runs its seeds and saved inputs, then a fixed number of mutated
#   inputs from a fixed random seed, into a scratch corpus that starts empty: the same tree
#   always runs the same inputs, so a failure is a fault, never chance. The number is the
#   harness's own line "// CI mutations: N" (sized to about 20 s on one core), else 200.
# Inputs that fail are written to build/fuzz/found/; copy one into tests/fuzz/regress/<name>/ (the
# harness's name without "_fuzz") to make it a regression case that ctest runs.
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
scratch=""
failed=()
trap '[ -z "$scratch" ] || rm -rf "$scratch"' EXIT
for h in "${harnesses[@]}"; do
  name="${h%_fuzz}"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "tests/fuzz/regress/$name" ] && seeds+=("tests/fuzz/regress/$name")
  mkdir -p "$build/seeds/$name"
  "$build/tests/fuzz/fuzz_seeds" "$build/seeds/$name" "$h"
  [ -z "$(ls -A "$build/seeds/$name")" ] || seeds+=("$build/seeds/$name")
  timeout=10
  if [ "$seconds" = 0 ]; then limit=(-runs=0); echo "== $h over its seeds"
  elif [ "$seconds" = ci ]; then
    # The seeds as a list in a fixed order (libFuzzer keeps the order it is given for inputs
    # of one size, and a folder lists its files in no fixed order); the run counts them too.
    list=""
    ((${#seeds[@]} == 0)) || list="$(find "${seeds[@]}" -type f | LC_ALL=C sort)"
    count=$(grep -c . <<<"$list" || true)
    mutations=$(sed -n 's|^// CI mutations: \([0-9][0-9]*\).*|\1|p' "tests/fuzz/$h.cpp" | head -n 1)
    mutations="${mutations:-200}"
    scratch="$(mktemp -d)"
    corpus="$scratch"
    seeds=()
    # A slow machine must not turn an input into a failure: only a hang is one.
    timeout=120
    # Comparisons the fuzzer learns from take in per-process names (scratch folders, temporary
    # files), which would make the mutations differ from run to run: CI leaves them out.
    limit=(-seed=1 -runs=$((count + mutations)) -use_cmp=0 -use_memmem=0)
    [ -z "$list" ] || limit+=(-seed_inputs="$(paste -sd, <<<"$list")")
    echo "== $h over its $count seeds, then $mutations mutated inputs"
  else limit=(-max_total_time="$seconds"); echo "== $h for ${seconds}s"; fi
  # A harness that finds something does not stop the run: the others still run, and the
  # script fails at the end naming every harness that found something.
  status=0
  # A harness's own libFuzzer flags, from its line "// Fuzz flags: ..." (they come last and win).
  read -r -a own <<<"$(sed -n 's|^// Fuzz flags: \(.*\)|\1|p' "tests/fuzz/$h.cpp" | head -n 1)"
  "$build/tests/fuzz/$h" "${limit[@]}" -timeout="$timeout" -rss_limit_mb=3072 -max_len=1048576 \
    -artifact_prefix="$build/found/$h-" -print_final_stats=1 ${own[@]+"${own[@]}"} "$corpus" "${seeds[@]}" \
    >"$build/$h.log" 2>&1 || status=$?
  tail -n 12 "$build/$h.log"
  if ((status != 0)); then
    failed+=("$h")
    echo "== $h failed (exit $status); its whole output is in $build/$h.log"
  fi
  if [ -n "$scratch" ]; then rm -rf "$scratch"; scratch=""; fi
done
if ((${#failed[@]})); then
  echo "Harnesses that found something: ${failed[*]} (inputs in $build/found/)" >&2
  exit 1
fi
