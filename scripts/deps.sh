#!/usr/bin/env bash
# Installs the Debian packages of the named groups that are not installed yet.
# Quick when everything is there: apt is only asked when something is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

declare -A groups=(
    [build]="cmake ninja-build g++ pkgconf qt6-base-dev libgl-dev libfontconfig-dev"
    # The same list is the .deb's Depends.
    [run]="$(grep -v '^#' "$root/packaging/runtime-packages" | tr '\n' ' ')"
    [test]="clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file lintian shared-mime-info libglib2.0-bin xvfb xauth dbus at-spi2-core python3-pyatspi postgresql openssl"
    [bench]="libbenchmark-dev xvfb xauth time"
)

wanted=()
for group in "$@"; do
    [[ -n "${groups[$group]:-}" ]] || { echo "deps.sh: unknown group '$group'" >&2; exit 2; }
    read -ra packages <<<"${groups[$group]}"
    wanted+=("${packages[@]}")
done

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
