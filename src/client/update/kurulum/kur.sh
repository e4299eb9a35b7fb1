#!/bin/sh
# Installs the Korvel B2B client for the current user. Runs inside the
# self-extracting KorvelSetup.exe, from the folder it was unpacked into.
#
#   KorvelSetup.exe /silent   installs without questions (the client's own
#                             update starts it so and ends)
#   KorvelSetup.exe           tells what it will do and asks first
#
# Program:  $XDG_DATA_HOME/korvel (~/.local/share/korvel)
# Starter:  ~/.local/bin/korvel
# Menu:     $XDG_DATA_HOME/applications/korvel.desktop and its icon
# The user's settings (ayar.ini) are not touched.
set -eu

SURUM=@SURUM@
sessiz=0
for a in "$@"; do
  case "$a" in
    /silent | /SILENT | /Silent | --silent) sessiz=1 ;;
  esac
done

VERI=${XDG_DATA_HOME:-$HOME/.local/share}
PROGRAM=$VERI/korvel
BIN=$HOME/.local/bin
MENU=$VERI/applications
SIMGE=$VERI/icons/hicolor/scalable/apps
GUNLUK=$VERI/korvel-kurulum.log

# A silent run has no one watching: what it says also goes to the log.
soyle() {
  if [ "$sessiz" = 1 ]; then
    mkdir -p "$VERI" && printf '%s %s\n' "$(date '+%F %T')" "$*" >>"$GUNLUK" || true
  else
    printf '%s\n' "$*"
  fi
}
hata() {
  soyle "Korvel B2B kurulamadı: $*"
  [ "$sessiz" = 1 ] && printf 'Korvel B2B kurulamadı: %s\n' "$*" >&2
  if [ "$sessiz" = 1 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v notify-send >/dev/null 2>&1; then
    notify-send -u critical "Korvel B2B kurulamadı" "$*" || true
  fi
  exit 1
}

# The client cannot start without these Debian packages (its libraries,
# the web view's helper and data, fonts).
if command -v dpkg-query >/dev/null 2>&1; then
  eksik=""
  while read -r p; do
    [ -n "$p" ] || continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || eksik="$eksik $p"
  done <paketler.txt
  [ -z "$eksik" ] || hata "eksik Debian paketleri:$eksik. Kurmak için: sudo apt-get install$eksik"
else
  soyle "Uyarı: Debian paket denetimi yapılamadı (dpkg-query yok)."
fi

if [ "$sessiz" = 0 ]; then
  cat <<METIN
Korvel B2B istemcisi (sürüm $SURUM) bu kullanıcı için kurulacak:
  program:          $PROGRAM
  başlatıcı:        $BIN/korvel
  menü girişi:      $MENU/korvel.desktop
Var olan kurulum yenisiyle değiştirilir; kullanıcı ayarlarına dokunulmaz.
Sorusuz kurulum için: KorvelSetup.exe /silent
METIN
  if [ ! -t 0 ]; then
    echo "Onay alınamadı (terminal yok); kurulum yapılmadı."
    exit 0
  fi
  printf 'Kurulsun mu? (e/h) '
  read -r cevap || cevap=""
  case "$cevap" in
    e | E | evet | Evet | EVET) ;;
    *) echo "Kurulum yapılmadı."; exit 0 ;;
  esac
fi

mkdir -p "$VERI" "$BIN" "$MENU" "$SIMGE" || hata "klasörler oluşturulamadı ($VERI)"

# The new version is laid out beside the old one and then takes its name;
# a client still running keeps the files it has open.
yeni=$(mktemp -d "$VERI/.korvel-yeni.XXXXXX") || hata "geçici klasör oluşturulamadı ($VERI)"
trap 'rm -rf "$yeni"' EXIT
cp korvel korvel-kimlik korvel.svg "$yeni/" || hata "dosyalar kopyalanamadı ($VERI)"
chmod 0755 "$yeni" "$yeni/korvel" "$yeni/korvel-kimlik"
printf '%s\n' "$SURUM" >"$yeni/surum"
if [ -e "$PROGRAM" ]; then
  eski=$(mktemp -d "$VERI/.korvel-eski.XXXXXX")
  mv "$PROGRAM" "$eski/" || hata "eski sürüm kaldırılamadı ($PROGRAM)"
  mv "$yeni" "$PROGRAM" || { mv "$eski/korvel" "$PROGRAM"; hata "yeni sürüm yerleştirilemedi ($PROGRAM)"; }
  rm -rf "$eski"
else
  mv "$yeni" "$PROGRAM" || hata "yeni sürüm yerleştirilemedi ($PROGRAM)"
fi
trap - EXIT

ln -sfn "$PROGRAM/korvel" "$BIN/korvel.yeni" && mv -fT "$BIN/korvel.yeni" "$BIN/korvel"
cp "$PROGRAM/korvel.svg" "$SIMGE/korvel.svg"
{
  echo "[Desktop Entry]"
  echo "Type=Application"
  echo "Version=1.0"
  echo "Name=Korvel B2B"
  echo "Comment=Korvel Otomotiv B2B sipariş programı"
  echo "Exec=\"$PROGRAM/korvel\""
  echo "Icon=korvel"
  echo "Terminal=false"
  echo "Categories=Office;"
} >"$MENU/korvel.desktop.yeni" && mv -f "$MENU/korvel.desktop.yeni" "$MENU/korvel.desktop"
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$MENU" >/dev/null 2>&1 || true

soyle "Korvel B2B sürüm $SURUM kuruldu: $PROGRAM"
if [ "$sessiz" = 1 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v notify-send >/dev/null 2>&1; then
  notify-send "Korvel B2B güncellendi" "Yeni sürüm kuruldu; programı yeniden başlatabilirsiniz." || true
fi
exit 0
