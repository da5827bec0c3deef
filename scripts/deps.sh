#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, test and run.
# Only missing packages are installed; apt-get update runs first when any is.
set -euo pipefail
packages=(
  cmake ninja-build g++ ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-translations-l10n fonts-noto-cjk libjpeg62-turbo-dev
  libswe-dev swe-basic-data liberfa-dev
  python3 python3-fonttools
  xvfb xdotool x11-apps imagemagick openbox
  ghostscript  # the printing tests look at the printed PDF pages
)
# "bash scripts/deps.sh fuzz": also clang and its libFuzzer, for the fuzz
# targets of the file readers (see the README).
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
