#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the
# calculator need. Does nothing when they are all present already.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libgmp-dev libdfp-dev libgtk-3-dev libjim-dev libpulse-dev
  libgtest-dev
  clang libclang-rt-dev
  libfreetype-dev fonts-dejavu-core xfonts-base
  xvfb xauth libxtst-dev   # the window tests click through the display server
  libpython3.11-testsuite
  libmpfr-dev            # the benchmarks only: MPFR beside the calculator
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
