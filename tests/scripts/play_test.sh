#!/usr/bin/env bash
# scripts/play in a copy of the repository's layout whose programs are stand-ins: it says where
# the server's log is and how to stop, with a display that Escape goes back, without one that
# the demo runs; the server and the demo's data folder go when the game ends. With the real
# server and its port taken, it says so, names the variable that picks another port, and
# starts no game. Arguments: the source folder and the build's bin folder.
set -euo pipefail
source_dir=$1
bin_dir=$2
. "$(dirname "$0")/scratch.sh"

mkdir -p "$scratch/scripts" "$scratch/build/bin"
cp "$source_dir/scripts/play" "$scratch/scripts/play"
# The server writes its pid and waits to be stopped; the game waits for it (as the real one
# would fetch from it), then says what it was given.
cat >"$scratch/build/bin/tiffinora-server" <<'STANDIN'
#!/usr/bin/env bash
echo $$ >out/server.pid
echo "tiffinora-server: listening on http://127.0.0.1:$4/GSrvrsControl/ (root $2)"
exec sleep 30
STANDIN
cat >"$scratch/build/bin/tiffinora" <<'STANDIN'
#!/usr/bin/env bash
for _ in $(seq 100); do [[ -s out/server.pid ]] && break; sleep 0.05; done
echo "game $*"
STANDIN
chmod +x "$scratch/build/bin/"*

# run NAME [ENV...]: runs play; sets out.
run() {
  rm -f "$scratch/out/server.pid"
  rm -rf "$scratch/tmp" && mkdir "$scratch/tmp"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "${@:2}" TIFFINORA_SERVER_PORT=18999 TMPDIR="$scratch/tmp" bash "$scratch/scripts/play" 2>&1) ||
    fail "$1: play failed: $out"
  grep -qx "play: the development server is on port 18999; its log is out/dev-server.log" <<<"$out" ||
    fail "$1: no word of the server's log: $out"
  local pid
  pid=$(cat "$scratch/out/server.pid")
  ! kill -0 "$pid" 2>/dev/null || fail "$1: the server still runs after the game ended"
  grep -q "listening on" "$scratch/out/dev-server.log" || fail "$1: the server's output is not in its log"
}

run window DISPLAY=:99
grep -q "Escape goes back a screen; close the window (or Ctrl+C here) to stop" <<<"$out" ||
  fail "window: no word of Escape or of stopping: $out"
grep -q "^game --set hub.baseUrl=http://127.0.0.1:18999/GSrvrsControl/$" <<<"$out" ||
  fail "window: the game was not pointed at the server: $out"

run headless
grep -q "running the demo script headless" <<<"$out" || fail "headless: no word of the demo: $out"
grep -q "Ctrl+C stops it sooner" <<<"$out" || fail "headless: no word of stopping: $out"
grep -q "^game --headless --script scripts/demo/demo.script --data-dir $scratch/tmp/" <<<"$out" ||
  fail "headless: the demo did not run in a fresh data folder: $out"
[[ -z $(ls -A "$scratch/tmp") ]] || fail "headless: the demo's data folder was left behind: $(ls -A "$scratch/tmp")"
# The port taken by another server: play says so on standard error, names the variable to
# choose another, and the game never starts.
mkdir -p "$scratch/tools/dev_server"
ln -s "$source_dir/tools/dev_server/root" "$scratch/tools/dev_server/root"
ln -sf "$bin_dir/tiffinora-server" "$scratch/build/bin/tiffinora-server"
"$bin_dir/tiffinora-server" --root "$source_dir/tools/dev_server/root" --port 0 --quiet >"$scratch/holder.log" 2>&1 &
holder=$!
trap 'kill "$holder" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$scratch/holder.log" && break; sleep 0.05; done
busy=$(sed -n 's/.*listening on http:\/\/[^:]*:\([0-9]*\).*/\1/p' "$scratch/holder.log")
[[ -n $busy ]] || fail "the port holder did not start: $(cat "$scratch/holder.log")"
status=0
err=$(env -u DISPLAY -u WAYLAND_DISPLAY TIFFINORA_SERVER_PORT="$busy" bash "$scratch/scripts/play" 2>&1 >"$scratch/out.txt") ||
  status=$?
[[ $status -eq 1 ]] || fail "busy port: status $status: $err $(cat "$scratch/out.txt")"
grep -q "could not start on port $busy: tiffinora-server: cannot listen on 127.0.0.1:$busy: Address already in use" <<<"$err" ||
  fail "busy port: not said why: $err"
grep -q "TIFFINORA_SERVER_PORT=" <<<"$err" || fail "busy port: the variable to choose another is not named: $err"
! grep -q "^game " "$scratch/out.txt" || fail "busy port: the game started: $(cat "$scratch/out.txt")"
! grep -q "the development server is on port" "$scratch/out.txt" || fail "busy port: a dead server was announced"
echo "play: names the server's log, how to stop, Escape with a window, the demo without; a taken port"
