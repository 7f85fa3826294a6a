#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need.
# Idempotent: when all of them are present it changes nothing.
set -euo pipefail
cd "$(dirname "$0")"

mapfile -t paketler < <(cat paketler/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)

eksik=()
for p in "${paketler[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || eksik+=("$p")
done
[ ${#eksik[@]} -eq 0 ] && exit 0

sudo_=""
[ "$(id -u)" -ne 0 ] && sudo_="sudo"
echo "Kuruluyor: ${eksik[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo_ apt-get update -q
$sudo_ apt-get install -y -q --no-install-recommends "${eksik[@]}"
