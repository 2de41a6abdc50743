#!/usr/bin/env bash
# Builds the program optimised and makes its Debian package (installs the Debian packages it
# needs first), then checks that the package depends on the package of every shared library
# the program loads.
#   scripts/package.sh [build folder]
# Without a folder it builds build/release as ./run.sh does; a folder already configured keeps
# its options (CI packages its Release tree of the tests and benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
# cpack finds the libraries' packages with dpkg-shlibdeps (dpkg-dev), which needs `file`.
scripts/deps.sh file dpkg-dev
build="${1:-build/release}"
if [ $# -eq 0 ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHV_BUILD_TESTS=OFF >/dev/null
elif [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target hv4100
rm -f "$build"/hv4100_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/hv4100_*.deb)"

# Every library the program names (its NEEDED entries) comes from a Debian package that the
# package's Depends names: otherwise the installed program would not start.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "$deb"
echo "Depends: $depends"
# The package names alone, one a line, compared as fixed strings (libstdc++6 is no pattern).
depended="$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')"
program="$build/src/app/hv4100"
missing=()
# The loader's cache is read once and whole: a reader that stops early would break the pipe, and
# under pipefail a lookup that finds nothing must not end the script either.
cache="$(ldconfig -p)"
while read -r lib; do
  path="$(awk -v l="$lib" '$1 == l && /x86-64|64bit|AArch64/ { print $NF; exit }' <<<"$cache")"
  [ -n "$path" ] || path="$(awk -v l="$lib" '$1 == l { print $NF; exit }' <<<"$cache")"
  [ -n "$path" ] || { missing+=("$lib (not found on this machine)"); continue; }
  # dpkg knows a file by the name its package gave it: the link, its target, or the target
  # without the /usr that merged folders add.
  real="$(readlink -f "$path")"
  owner=""
  for name in "$path" "$real" "${real#/usr}"; do
    owner="$(dpkg -S "$name" 2>/dev/null | sed -n '1s/:.*//p')" || owner=""
    [ -z "$owner" ] || break
  done
  [ -n "$owner" ] || { missing+=("$lib (no package owns $path)"); continue; }
  grep -qxF "$owner" <<<"$depended" || missing+=("$lib ($owner)")
done < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if ((${#missing[@]})); then
  echo "The package does not depend on the packages of these libraries the program needs:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
