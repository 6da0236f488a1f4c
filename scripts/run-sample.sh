#!/usr/bin/env bash
# Runs the point-of-sale program on a fresh copy of the bundled sample shop in shop/.
# The receipts and the takings go to shop/PRINTER.TXT; the bundled sample/ is never
# touched. Afterwards the office program can be run in shop/ on the day's journal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target virmo virmoo
rm -rf shop
mkdir shop
cp sample/SHOPDATA.EVC sample/PRICELST.EVC shop/
export VIRMO_LPT1="$PWD/shop/PRINTER.TXT"
export VIRMO_COM1="${VIRMO_COM1-}"
export VIRMO_COM2="${VIRMO_COM2-}"
cd shop
exec ../build/virmo
