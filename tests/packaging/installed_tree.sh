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

# check_installed_tree PREFIX VERSION SCRATCH
check_installed_tree() {
  local prefix=$1 version=$2 scratch=$3
  local share=$prefix/share

  for file in bin/tiffinora bin/tiffinora-server; do
    [[ -x $prefix/$file ]] || fail "$file is not installed"
  done
  for file in tiffinora/assets/ui/icon.png tiffinora/assets/sounds/click.wav \
    tiffinora/assets/fonts/comfortaa_bold.ttf tiffinora/assets/fonts/Comfortaa-OFL.txt \
    tiffinora/assets/fonts/dejavu_sans.ttf tiffinora/assets/fonts/DejaVu-LICENSE.txt \
    tiffinora/server-root/config/default.xml doc/tiffinora/LICENSE doc/tiffinora/README.md \
    applications/tiffinora.desktop icons/hicolor/scalable/apps/tiffinora.svg; do
    [[ -s $share/$file ]] || fail "share/$file is not installed"
  done
  local stray
  stray=$(find "$share/tiffinora" -name CMakeFiles -o -name "*.cmake")
  [[ -z $stray ]] || fail "build files installed: $stray"
  grep -q "SIL OPEN FONT LICENSE Version 1.1" "$share/tiffinora/assets/fonts/Comfortaa-OFL.txt" ||
    fail "the Comfortaa licence text is not the OFL"
  for size in 16 24 32 48 64 128 256 512; do
    local icon=$share/icons/hicolor/${size}x${size}/apps/tiffinora.png
    [[ -f $icon ]] || fail "no ${size}x${size} icon"
    [[ $(png_size "$icon") == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $(png_size "$icon")"
  done
  local validation
  validation=$(desktop-file-validate "$share/applications/tiffinora.desktop" 2>&1) ||
    fail "desktop-file-validate: $validation"
  [[ -z $validation ]] || fail "desktop-file-validate: $validation"

  [[ $("$prefix/bin/tiffinora" --version) == "tiffinora $version" ]] || fail "the game's --version"
  [[ $("$prefix/bin/tiffinora-server" --version) == "tiffinora-server $version" ]] ||
    fail "the server's --version"

  # From another folder, with no override: the game must find its store beside itself.
  local work=$scratch/elsewhere
  mkdir -p "$work"
  printf 'frames 20\nexpect-active MainMenuPanel\nscreenshot menu.png\nquit\n' >"$work/run.script"
  local output
  output=$(cd "$work" && env -u TIFFINORA_ASSETS "$prefix/bin/tiffinora" --headless --fast \
    --script run.script --data-dir "$work/data" 2>&1) || fail "the installed game failed: $output"
  grep -q "^info: Creating Menu MainMenu$" <<<"$output" || fail "no main menu: $output"
  if grep -E "^(warning|error): " <<<"$output"; then
    fail "the installed game warned (above)"
  fi
  [[ $(png_size "$work/menu.png") == "720x1280" ]] || fail "no screenshot from the installed game"

  # And it is the installed store it reads, not the one it was built beside.
  rm "$share/tiffinora/assets/ui/logo.png"
  output=$(cd "$work" && env -u TIFFINORA_ASSETS "$prefix/bin/tiffinora" --headless --fast \
    --script run.script --data-dir "$work/data" 2>&1) || fail "the installed game failed: $output"
  grep -qF "warning: Missing picture 'ui/logo' in $share/tiffinora/assets;" <<<"$output" ||
    fail "the game did not read the installed store: $output"
}
