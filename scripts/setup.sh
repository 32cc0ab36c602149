#!/usr/bin/env bash
# Installs the Debian packages Dorano needs when they are missing, then
# configures and builds one build tree incrementally.
#   scripts/setup.sh release   the program, optimised, in build/release
#   scripts/setup.sh test      program, tests and benchmarks with sanitizers, in build/test
#   scripts/setup.sh bench     program and benchmarks, optimised, in build/bench
#   scripts/setup.sh werror    the program and its tools, optimised, warnings as errors, in build/werror
#   scripts/setup.sh fuzz      the libFuzzer targets, built by clang with sanitizers, in build/fuzz
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-dev gives scripts/package.sh its build flags and the package its dependencies.
packages=(g++ cmake ninja-build pkg-config libncurses-dev uuid-dev libgtest-dev tmux libbenchmark-dev dpkg-dev)
# What only the tests use: faketime for the journeys on a fixed date, strace
# for the crash runs, clang for the fuzz targets and clang-tidy for the checks
# (clang 14 crashes on the program's compile-time CP852 literals; 16 builds
# them), groff, man and mandoc to check the manual pages, the peers the
# exports and imports are tried with: abook, khard, Python's vCard library and
# the CardDAV server Radicale (with curl to speak to it), and the mail clients
# the README's lines are tried in: mutt and aerc. The test and fuzz
# builds share one install, so a fresh machine runs apt-get update once.
case "${1:-release}" in
  release | bench | werror) ;;
  *) packages+=(faketime strace clang-16 libclang-rt-16-dev clang-tidy-16 groff-base man-db mandoc
    abook khard python3-vobject radicale curl mutt aerc) ;;
esac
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
  bench)
    dir=build/bench
    options=(-DCMAKE_BUILD_TYPE=Release -DDORANO_TESTS=OFF -DDORANO_BENCH=ON)
    ;;
  werror)
    # The optimiser finds warnings the test build's -O0 does not.
    dir=build/werror
    options=(-DCMAKE_BUILD_TYPE=Release -DDORANO_WERROR=ON -DDORANO_TESTS=OFF)
    ;;
  fuzz)
    dir=build/fuzz
    export CC=clang-16 CXX=clang++-16
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORANO_SANITIZE=ON -DDORANO_TESTS=OFF -DDORANO_FUZZ=ON)
    ;;
  *)
    echo "usage: $0 release|test|bench|werror|fuzz" >&2
    exit 2
    ;;
esac

[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "${options[@]}"
cmake --build "$dir"
