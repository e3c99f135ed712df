#!/usr/bin/env bash
# Installs what is missing, builds the Release configuration and starts trazel in the workspace
# folder (the project root). Without an argument it opens the example project "Example", which it
# writes first when it is missing; an argument names the project to open instead.
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD

./scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAZEL_TESTS=OFF -DTRAZEL_BENCH=OFF
cmake --build build/release --target trazel trazel-example

mkdir -p workspace
if [ $# -eq 0 ]; then
  if [ ! -f workspace/Example.sgy ] || [ ! -f workspace/Project/Example.trz ]; then
    build/release/trazel-example workspace
  fi
  set -- Example
fi

cd workspace
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  exec xvfb-run -a "$top/build/release/trazel" "$@"
fi
exec "$top/build/release/trazel" "$@"
