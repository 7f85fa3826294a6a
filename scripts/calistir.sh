#!/usr/bin/env bash
# Sets up, builds the program, its engine and the local fake service, starts
# the service and opens the program against it. The service keeps its sessions
# and data in the build folder, so the next start opens signed in; it stops
# when the program closes.
set -euo pipefail
kok="$(cd "$(dirname "$0")/.." && pwd)"
bash "$kok/scripts/kur.sh"
# Fully optimised, also where the test run built this folder lighter.
bash "$kok/scripts/derle.sh" "$kok/build" -DKAVROLA_HAFIF_DERLEME=OFF kavrola sahte_sunucu

# Without a desktop session the secure store lives in a private one, whose
# keyring is unlocked without a password and kept in the home folder.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${KAVROLA_OZEL_OTURUM:-}" ]; then
  export KAVROLA_OZEL_OTURUM=1
  exec dbus-run-session -- bash -c '
    eval "$(printf "\n" | gnome-keyring-daemon --unlock --components=secrets)"
    export GNOME_KEYRING_CONTROL
    exec bash "$0"' "$kok/scripts/calistir.sh"
fi

port="${KAVROLA_SAHTE_PORT:-8787}"
cikti="$kok/build/sahte_sunucu.log"
# KAVROLA_BUYUK_OKUL=1 serves a generated school of real size instead of the
# small fixture school.
okul=()
if [ "${KAVROLA_BUYUK_OKUL:-}" = 1 ]; then
  okul=(--buyuk-okul)
fi
"$kok/build/tests/sahte_sunucu/sahte_sunucu" --port "$port" --durum "$kok/build/sahte_sunucu_durumu.json" "${okul[@]}" >"$cikti" 2>&1 &
sunucu=$!
trap 'kill $sunucu 2>/dev/null || true; wait $sunucu 2>/dev/null || true' EXIT INT TERM

# Wait for the service to listen; a port already taken stops the run here.
for _ in $(seq 50); do
  grep -q "dinliyor" "$cikti" 2>/dev/null && break
  if ! kill -0 $sunucu 2>/dev/null; then
    cat "$cikti" >&2
    echo "Yerel hizmet başlatılamadı (port $port kullanımda olabilir; KAVROLA_SAHTE_PORT ile başka bir port seçin)." >&2
    exit 1
  fi
  sleep 0.1
done
cat "$cikti"

export KAVROLA_SUNUCU="http://127.0.0.1:$port/;http://localhost:$port/"
# The e-MESEM window opens the service's imitation of the attendance page.
export KAVROLA_EMESEM="http://127.0.0.1:$port/"
"$kok/build/kavrola"
