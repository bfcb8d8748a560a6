#!/usr/bin/env bash
# Shows the generated handles module of all six styles in headless Chromium, over a light and
# a dark slide picture, and saves the view as docs/handle_styles.png. The page places the
# strips as the shop's page does; the second of four slides is the current one. Installs
# Debian's chromium when it is missing (the build and the tests do not need it). Uses the
# build in build/screenshot, configuring it when missing.
#   tools/handle_styles_screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/handle_styles.png}
build=build/screenshot

if ! command -v chromium >/dev/null; then
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y chromium
fi

if [[ ! -f $build/build.ninja ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAROUSEL_BUILD_BENCH=OFF
fi
cmake --build "$build" --target handle_styles_page

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two slide pictures at the slide size of the page: the bottom edge, where the markers sit,
# near white in one and near black in the other.
cat >"$work/light.svg" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="550" height="60">
  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#bcd9f2"/><stop offset="1" stop-color="#f4f9fd"/>
  </linearGradient></defs>
  <rect width="550" height="60" fill="url(#sky)"/>
  <circle cx="455" cy="17" r="10" fill="#fff6d0"/>
  <path d="M0 40 C110 28 200 46 300 36 S470 30 550 39 V60 H0 Z" fill="#f3ecdf"/>
  <path d="M0 50 C150 44 330 54 550 47 V60 H0 Z" fill="#fdfbf7"/>
</svg>
EOF
cat >"$work/dark.svg" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="550" height="60">
  <defs><linearGradient id="night" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#23345a"/><stop offset="1" stop-color="#0b1222"/>
  </linearGradient></defs>
  <rect width="550" height="60" fill="url(#night)"/>
  <g fill="#dfe8ff"><circle cx="60" cy="9" r="0.8"/><circle cx="170" cy="16" r="0.7"/>
    <circle cx="250" cy="7" r="0.9"/><circle cx="395" cy="12" r="0.7"/>
    <circle cx="505" cy="6" r="0.8"/></g>
  <circle cx="100" cy="16" r="7" fill="#e9eef8"/>
  <path d="M0 38 C120 26 230 44 330 34 S480 28 550 37 V60 H0 Z" fill="#141c2c"/>
  <path d="M0 49 C160 43 340 53 550 46 V60 H0 Z" fill="#06080d"/>
</svg>
EOF

"$build/tests/generator/handle_styles_page" "$work/page.html" light.svg dark.svg
mkdir -p "$(dirname "$output")"
target=$(realpath "$output")
rm -f "$target"
# Chromium complains about the missing session bus; its log is shown only when it fails.
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --force-device-scale-factor=1 --hide-scrollbars \
    --window-size=1200,484 --screenshot="$target" "file://$work/page.html" \
    2>"$work/chromium.log" || true
if [[ ! -s $target ]]; then
    cat "$work/chromium.log" >&2
    echo "handle_styles_screenshot: chromium wrote no screenshot" >&2
    exit 1
fi
echo "screenshot: $output"
