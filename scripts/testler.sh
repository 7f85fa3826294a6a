#!/usr/bin/env bash
# Sets up if needed, builds and runs every test, the widget-free libraries'
# tests also against their copies instrumented with AddressSanitizer and
# UndefinedBehaviorSanitizer (label `denetimli`).
set -euo pipefail
kok="$(cd "$(dirname "$0")/.." && pwd)"
bash "$kok/scripts/kur.sh"

is=$(nproc)
# The benchmarks are only compiled, as a check that they still build; no
# line tables but in the instrumented copies, and less optimisation.
bash "$kok/scripts/derle.sh" "$kok/build" -DKAVROLA_OLCUMLER=denetim -DKAVROLA_SANITIZE=ON -DKAVROLA_SATIR_BILGISI=OFF \
  -DKAVROLA_HAFIF_DERLEME=ON

# The secure-store tests talk to a real Secret Service: a private D-Bus
# session with an unlocked keyring, gone when the tests end.
export KAVROLA_KOK="$kok" KAVROLA_IS="$is"
dbus-run-session -- bash -c '
  set -euo pipefail
  eval "$(printf "\n" | gnome-keyring-daemon --unlock --components=secrets)"
  export GNOME_KEYRING_CONTROL
  cd "$KAVROLA_KOK/build"
  # Two slots a core: a test of the screens takes one, a widget-free test
  # both (see cmake/kavrola.cmake).
  ctest --output-on-failure -j "$((2 * KAVROLA_IS))"
'

# The Windows host: cross-built, its tests under wine.
bash "$kok/scripts/windows_testleri.sh"
