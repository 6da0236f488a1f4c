#!/usr/bin/env bash
# Installs with apt-get, once, what a Debian machine lacks:
#   bash scripts/setup.sh build   what the build needs (cmake, ninja, g++, ncurses);
#   bash scripts/setup.sh test    that and what the tests need, the clang runtime of the
#                                 installed clang among it.
# apt-get shows its progress; without apt-get the script stops and names the packages.
set -euo pipefail
mode="${1:-test}"
build_packages=(cmake ninja-build g++ libncurses-dev gzip)  # gzip: the manual pages are installed compressed
test_packages=(libgtest-dev libgmock-dev tmux locales faketime clang man-db dpkg-dev file)
case "$mode" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: bash scripts/setup.sh build|test" >&2
    exit 2
    ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

sudo=()
updated=0
# apt-get, as root (through sudo when needed), with the package lists read once.
# $@: the packages it is wanted for, named when it cannot be had.
apt_ready() {
  if ! command -v apt-get >/dev/null; then
    echo "setup: apt-get is not on this machine, so these packages cannot be installed: $*" >&2
    echo "setup: install them (or their counterparts) by hand, then run the command again" >&2
    exit 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "setup: installing $* needs root, and sudo is not here; run this as root" >&2
      exit 1
    }
    sudo=(sudo)
  fi
  if [ "$updated" = 0 ]; then
    "${sudo[@]}" apt-get update
    updated=1
  fi
}

# Installs those of the named packages that are missing.
install_missing() {
  local missing=() p
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  apt_ready "${missing[@]}"
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" </dev/null
}

install_missing "${wanted[@]}"

# The sanitizer and fuzzer runtime of the clang that is installed: libclang-rt-N-dev, or
# libclang-common-N-dev on releases where the runtime is still part of it.
if [ "$mode" = test ]; then
  major="$(clang -dumpversion | cut -d. -f1)"
  candidates=("libclang-rt-$major-dev" "libclang-common-$major-dev")
  known_runtime() {
    local c
    for c in "${candidates[@]}"; do
      if apt-cache show "$c" >/dev/null 2>&1; then
        echo "$c"
        return
      fi
    done
  }
  if installed "${candidates[0]}"; then
    runtime="${candidates[0]}"
  else
    runtime="$(known_runtime)"
    if [ -z "$runtime" ] && [ "$updated" = 0 ]; then
      apt_ready "${candidates[@]}"
      runtime="$(known_runtime)"
    fi
  fi
  [ -n "$runtime" ] || {
    echo "setup: apt knows no clang runtime package for clang $major (${candidates[*]})" >&2
    exit 1
  }
  install_missing "$runtime"
fi
