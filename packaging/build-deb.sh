#!/bin/sh
# SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package as a distribution would: Debian's compiler and
# linker flags from dpkg-buildflags with all hardening on (PIE, stack
# protector, _FORTIFY_SOURCE=2, RELRO, bind-now; -g left out, see below),
# build type None, no build folder and no clock time in what is shipped
# (every date is the last commit's). Two runs from one commit, in any two
# folders, give the same .deb byte for byte. Needs the "package" packages
# (dpkg-dev, file).
# The offline page (web/, ohmira.html) is built first with emscripten
# (scripts/cross-build.sh web, which installs it: group "web") and goes in
# the package as /usr/share/ohmira/ohmira.html; only the package needs it,
# never `make run`. OHMIRA_PAGE names one already built instead: the same
# for every machine and every folder, it need not be built again.
# With --arch ARCH (arm64), the package is for that machine: built by
# Debian's cross compiler against a sysroot of that machine's packages
# (scripts/sysroot.sh, or the one OHMIRA_SYSROOT names), whose symbols
# files give the package's dependencies.
# Usage: packaging/build-deb.sh [--arch ARCH] [BUILD_DIR]
#   (default BUILD_DIR: build-deb, or build-deb-ARCH)
# Prints the path of the .deb on its last line.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
arch=""
if [ "${1:-}" = "--arch" ]; then
  arch=${2:?--arch attend une architecture Debian (arm64)}
  shift 2
  [ "$arch" = "$(dpkg --print-architecture)" ] && arch=""
fi
if [ -n "$arch" ] && [ ! -f "$src/cmake/toolchain-$arch.cmake" ]; then
  echo "$0 : architecture inconnue : $arch" >&2
  exit 2
fi
build=${1:-$src/build-deb${arch:+-$arch}}
mkdir -p "$build"
build=$(cd "$build" && pwd)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct 2>/dev/null) ||
    { echo "$0 : pas de dépôt git, indiquez SOURCE_DATE_EPOCH" >&2; exit 2; }
fi
export SOURCE_DATE_EPOCH
umask 022
export LC_ALL=C.UTF-8 TZ=UTC

# For another machine: its compiler, its libraries, its flags
# (dpkg-buildflags) and its dependencies (dpkg-shlibdeps) through
# DEB_HOST_ARCH.
set --
if [ -n "$arch" ]; then
  "$src/scripts/install-deps.sh" cross "cross-$arch"
  if [ -z "${OHMIRA_SYSROOT:-}" ]; then
    "$src/scripts/sysroot.sh" "$arch" >"$build/sysroot.log" 2>&1 ||
      { cat "$build/sysroot.log"; exit 1; }
    OHMIRA_SYSROOT=$(tail -n 1 "$build/sysroot.log")
  fi
  export DEB_HOST_ARCH="$arch"
  set -- --toolchain "$src/cmake/toolchain-$arch.cmake" -DOHMIRA_SYSROOT="$OHMIRA_SYSROOT"
fi

# The page: WebAssembly, the same for every machine; its build folder lies
# inside the package's, mapped away from what it writes.
if [ -n "${OHMIRA_PAGE:-}" ]; then
  [ -s "$OHMIRA_PAGE" ] || { echo "$0 : page introuvable : $OHMIRA_PAGE" >&2; exit 2; }
  page=$(cd "$(dirname "$OHMIRA_PAGE")" && pwd)/$(basename "$OHMIRA_PAGE")
else
  echo "== la page hors ligne" >&2
  JOBS=${JOBS:-$(nproc)} "$src/scripts/cross-build.sh" web "$build/web" -DBUILD_TESTING=OFF \
    >"$build/web.log" 2>&1 || { tail -n 50 "$build/web.log"; exit 1; }
  page="$build/web/web/ohmira.html"
fi
set -- "$@" -DOHMIRA_PAGE="$page"

# From the source folder, so that dpkg-buildflags maps it to "." itself.
# Without -g: the package's programs are stripped (CPACK_STRIP_FILES), so
# their debugging information would be compiled only to be thrown away.
cd "$src"
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --export=sh)"
# CMake does not read CPPFLAGS; the build folder is mapped last so that it
# wins when it lies inside the source folder.
cxxflags="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$src=. -ffile-prefix-map=$build=."
# Newer dpkg-buildflags add it too.
cxxflags="$cxxflags -fstack-clash-protection"

cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DBUILD_TESTING=OFF -DOHMIRA_BENCH=OFF "$@" >"$build/configure.log" ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)" --target package >"$build/build.log" 2>&1 ||
  { tail -n 50 "$build/build.log"; exit 1; }
grep -i 'warning' "$build/build.log" || true
ls "$build"/ohmira_*.deb
