#!/usr/bin/env bash
# Installs the Debian packages the build needs (and any named), only when some are missing.
set -euo pipefail
# locales: the comma-decimal locale the number tests generate comes from its locale sources.
pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libsqlite3-dev
      libgtest-dev libgmock-dev libbenchmark-dev libasound2-dev qt6-translations-l10n locales "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing and this user cannot install them (not root, no sudo):" >&2
      echo "  ${missing[*]}" >&2
      echo "Install them as root, for example:  su -c 'apt-get install ${missing[*]}'" >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
