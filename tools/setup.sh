#!/usr/bin/env bash
# Installs the Debian packages the project needs. Safe to run twice: apt-get
# skips what is already there.
#   tools/setup.sh        everything the test command needs (tools/test-all.sh)
#   tools/setup.sh --run  only what building and running the Linux client with
#                         its demo portal needs (tools/run-client.sh): no Windows
#                         tool-chains, no Wine, no test libraries
set -euo pipefail

run_packages=(
  # native build of the client and the demo portal
  build-essential cmake ninja-build pkg-config
  # platform layer on Linux
  libcurl4-openssl-dev libpsl-dev libssl-dev libpng-dev libcairo2-dev libpango1.0-dev
  libgtk-3-dev libx11-dev libwebkit2gtk-4.1-dev
  # the page engine's sandbox: its web processes start inside bubblewrap
  bubblewrap xdg-dbus-proxy
  # demo portal; the openssl command makes the build's demo update-signing key
  libcpp-httplib-dev openssl
  # fonts for the client's Chinese texts
  fonts-noto-cjk
  # a screen for machines without one, and tools to look at it
  xvfb xauth x11-utils xdotool imagemagick xcompmgr
)
test_packages=(
  # native tests, sanitizers, fuzzing and benchmarks
  clang libclang-rt-14-dev lld clang-format
  # the test builds' linkers: mold natively, lld for the Windows builds
  mold
  libgtest-dev libgmock-dev libbenchmark-dev
  # a window manager for the desktop tests, as a desktop has one
  openbox
  # a private session bus for the tray and notification tests, and a panel of
  # the distribution as the tray's host
  dbus-bin dbus-daemon dbus-session-bus-common xfce4-panel
  # the Windows builds and their test runner
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64
  wine64 nsis
  # Authenticode signing of the Windows executables and installer
  osslsigncode
  # checks of the built executables and of the Linux packages and their metadata
  file lintian appstream
  # the start-up benchmark's measuring script
  python3
)

packages=("${run_packages[@]}")
if [ "${1:-}" != "--run" ]; then packages+=("${test_packages[@]}"); fi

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
