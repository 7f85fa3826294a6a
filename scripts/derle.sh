#!/usr/bin/env bash
# Configures and builds into a folder:
#   derle.sh [folder] [-Dcmake=options ...] [targets ...]
# Without targets it builds everything.
set -euo pipefail
kok="$(cd "$(dirname "$0")/.." && pwd)"
dizin="${1:-$kok/build}"
shift || true
ayarlar=()
hedefler=()
for a in "$@"; do
  case "$a" in
    -D*) ayarlar+=("$a") ;;
    *) hedefler+=(--target "$a") ;;
  esac
done
cmake -S "$kok" -B "$dizin" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${ayarlar[@]}" >/dev/null
cmake --build "$dizin" "${hedefler[@]}"
