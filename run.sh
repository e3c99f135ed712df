#!/usr/bin/env bash
# Installs what is missing, builds the Release configuration and starts trazel in the workspace
# folder (the project root). An argument names the project to open.
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD

./scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAZEL_TESTS=OFF -DTRAZEL_BENCH=OFF
cmake --build build/release --target trazel

mkdir -p workspace
cd workspace
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  exec xvfb-run -a "$top/build/release/trazel" "$@"
fi
exec "$top/build/release/trazel" "$@"
