#!/usr/bin/env bash
# scripts/setup against stand-ins for dpkg-query, id, sudo and apt-get (PATH holds nothing
# else): silent when all is there; without root or a sudo that lets it (none, no terminal for
# its password, this user refused), status 1 and the line to run; else it names the packages
# and the download size before apt-get installs them, noninteractive through sudo too.
# Argument: the source folder.
set -euo pipefail
source_dir=$1
. "$(dirname "$0")/scratch.sh"
bash=$(command -v bash)
env=$(command -v env)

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
echo "apt-get \$* [\${DEBIAN_FRONTEND:-}]" >>"\$CALLS"
if [[ " \$* " == *" --print-uris "* ]]; then
  echo "'http://deb.example/a.deb' a_1_all.deb 1572864 SHA256:00"
  echo "'http://deb.example/b.deb' b_1_all.deb 2097152 SHA256:11"
elif [[ \$1 == install || " \$* " == *" install "* ]]; then
  echo "APT-GET INSTALLS"
fi
STANDIN
  # sudo as the system's: it passes on no environment; SUDO says what it allows: "free" (no
  # password), "password" (asks on the terminal, then lets), "refused" (not in sudoers).
  if [[ -n ${2:-} ]]; then
    cat >"$bin/sudo" <<STANDIN
#!$bash
echo "sudo \$*" >>"\$CALLS"
case \$1 in
  -n) [[ \$SUDO == free ]] || { echo "sudo: a password is required" >&2; exit 1; }; exit 0 ;;
  -v) [[ \$SUDO == password ]] || { echo "Sorry, user kid may not run sudo on this host." >&2; exit 1; }; exit 0 ;;
esac
exec $env -i PATH="\$PATH" CALLS="\$CALLS" "\$@"
STANDIN
    ln -s "$env" "$bin/env"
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

# run NAME USER_ID INSTALLED [SUDO [TERMINAL]]: runs setup; sets status, out (stdout and
# stderr), calls (apt-get's with the DEBIAN_FRONTEND it saw in brackets). TERMINAL "none" runs
# it in a session of its own, with no terminal; "tty" on a terminal of its own (script).
run() {
  local case_dir=$scratch/$1
  stand_ins "$case_dir/bin" "${4:-}"
  : >"$case_dir/calls"
  local command=(env -i PATH="$case_dir/bin" USER_ID="$2" INSTALLED="$3" CALLS="$case_dir/calls" SUDO="${4:-}"
    "$bash" "$source_dir/scripts/setup")
  status=0
  case ${5:-} in
    none) out=$(cd "$case_dir" && setsid --wait "${command[@]}" 2>&1 </dev/null) || status=$? ;;
    tty) out=$(cd "$case_dir" && script --quiet --return --command "${command[*]@Q}" /dev/null </dev/null |
      tr -d '\r') || status=$? ;;
    *) out=$(cd "$case_dir" && "${command[@]}" 2>&1) || status=$? ;;
  esac
  calls=$(cat "$case_dir/calls")
}

# refused NAME: status 1, the one line to run, and apt-get not run.
refused() {
  [[ $status -eq 1 ]] || fail "$1: status $status: $out"
  [[ -z $(grep "^apt-get" <<<"$calls") ]] || fail "$1: it ran: $calls"
  lines=$(grep -c "apt-get" <<<"$out" || true)
  [[ $lines -eq 1 ]] || fail "$1: $lines apt-get lines, not 1: $out"
  grep -qx "  apt-get update && apt-get install -y --no-install-recommends xvfb xdg-utils" <<<"$out" ||
    fail "$1: not the line to run: $out"
}

# Everything there: nothing said, nothing run.
run complete 1000 "$all"
[[ $status -eq 0 && -z $out && -z $calls ]] || fail "complete: status $status, said '$out', ran '$calls'"

missing_two=${all/ xvfb / }
missing_two=${missing_two/ xdg-utils/}

# Not root, no sudo; sudo that wants a password with no terminal to ask on (it is not asked);
# sudo that does not allow this user: each says the one line to run as root.
run no_sudo 1000 "$missing_two"
refused "without root or sudo"
run no_terminal 1000 "$missing_two" password none
refused "sudo without a terminal"
grep -q "no terminal" <<<"$out" || fail "sudo without a terminal: not said why: $out"
[[ $(grep -c "^sudo -v" <<<"$calls") -eq 0 ]] || fail "sudo without a terminal asked for a password: $calls"
run not_allowed 1000 "$missing_two" refused tty
refused "sudo refusing this user"
grep -q "did not allow" <<<"$out" || fail "sudo refusing this user: not said why: $out"

# Root: names the packages and the download, then installs.
run root 0 "$missing_two"
[[ $status -eq 0 ]] || fail "as root: status $status: $out"
grep -q "missing: xvfb xdg-utils$" <<<"$out" || fail "as root it did not name the packages: $out"
grep -q "about 4 MB to download$" <<<"$out" || fail "as root it did not give the download size: $out"
[[ $(grep -n "MB to download" <<<"$out" | cut -d: -f1) -lt $(grep -n "APT-GET INSTALLS" <<<"$out" | cut -d: -f1) ]] ||
  fail "as root the size came after the install: $out"
[[ $(tail -n 1 <<<"$calls") == "apt-get install -y -q --no-install-recommends xvfb xdg-utils [noninteractive]" ]] ||
  fail "as root it installed otherwise: $calls"

# Not root, with sudo (without a password, and with one typed on the terminal): every apt-get
# runs through sudo and sees DEBIAN_FRONTEND=noninteractive, as it does as root.
[[ $(grep -c "^apt-get .*\[noninteractive\]$" <<<"$calls") -eq 3 ]] || fail "as root, not noninteractive: $calls"
for how in free password; do
  run "with_sudo_$how" 1000 "$missing_two" "$how" tty
  [[ $status -eq 0 ]] || fail "with sudo ($how): status $status: $out"
  [[ $(grep -c "^sudo env DEBIAN_FRONTEND=noninteractive apt-get " <<<"$calls") -eq 3 ]] ||
    fail "with sudo ($how), not every apt-get through sudo: $calls"
  [[ $(grep -c "^apt-get .*\[noninteractive\]$" <<<"$calls") -eq 3 ]] ||
    fail "with sudo ($how), apt-get was not noninteractive: $calls"
done
echo "setup: silent when complete; the line to run without root or a sudo that lets it; size before install"
