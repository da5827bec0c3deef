#!/usr/bin/env bash
# Installs what is missing, builds the suite, installs it into its program
# folder ($KEB32_HOME, default ~/KEB32) and starts the program menu.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${KEB32_BUILD_DIR:-build-release}
home=${KEB32_HOME:-$HOME/KEB32}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEB32_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
cmake --install "$build" --prefix "$home"
echo "Program folder: $home"
# The program menu gets a button for every program of the suite installed
# and not on one of its buttons yet (the user's own buttons stay).
bash menu/menu_buttons.sh "$home"
if [ -x "$home/KEB32tavo" ]; then
  cd "$home"
  exec ./KEB32tavo
else
  echo "Prepared:"; (cd "$home" && find . -maxdepth 2 | sort)
fi
