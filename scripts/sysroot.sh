#!/bin/sh
# SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A sysroot for building the window program for another machine: that
# machine's Debian 12 packages of Qt and of the other libraries, with their
# dependencies, fetched by apt-get download and unpacked with dpkg-deb -x.
# apt works in a private folder (its own configuration, lists and empty
# package database with that machine's architecture), so this machine's
# dpkg is left untouched: no foreign architecture is added to it.
# The packages' symbols and shlibs files are gathered in DIR/DEBIAN, where
# dpkg-shlibdeps finds them when it makes the .deb's dependencies.
# Usage: scripts/sysroot.sh ARCH [DIR]   (default DIR: build-sysroot-ARCH)
# Prints the sysroot's path on its last line. Run again, it only checks
# that the sysroot is complete.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:?Usage : $0 ARCH [DOSSIER]}
racine=${2:-$src/build-sysroot-$arch}
mkdir -p "$racine"
racine=$(cd "$racine" && pwd)

# That machine's libraries the program and its tests are built against; what
# runs them: its Qt plugins, translations and fonts.
paquets="libc6-dev libstdc++-12-dev qt6-base-dev qt6-base-private-dev
  qt6-svg-dev libjpeg62-turbo-dev libxcb1-dev qt6-qpa-plugins
  qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra"
# Qt at the version of this machine's, whose moc, uic and rcc are used.
qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
[ -n "$qt" ] && paquets="$paquets qt6-base-dev=$qt"

if [ -f "$racine/.complet" ] && [ "$(cat "$racine/.complet")" = "$(echo $paquets)" ]; then
  echo "$racine"
  exit 0
fi

apt_dir=$racine.apt
rm -rf "$racine" "$apt_dir"
mkdir -p "$racine" "$apt_dir/etat/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/debs"
: >"$apt_dir/etat/status"
cat >"$apt_dir/apt.conf" <<CONF
APT::Architecture "$arch";
APT::Architectures { "$arch"; };
APT::Install-Recommends "false";
Dir::State "$apt_dir/etat";
Dir::State::status "$apt_dir/etat/status";
Dir::Cache "$apt_dir/cache";
Debug::NoLocking "true";
CONF
export APT_CONFIG="$apt_dir/apt.conf"

echo "== $arch : listes des paquets"
apt-get update >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log"; exit 1; }
# Everything they need, as apt would install it on an empty machine.
# shellcheck disable=SC2086
apt-get install -s $paquets >"$apt_dir/resolution.log" 2>&1 ||
  { cat "$apt_dir/resolution.log"; exit 1; }
liste=$(awk '$1 == "Inst" { gsub(/[()]/, "", $3); print $2 "=" $3 }' "$apt_dir/resolution.log")
echo "== $arch : téléchargement de $(echo "$liste" | wc -l) paquets"
# shellcheck disable=SC2086
(cd "$apt_dir/debs" && apt-get download $liste >"$apt_dir/download.log" 2>&1) ||
  { tail -n 20 "$apt_dir/download.log"; exit 1; }

echo "== $arch : dépaquetage dans $racine"
mkdir -p "$racine/DEBIAN" "$apt_dir/controle"
: >"$racine/DEBIAN/symbols"
: >"$racine/DEBIAN/shlibs"
for deb in "$apt_dir"/debs/*.deb; do
  dpkg-deb -x "$deb" "$racine"
  rm -rf "$apt_dir/controle"/*
  dpkg-deb -e "$deb" "$apt_dir/controle"
  for f in symbols shlibs; do
    if [ -f "$apt_dir/controle/$f" ]; then
      cat "$apt_dir/controle/$f" >>"$racine/DEBIAN/$f"
    fi
  done
done
# dpkg-deb -x runs no maintainer script: the links fontconfig-config's
# installation makes with its default answers (slight hinting, no bitmap
# fonts), without which text would be drawn otherwise than on that machine.
for conf in 10-hinting-slight.conf 70-no-bitmaps.conf; do
  ln -sfn "../../../usr/share/fontconfig/conf.avail/$conf" "$racine/etc/fonts/conf.d/$conf"
done
# Links to absolute paths would leave the sysroot for this machine's files.
find "$racine" -type l -lname '/*' | while read -r lien; do
  cible=$(readlink "$lien")
  ln -sfn "$(realpath -m --relative-to="$(dirname "$lien")" "$racine$cible")" "$lien"
done
rm -rf "$apt_dir"
echo $paquets >"$racine/.complet"
echo "$racine"
