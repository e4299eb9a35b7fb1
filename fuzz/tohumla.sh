#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets from real calls to a fresh demo
# server: call bodies for both targets, answer bodies ("=Name") for the codec.
#
#   fuzz/tohumla.sh [build dir, default build/]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
DIR=$(mktemp -d)
trap 'kill "$PID" 2>/dev/null || true; wait "$PID" 2>/dev/null || true; rm -rf "$DIR"' EXIT
"$BUILD/src/appserver/korvel-server" --db "$DIR/k.db" --listen 127.0.0.1 --port 0 --web-port 0 --demo 200 >"$DIR/log" 2>&1 &
PID=$!
until grep -q "listening port=" "$DIR/log"; do kill -0 "$PID"; sleep 0.3; done
PORT=$(sed -n 's/.*listening port=\([0-9]*\).*/\1/p' "$DIR/log")

# The demo dealer BAYI3 logs in; every later call carries its session.
TOKEN=$(curl -s -o /dev/null -D - -u BAYI3:1234 -X POST --data-binary '{"_parameters":["DEMO-BAYI3"]}' \
          "http://127.0.0.1:$PORT/datasnap/rest/TServerMethods1/BuyukGetir" | tr -d '\r' | sed -n 's/^X-Korvel-Oturum: //Ip')
[ -n "$TOKEN" ] || { echo "login failed" >&2; exit 1; }
cagir() { curl -s -H "Authorization: Bearer $TOKEN" -X POST --data-binary "$2" "http://127.0.0.1:$PORT/datasnap/rest/TServerMethods1/$1"; }
BILGI=$(cagir BuyukGetir '{"_parameters":["DEMO-BAYI3"]}' | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["result"][0]))')
CARI=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["fields"]["FCARINO"])' "$BILGI")

mkdir -p "$ROOT/fuzz/corpus/kodlayici" "$ROOT/fuzz/corpus/dagitici"
tohum() {
  local ad=$1 govde=$2 cevap
  printf '%s\n%s' "$ad" "$govde" >"$ROOT/fuzz/corpus/dagitici/$ad"
  printf '%s\n%s' "$ad" "$govde" >"$ROOT/fuzz/corpus/kodlayici/$ad"
  cevap=$(cagir "$ad" "$govde")
  [ ${#cevap} -le 16384 ] && printf '=%s\n%s' "$ad" "$cevap" >"$ROOT/fuzz/corpus/kodlayici/=$ad"
  return 0
}
tohum BuyukGetir '{"_parameters":["DEMO-BAYI3"]}'
tohum StokAraGetirTarvel "{\"_parameters\":[\"1K0 615\",$BILGI]}"
tohum SepetEkle2 "{\"_parameters\":[$BILGI,$CARI,5,\"\",\"\",2,20,100.5,10,1,0,5,0,0]}"
tohum SepetGuncelle2 "{\"_parameters\":[$BILGI,$CARI,0,\"\",\"\",3,20,99.9,10,1,1,0,0,0]}"
tohum SepetVer2 "{\"_parameters\":[$CARI]}"
tohum SepetSecimGuncelle '{"_parameters":[1,1]}'
tohum KargolarVer '{"_parameters":[1]}'
tohum TeslimVer '{"_parameters":[]}'
tohum SiparisKaydet "{\"_parameters\":[$BILGI,$CARI,1,1,\"not\",1,1]}"
tohum CariEkstreVer "{\"_parameters\":[$CARI]}"
tohum OncekiSiparisler "{\"_parameters\":[$CARI]}"
tohum SiparisAytintisiDip '{"_parameters":[0,1]}'
tohum TusSonuclariVer "{\"_parameters\":[$BILGI]}"
tohum BalonGetir "{\"_parameters\":[$BILGI]}"
tohum AcilisEkranlarVer2 '{"_parameters":[]}'
tohum MobilCariBilgisiGetir '{"_parameters":[0,"DEMO-BAYI3"]}'
tohum BakiyeFiyatDegistir "{\"_parameters\":[$BILGI,1,1,1,2,1,\"X\",10.5,5]}"
tohum RaporAlinanSiparisler "{\"_parameters\":[$BILGI,46000,46400]}"
tohum BannerResimVer2 '{"_parameters":[]}'
tohum MailGonserCariNormal '{"_parameters":["DEMO-BAYI3","b","f","a1","a2","i","s","t","f","vd","vn","y","k","s","m","","konu"]}'
ls "$ROOT/fuzz/corpus/kodlayici" | wc -l
