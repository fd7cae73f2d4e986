#!/usr/bin/env bash
# CPack's .deb declares the Debian libraries the programs link and the fonts it links to,
# installs under /usr, holds nothing the build did not make, is clean under lintian (every
# tag, pedantic ones included; what stands is overridden with its reason in
# packaging/lintian-overrides), and its game runs once extracted. Arguments: the build folder
# and the project version.
set -euo pipefail
build=$1 version=$2
source "$(dirname "$0")/installed_tree.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; remove_strays' EXIT

leave_strays "$build"
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$scratch/cpack.log")"
deb=$(find "$scratch/out" -maxdepth 1 -name "tiffinora_${version}_*.deb")
[[ -n $deb ]] || fail "no tiffinora_${version}_*.deb in $(ls "$scratch/out")"

[[ $(dpkg-deb -f "$deb" Package) == tiffinora ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
  libcurl4 libsqlite3-0 libpugixml1v5 libfmt9 fonts-comfortaa fonts-dejavu-core; do
  [[ $depends == *"$library "* || $depends == *"$library,"* || $depends == *"$library" ]] ||
    fail "Depends lacks $library: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $recommends == *xdg-utils* ]] || fail "xdg-utils is not recommended"
[[ $recommends == *libavcodec[0-9]* ]] || fail "the video decoder is not recommended: $recommends"

[[ $(dpkg-deb -f "$deb" Maintainer) =~ ^[^\<]+\ \<[^@]+@[^@]+\>$ ]] || fail "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
while read -r line; do
  ((${#line} <= 80)) || fail "a description line of ${#line} characters: $line"
done < <(dpkg-deb -f "$deb" Description)

# lintian prints nothing but its warning about running as root.
tags=$(lintian --info --display-experimental --pedantic --tag-display-limit 0 "$deb" 2>&1 |
  grep -v "^running with root privileges is not recommended!$" || true)
[[ -z $tags ]] || fail "lintian: $tags"

dpkg-deb -x "$deb" "$scratch/root"
[[ -z $(find "$scratch/root" -mindepth 1 -maxdepth 1 ! -name usr) ]] || fail "files outside /usr"
# The font packages it depends on, as installed on this machine.
[[ ! -e $scratch/root/usr/share/fonts ]] || fail "the package holds fonts of its own: $(ls "$scratch/root/usr/share/fonts")"
ln -s /usr/share/fonts "$scratch/root/usr/share/fonts"
check_installed_tree "$scratch/root/usr" "$version" "$scratch"
echo "package $(basename "$deb"): Depends $depends"
