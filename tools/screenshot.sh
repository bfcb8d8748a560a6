#!/usr/bin/env bash
# Draws the window as it opens on a first start into docs/screenshot.png, on the offscreen
# platform (no display needed). Uses the build in build/screenshot, configuring it when missing.
#   tools/screenshot.sh [OUTPUT.png [PAGE]]   PAGE 1, 2 or 3 shows that navigation page
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/screenshot.png}
build=build/screenshot
if [[ ! -f $build/build.ninja ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAROUSEL_BUILD_BENCH=OFF
fi
cmake --build "$build" --target carousel_screenshot
mkdir -p "$(dirname "$output")"
QT_QPA_PLATFORM=offscreen "$build/tests/app/carousel_screenshot" "$output" "${@:2}"
echo "screenshot: $output"
