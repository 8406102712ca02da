#!/usr/bin/env bash
# Installs what the project needs (Debian packages only), builds it and then
#   run   - starts the program Brevant_5x39 (extra arguments go to it)
#   test  - builds the sanitizer configuration too and runs every test
#   build - only builds
# Build folders (build/release, build/asan) are reused when they exist.
set -euo pipefail

cd "$(dirname "$0")/.."
mode=${1:-build}
shift || true

packages=(
  cmake ninja-build g++ clang-14 pkg-config
  qt6-base-dev qt6-charts-dev qt6-l10n-tools qt6-tools-dev libgl1-mesa-dev
  libxlsxwriter-dev libmuparser-dev libcurl4-openssl-dev libssl-dev libsimpleini-dev libfmt-dev
  libcpp-httplib-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth imagemagick fonts-dejavu-core
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

build_release() {
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build/release -j "$jobs"
}

build_asan() {
  # The core, the CLI and their tests, without Qt: this also proves the core has no Qt in it.
  cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREVANT_SANITIZE=ON \
    -DBREVANT_BUILD_GUI=OFF -DBREVANT_BUILD_BENCH=OFF
  cmake --build build/asan -j "$jobs"
}

install_packages

case "$mode" in
  build)
    build_release
    ;;
  run)
    build_release
    exec build/release/src/gui/Brevant_5x39 "$@"
    ;;
  test)
    build_release
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    chmod 0700 "$XDG_RUNTIME_DIR"
    ctest --test-dir build/release --output-on-failure -j "$jobs"
    build_asan
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build/asan --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: tools/setup.sh [build|run|test] [program arguments...]" >&2
    exit 2
    ;;
esac
