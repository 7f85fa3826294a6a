#!/usr/bin/env bash
# Cross-builds the Windows host with its stand-in engine and runs its tests
# under wine on a private display: windows_testleri.sh [build folder]
set -euo pipefail
kok="$(cd "$(dirname "$0")/.." && pwd)"
dizin="${1:-$kok/build-windows}"

cmake -S "$kok/windows" -B "$dizin" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$kok/windows/mingw-w64.cmake" >/dev/null
cmake --build "$dizin"

# A wine prefix of the build's own, made once; no Mono or Gecko prompts.
export WINEPREFIX="$dizin/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" KAVROLA_WINDOWS_DIZINI="$dizin"
xvfb-run -a -s "-screen 0 2560x1600x24" bash -c '
  set -euo pipefail
  wineserver=/usr/lib/wine/wineserver
  trap "$wineserver -k 2>/dev/null || true" EXIT
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    /usr/lib/wine/wine64 wineboot --init >"$KAVROLA_WINDOWS_DIZINI/wineboot.log" 2>&1 || true
    $wineserver -w
  fi
  # A prefix made only in part fails later tests in ways that point elsewhere.
  for dosya in cmd.exe conhost.exe; do
    if [ ! -f "$WINEPREFIX/drive_c/windows/system32/$dosya" ]; then
      echo "wine prefix has no $dosya; wineboot said:" >&2
      cat "$KAVROLA_WINDOWS_DIZINI/wineboot.log" >&2 || true
    fi
  done
  cd "$KAVROLA_WINDOWS_DIZINI"
  ctest --output-on-failure
'
