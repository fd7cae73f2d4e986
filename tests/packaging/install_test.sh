#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives a complete tree whose game runs from
# another folder, and nothing the build did not make. Arguments: the build folder and the
# project version.
set -euo pipefail
build=$1 version=$2
source "$(dirname "$0")/installed_tree.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; remove_strays' EXIT

leave_strays "$build"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_installed_tree "$scratch/prefix" "$version" "$scratch"
echo "installed tree under a temporary prefix: complete, and the game runs from elsewhere"
