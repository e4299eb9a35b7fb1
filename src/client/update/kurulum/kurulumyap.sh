#!/usr/bin/env bash
# Builds the client's installer, a self-extracting archive (makeself):
#
#   kurulumyap.sh OUT VERSION SOURCE_DIR PROGRAM...
#
# The programs go in without their debug data, together with kur.sh, the
# icon and paketler.txt: the Debian packages behind every library the
# programs load, plus what they use without linking it.
set -euo pipefail
cikti=$1 surum=$2 kaynak=$3
shift 3

sahne=$(mktemp -d)
trap 'rm -rf "$sahne"' EXIT
for p in "$@"; do
  strip --strip-debug -o "$sahne/$(basename "$p")" "$p"
done
sed "s/@SURUM@/$surum/" "$kaynak/kur.sh" >"$sahne/kur.sh"
chmod 0755 "$sahne/kur.sh"
cp "$kaynak/korvel.svg" "$sahne/"

# Package of a file; libraries may be registered under /usr or not.
paketi() {
  local y s
  for y in "$1" "$(readlink -f "$1")" "/usr$1" "${1#/usr}"; do
    s=$(dpkg-query -S "$y" 2>/dev/null | grep -v '^diversion' | head -1) || true
    if [ -n "$s" ]; then
      echo "${s%%:*}" | tr ',' '\n'
      return 0
    fi
  done
}
{
  for p in "$@"; do
    ldd "$p" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }'
  done | sort -u | while read -r lib; do paketi "$lib"; done
  # Loaded at run time, not linked: the window system plugin, the web
  # view's helper process and its data, and the fonts the screens use.
  paketi /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so
  echo libqt6webenginecore6-bin
  echo libqt6webengine6-data
  echo fonts-dejavu-core
  echo fonts-liberation
} | sed 's/^ *//; s/ *$//' | grep -v '^$' | sort -u >"$sahne/paketler.txt"

makeself --nox11 --nowait --noprogress --tar-quietly --quiet \
  "$sahne" "$cikti.yeni" "Korvel B2B $surum" ./kur.sh
mv -f "$cikti.yeni" "$cikti"
