#!/usr/bin/env bash
# Installs the Debian packages Dorano needs when they are missing, then
# configures and builds one build tree incrementally.
#   scripts/setup.sh release   the program, optimised, in build/release
#   scripts/setup.sh test      program, tests and benchmarks with sanitizers, in build/test
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev tmux libbenchmark-dev strace)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

case "${1:-release}" in
  release)
    dir=build/release
    options=(-DCMAKE_BUILD_TYPE=Release -DDORANO_TESTS=OFF)
    ;;
  test)
    dir=build/test
    options=(-DCMAKE_BUILD_TYPE=Debug -DDORANO_SANITIZE=ON -DDORANO_WERROR=ON -DDORANO_BENCH=ON)
    ;;
  *)
    echo "usage: $0 release|test" >&2
    exit 2
    ;;
esac

[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "${options[@]}"
cmake --build "$dir"
