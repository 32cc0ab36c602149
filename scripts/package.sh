#!/usr/bin/env bash
# Builds the Debian package dorano_<version>_<arch>.deb in an optimised build
# tree of its own, compiled with Debian's hardening flags, and prints the
# package's path as its only output line.
#   scripts/package.sh [BUILD_DIR]    the build tree, build/package by default
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/package}

for tool in cmake ninja cpack dpkg-buildflags dpkg-shlibdeps gzip; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is missing (scripts/setup.sh release installs it)" >&2
    exit 1
  fi
done

# CMake takes CXXFLAGS and LDFLAGS from the environment only when it first
# configures a tree; CPPFLAGS it never reads, so the fortify define joins
# CXXFLAGS. Every hardening feature is on, immediate binding included.
if [ ! -f "$dir/build.ninja" ]; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORANO_TESTS=OFF >&2
fi
# The shared C++ runtime, as a Debian package links it: its security updates
# reach the program without a rebuild.
cmake -S . -B "$dir" -DDORANO_STATIC_CXX_RUNTIME=OFF >/dev/null
cmake --build "$dir" >&2
rm -f "$dir"/dorano_*.deb
(cd "$dir" && cpack -G DEB) >&2
ls "$(cd "$dir" && pwd)"/dorano_*.deb
