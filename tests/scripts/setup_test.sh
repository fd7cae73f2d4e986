#!/usr/bin/env bash
# scripts/setup against stand-ins for dpkg-query, id, sudo and apt-get (PATH holds nothing
# else): silent when all is there; without root or sudo, status 1 and the line to run; else it
# names the packages and the download size before apt-get installs them. Argument: the source
# folder.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bash=$(command -v bash)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# stand_ins FOLDER [sudo]: the stand-ins; INSTALLED lists the packages dpkg-query knows.
stand_ins() {
  local bin=$1
  mkdir -p "$bin"
  cat >"$bin/dpkg-query" <<STANDIN
#!$bash
for package in \$INSTALLED; do
  [[ \$package == "\${!#}" ]] && { echo -n "install ok installed"; exit 0; }
done
exit 1
STANDIN
  cat >"$bin/id" <<STANDIN
#!$bash
echo "\$USER_ID"
STANDIN
  # Two files to fetch, 1.5 MB and 2 MB.
  cat >"$bin/apt-get" <<STANDIN
#!$bash
echo "apt-get \$*" >>"\$CALLS"
if [[ " \$* " == *" --print-uris "* ]]; then
  echo "'http://deb.example/a.deb' a_1_all.deb 1572864 SHA256:00"
  echo "'http://deb.example/b.deb' b_1_all.deb 2097152 SHA256:11"
elif [[ \$1 == install || " \$* " == *" install "* ]]; then
  echo "APT-GET INSTALLS"
fi
STANDIN
  if [[ ${2:-} == sudo ]]; then
    cat >"$bin/sudo" <<STANDIN
#!$bash
echo "sudo \$1" >>"\$CALLS"
exec "\$@"
STANDIN
  fi
  chmod +x "$bin"/*
}

all=$(sed -n '/^packages=(/,/^)/p' "$source_dir/scripts/setup" | grep -v '^ *#' | sed 's/packages=(//; s/)//' | xargs)
[[ -n $all ]] || fail "no package list in scripts/setup"
for unused in imagemagick sqlite3; do
  [[ " $all " != *" $unused "* ]] || fail "setup still installs $unused, which nothing uses"
done
for used in xdg-utils desktop-file-utils file x11-utils; do
  [[ " $all " == *" $used "* ]] || fail "setup does not install $used"
done

# run NAME USER_ID INSTALLED [sudo]: runs setup; sets status, out (stdout and stderr), calls.
run() {
  local case_dir=$scratch/$1
  stand_ins "$case_dir/bin" "${4:-}"
  : >"$case_dir/calls"
  status=0
  out=$(cd "$case_dir" && env -i PATH="$case_dir/bin" USER_ID="$2" INSTALLED="$3" CALLS="$case_dir/calls" \
    "$bash" "$source_dir/scripts/setup" 2>&1) || status=$?
  calls=$(cat "$case_dir/calls")
}

# Everything there: nothing said, nothing run.
run complete 1000 "$all"
[[ $status -eq 0 && -z $out && -z $calls ]] || fail "complete: status $status, said '$out', ran '$calls'"

missing_two=${all/ xvfb / }
missing_two=${missing_two/ xdg-utils/}

# Not root, no sudo: status 1, the one line to run, and apt-get not run.
run no_sudo 1000 "$missing_two"
[[ $status -eq 1 ]] || fail "without root or sudo: status $status: $out"
[[ -z $calls ]] || fail "without root or sudo it ran: $calls"
lines=$(grep -c "apt-get" <<<"$out" || true)
[[ $lines -eq 1 ]] || fail "without root or sudo: $lines apt-get lines, not 1: $out"
grep -qx "  apt-get update && apt-get install -y --no-install-recommends xvfb xdg-utils" <<<"$out" ||
  fail "without root or sudo, not the line to run: $out"

# Root: names the packages and the download, then installs.
run root 0 "$missing_two"
[[ $status -eq 0 ]] || fail "as root: status $status: $out"
grep -q "missing: xvfb xdg-utils$" <<<"$out" || fail "as root it did not name the packages: $out"
grep -q "about 4 MB to download$" <<<"$out" || fail "as root it did not give the download size: $out"
[[ $(grep -n "MB to download" <<<"$out" | cut -d: -f1) -lt $(grep -n "APT-GET INSTALLS" <<<"$out" | cut -d: -f1) ]] ||
  fail "as root the size came after the install: $out"
[[ $(tail -n 1 <<<"$calls") == "apt-get install -y -q --no-install-recommends xvfb xdg-utils" ]] ||
  fail "as root it installed otherwise: $calls"

# Not root, with sudo: apt-get runs through sudo.
run with_sudo 1000 "$missing_two" sudo
[[ $status -eq 0 ]] || fail "with sudo: status $status: $out"
[[ $(grep -c "^sudo apt-get$" <<<"$calls") -eq 3 && $(grep -c "^apt-get " <<<"$calls") -eq 3 ]] ||
  fail "with sudo, not every apt-get through sudo: $calls"
echo "setup: silent when complete; the line to run without root or sudo; size before install"
