#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives a complete tree whose game runs from
# another folder, and nothing the build did not make; the software centre's screenshots are
# pictures `make screenshots` takes. Arguments: the build folder, the project version and the
# source folder.
set -euo pipefail
build=$1 version=$2 source=$3
source "$(dirname "$0")/installed_tree.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; remove_strays' EXIT

leave_strays "$build"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_installed_tree "$scratch/prefix" "$version" "$scratch"
shots=$(grep -oE "<image[^>]*>[^<]*</image>" "$scratch/prefix/share/metainfo/com.glimmerkeep.tiffinora.metainfo.xml" |
  sed -E 's/.*\/([^/<]+)<\/image>/\1/')
[[ $(wc -w <<<"$shots") -ge 3 ]] || fail "fewer than three screenshots in the metainfo: $shots"
for shot in $shots; do
  grep -qE "screenshot [^ ]*/$shot" "$source/scripts/screenshots" || fail "make screenshots takes no $shot"
done
echo "installed tree under a temporary prefix: complete, and the game runs from elsewhere"
