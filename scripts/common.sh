# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts beside it (run, test, check, bench, fuzz, package, web): installs the
# missing Debian packages and builds one CMake preset. Sourced, not run.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev libxcb1-dev libx11-dev
  fonts-wine fonts-liberation2 fonts-dejavu-core
  desktop-file-utils appstream help2man librsvg2-bin man-db
  xvfb xauth xdotool x11-apps x11-utils python3
  qt6-gtk-platformtheme  # for tests: a dark desktop theme the window must ignore
  dbus-daemon at-spi2-core python3-gi
  orca  # for tests: what the screen reader says, from its debug log
  locales clang libclang-rt-14-dev
  libmpfr-dev libgmp-dev  # correctly rounded sine, cosine, arctangent and square root
)

# install_missing PACKAGE...: installs those of the Debian packages given that are missing.
# Concurrent apt runs wait for the package lock.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    # In CI or without a terminal there is nobody to type a password: fail instead of waiting.
    if [ -n "${CI:-}" ] || [ ! -t 0 ]; then sudo=(sudo -n); else sudo=(sudo); fi
  fi
  local apt=(apt-get -o DPkg::Lock::Timeout=600)
  "${sudo[@]}" "${apt[@]}" update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# ensure_packages [EXTRA...]: installs whatever of PACKAGES and EXTRA is missing.
ensure_packages() {
  install_missing "${PACKAGES[@]}" "$@"
}

# The tests check numbers under Italian and German locales (a decimal comma) and Pashto (a
# decimal separator of two bytes): generates them once where they are missing.
ensure_locales() {
  local missing=() l
  for l in it_IT de_DE ps_AF; do
    locale -a 2>/dev/null | grep -qix "$l.utf-\?8" || missing+=("$l")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Generating locales: ${missing[*]/%/.UTF-8}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
  for l in "${missing[@]}"; do
    "${sudo[@]}" sed -i -E "s/^# *($l\.UTF-8 UTF-8)/\1/" /etc/locale.gen
    grep -qx "$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo[@]}" locale-gen --keep-existing
}

# build PRESET [CMAKE-OPTION...] [-- BUILD-OPTION...]: configures (every time, so that changed
# presets apply; CMake keeps what it already found) and builds incrementally; the build options
# go to `cmake --build`, e.g. `build default -- --target zarvento`.
build() {
  local preset=$1 options=()
  shift
  while (($#)) && [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  (($#)) && shift
  cmake --preset "$preset" "${options[@]}" >/dev/null
  cmake --build --preset "$preset" "$@"
}
