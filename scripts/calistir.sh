#!/usr/bin/env bash
# Sets up, builds, starts the local fake service and opens the program against it.
set -euo pipefail
kok="$(cd "$(dirname "$0")/.." && pwd)"
bash "$kok/scripts/kur.sh"
bash "$kok/scripts/derle.sh" "$kok/build"

port="${KAVROLA_SAHTE_PORT:-8787}"
"$kok/build/tests/sahte_sunucu/sahte_sunucu" --port "$port" &
sunucu=$!
trap 'kill $sunucu 2>/dev/null || true' EXIT
sleep 0.5

export KAVROLA_SUNUCU="http://127.0.0.1:$port/;http://localhost:$port/"
"$kok/build/kavrola"
