# Checks shared by the packaging tests: an installed tree under a prefix is complete, and its
# game runs headless from an unrelated folder with every picture and sound found.
# Sourced; the caller sets `set -euo pipefail` and gives a scratch folder.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# png_size FILE: "WIDTHxHEIGHT" from the PNG header.
png_size() {
  local bytes
  read -r -a bytes < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((bytes[2] << 8) | bytes[3]))x$(((bytes[6] << 8) | bytes[7]))"
}

# leave_strays BUILD: files in the build's store and icon folders that no build step made (a
# catalog of a language since removed, a picture an earlier build left), gone at exit; the
# caller's trap runs remove_strays. check_installed_tree finds none of them installed.
strays=()
leave_strays() {
  strays=("$1/assets/locale/stray-$$.mo" "$1/assets/ui/stray-$$.png" "$1/packaging/icons/16/stray-$$.png")
  local stray
  for stray in "${strays[@]}"; do
    mkdir -p "$(dirname "$stray")" && echo stray >"$stray"
  done
}
remove_strays() {
  rm -f "${strays[@]}"
}

# check_installed_tree PREFIX VERSION SCRATCH
check_installed_tree() {
  local prefix=$1 version=$2 scratch=$3
  local share=$prefix/share id=com.glimmerkeep.tiffinora

  for file in games/tiffinora games/tiffinora-server; do
    [[ -x $prefix/$file ]] || fail "$file is not installed"
  done
  for file in tiffinora/assets/ui/icon.png tiffinora/assets/sounds/click.wav \
    tiffinora/server-root/config/default.xml doc/tiffinora/copyright doc/tiffinora/changelog.gz \
    doc/tiffinora/README.md applications/$id.desktop metainfo/$id.metainfo.xml \
    icons/hicolor/scalable/apps/$id.svg man/man6/tiffinora.6.gz man/man1/tiffinora-server.1.gz; do
    [[ -s $share/$file ]] || fail "share/$file is not installed"
  done
  local stray
  stray=$(find "$prefix" -name CMakeFiles -o -name "*.cmake" -o -name "stray-*")
  [[ -z $stray ]] || fail "files the build did not make are installed: $stray"

  # The fonts are Debian's own files, linked; their licences are in the copyright file.
  local font
  for font in comfortaa_bold:/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf \
    dejavu_sans:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; do
    local link=$share/tiffinora/assets/fonts/${font%%:*}.ttf
    [[ -L $link && $(readlink -f "$link") == "${font#*:}" ]] ||
      fail "${font%%:*}.ttf is not a link to ${font#*:}: $(ls -l "$link" 2>&1)"
  done
  [[ -z $(find "$share/tiffinora/assets/fonts" -name "*.txt") ]] || fail "licence texts copied beside the fonts"
  for licence in "License: OFL-1.1" "SIL OPEN FONT LICENSE Version 1.1" "License: Bitstream-Vera" "License: Expat"; do
    grep -qF "$licence" "$share/doc/tiffinora/copyright" || fail "the copyright file lacks \"$licence\""
  done
  gzip -dc "$share/doc/tiffinora/changelog.gz" | head -n 1 | grep -q "^tiffinora ($version) " ||
    fail "the changelog does not begin with $version"

  for size in 16 24 32 48 64 128 256 512; do
    local icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f $icon ]] || fail "no ${size}x${size} icon"
    [[ $(png_size "$icon") == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $(png_size "$icon")"
  done

  # The desktop entry and the software centre's page are valid and speak every shipped language.
  local desktop=$share/applications/$id.desktop metainfo=$share/metainfo/$id.metainfo.xml validation
  validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $validation"
  [[ -z $validation ]] || fail "desktop-file-validate: $validation"
  validation=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
    fail "appstreamcli validate: $validation"
  grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
  grep -qx "StartupWMClass=$id" "$desktop" || fail "the desktop entry's window class is not $id"
  local languages=()
  for catalog in "$share"/tiffinora/assets/locale/*.mo; do
    languages+=("$(basename "$catalog" .mo)")
  done
  [[ ${#languages[@]} -ge 8 ]] || fail "only ${#languages[@]} languages in the store"
  for language in "${languages[@]}"; do
    for key in Name GenericName Comment Keywords; do
      grep -q "^$key\[$language\]=." "$desktop" || fail "the desktop entry has no $key[$language]"
    done
    for element in name summary p caption; do
      grep -q "<$element xml:lang=\"$language\">" "$metainfo" || fail "the metainfo has no $element in $language"
    done
  done
  grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "$metainfo" || fail "the metainfo lacks release $version"

  # The manual pages are the programs' own --help: every option of it is in the page.
  local program
  for program in games/tiffinora:man6/tiffinora.6.gz games/tiffinora-server:man1/tiffinora-server.1.gz; do
    local page
    page=$(gzip -dc "$share/man/${program#*:}" | sed 's/\\-/-/g; s/\\f[BIRP]//g; s/\\,//g; s/\\\///g')
    for option in $("$prefix/${program%%:*}" --help | grep -oE -- "--[a-z][a-z-]+" | sort -u); do
      grep -qF -- "$option" <<<"$page" || fail "${program#*:} lacks $option"
    done
  done

  [[ $("$prefix/games/tiffinora" --version) == "tiffinora $version" ]] || fail "the game's --version"
  [[ $("$prefix/games/tiffinora-server" --version) == "tiffinora-server $version" ]] ||
    fail "the server's --version"

  # From another folder, with no override: the game must find its store beside itself.
  local work=$scratch/elsewhere
  mkdir -p "$work"
  printf 'frames 20\nexpect-active MainMenuPanel\nscreenshot menu.png\nquit\n' >"$work/run.script"
  local output
  output=$(cd "$work" && env -u TIFFINORA_ASSETS "$prefix/games/tiffinora" --headless --fast \
    --script run.script --data-dir "$work/data" 2>&1) || fail "the installed game failed: $output"
  grep -q "^info: Creating Menu MainMenu$" <<<"$output" || fail "no main menu: $output"
  if grep -E "^(warning|error): " <<<"$output"; then
    fail "the installed game warned (above)"
  fi
  [[ $(png_size "$work/menu.png") == "720x1280" ]] || fail "no screenshot from the installed game"

  # And it is the installed store it reads, not the one it was built beside.
  rm "$share/tiffinora/assets/ui/logo.png"
  output=$(cd "$work" && env -u TIFFINORA_ASSETS "$prefix/games/tiffinora" --headless --fast \
    --script run.script --data-dir "$work/data" 2>&1) || fail "the installed game failed: $output"
  grep -qF "warning: Missing picture 'ui/logo' in $share/tiffinora/assets;" <<<"$output" ||
    fail "the game did not read the installed store: $output"
}
