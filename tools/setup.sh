#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the run need.
# Safe to run twice: apt-get skips what is already there.
set -euo pipefail

packages=(
  # native build and tests
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev lld clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  # platform layer on Linux
  libcurl4-openssl-dev libssl-dev libpng-dev libcairo2-dev libpango1.0-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev
  # demo portal; the openssl command makes the build's demo update-signing key
  libcpp-httplib-dev openssl
  # fonts for the client's Chinese texts
  fonts-noto-cjk
  # a screen for machines without one, and tools to look at it
  xvfb xauth x11-utils xdotool imagemagick xcompmgr
  # a private session bus for the tray tests
  dbus-bin dbus-daemon dbus-session-bus-common
  # the Windows builds and their test runner
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64
  wine64 nsis
  # Authenticode signing of the Windows executables and installer
  osslsigncode
  # checks of the built executables
  file
  # the start-up benchmark's measuring script
  python3
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
