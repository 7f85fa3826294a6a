#!/usr/bin/env bash
# Configures and builds into a folder: derle.sh [folder] [extra cmake arguments]
set -euo pipefail
kok="$(cd "$(dirname "$0")/.." && pwd)"
dizin="${1:-$kok/build}"
shift || true
cmake -S "$kok" -B "$dizin" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dizin"
