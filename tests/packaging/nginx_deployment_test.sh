#!/usr/bin/env bash
# The deployment of packaging/nginx/tiffinora-server.conf: Debian's nginx, started here on a
# loopback port with a configuration of its own in a temporary folder, in front of the
# server. Answers through nginx are byte for byte the server's own; a second identical
# configuration request is a cache hit that never reaches the server; a changed document shows
# through once the server's cache time has passed; the media come from nginx itself.
# Arguments: the build folder, the source folder.
set -euo pipefail
build=$1
source_dir=$2
fail() {
  echo "nginx_deployment: $*" >&2
  exit 1
}
command -v nginx >/dev/null || fail "nginx is missing (scripts/setup installs it)"
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

root=$scratch/root
cp -r "$source_dir/tools/dev_server/root" "$root"
cache_seconds=2
"$build/bin/tiffinora-server" --root "$root" --port 0 --cache-seconds "$cache_seconds" \
  --max-connections-per-address 1024 >"$scratch/server.log" &
pids+=($!)
for _ in $(seq 100); do
  grep -q "listening on" "$scratch/server.log" && break
  sleep 0.05
done
server_port=$(sed -n 's|.*http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$scratch/server.log")
[[ -n $server_port ]] || fail "the server did not start: $(cat "$scratch/server.log")"
nginx_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# The site file as shipped, with the content root, the server, the public side and the cache
# moved into this test's folder.
mkdir -p "$scratch/nginx" "$scratch/cache"
sed -e "s|/usr/share/tiffinora/server-root|$root|g" \
  -e "s|server 127.0.0.1:8765;|server 127.0.0.1:$server_port;|" \
  -e "s|listen 80;|listen 127.0.0.1:$nginx_port;|" -e "/listen \[::\]:80;/d" \
  -e "s|/var/cache/nginx/tiffinora|$scratch/cache|" \
  "$source_dir/packaging/nginx/tiffinora-server.conf" >"$scratch/nginx/site.conf"
# Started by root, nginx's workers would take another user, who may not enter this folder.
user=""
[[ $(id -u) -ne 0 ]] || user="user root;"
cat >"$scratch/nginx/nginx.conf" <<CONF
$user
worker_processes 1;
daemon off;
pid $scratch/nginx/nginx.pid;
error_log $scratch/nginx/error.log warn;
events { worker_connections 256; }
http {
  access_log off;
  client_body_temp_path $scratch/nginx/body;
  proxy_temp_path $scratch/nginx/proxy;
  fastcgi_temp_path $scratch/nginx/fastcgi;
  uwsgi_temp_path $scratch/nginx/uwsgi;
  scgi_temp_path $scratch/nginx/scgi;
  include /etc/nginx/mime.types;
  include $scratch/nginx/site.conf;
}
CONF
nginx -t -c "$scratch/nginx/nginx.conf" -p "$scratch/nginx/" >"$scratch/nginx/check.log" 2>&1 ||
  fail "nginx refuses the site: $(cat "$scratch/nginx/check.log")"
nginx -c "$scratch/nginx/nginx.conf" -p "$scratch/nginx/" &
pids+=($!)
through=http://127.0.0.1:$nginx_port/GSrvrsControl/ADN
direct=http://127.0.0.1:$server_port/GSrvrsControl/ADN
for _ in $(seq 100); do
  curl -s -o /dev/null --max-time 1 "http://127.0.0.1:$nginx_port/" && break
  sleep 0.05
done

form="bundle=com.glimmerkeep.tiffinora&platform=Amazon&domain=Glimmer%20Keep"
# post URL FORM OUTPUT: the body into OUTPUT, the headers into OUTPUT.head
post() {
  curl -sS --max-time 5 -D "$3.head" -o "$3" -d "$2" "$1/Seladn.php"
}
configuration_requests() {
  grep -c "^POST /GSrvrsControl/ADN/Seladn.php" "$scratch/server.log" || true
}
cache_status() {
  tr -d '\r' <"$1.head" | sed -n 's/^X-Cache-Status: //Ip'
}

post "$direct" "$form" "$scratch/direct.xml"
before=$(configuration_requests)
post "$through" "$form" "$scratch/first.xml"
post "$through" "$form" "$scratch/second.xml"
cmp -s "$scratch/direct.xml" "$scratch/first.xml" || fail "the answer through nginx differs from the server's"
cmp -s "$scratch/first.xml" "$scratch/second.xml" || fail "the cached answer differs"
[[ $(cache_status "$scratch/first.xml") == MISS ]] || fail "first request: $(cache_status "$scratch/first.xml")"
[[ $(cache_status "$scratch/second.xml") == HIT ]] || fail "second request: $(cache_status "$scratch/second.xml")"
sleep 0.3
[[ $(configuration_requests) -eq $((before + 1)) ]] || fail "the second request reached the server"
# Another form is another entry, and the server's answer again.
post "$direct" "bundle=com.glimmerkeep.tiffinora&platform=Android&domain=Glimmer%20Keep" "$scratch/android_direct.xml"
post "$through" "bundle=com.glimmerkeep.tiffinora&platform=Android&domain=Glimmer%20Keep" "$scratch/android.xml"
cmp -s "$scratch/android_direct.xml" "$scratch/android.xml" || fail "the Android answer through nginx differs"
! cmp -s "$scratch/android.xml" "$scratch/first.xml" || fail "two forms share one cache entry"
# Refusals pass through and are not kept.
status=$(curl -s --max-time 5 -o /dev/null -w '%{http_code}' -d "bundle=..%2Fx" "$through/Seladn.php")
[[ $status == 400 ]] || fail "a bad bundle through nginx: $status"

# A changed document: the cached one until the cache time has passed, then the new one.
sed -i 's|</AdNetwork>|<!-- changed --></AdNetwork>|' "$root/config/com.glimmerkeep.tiffinora.Amazon.xml"
post "$through" "$form" "$scratch/stale.xml"
cmp -s "$scratch/stale.xml" "$scratch/first.xml" || fail "the cache did not hold the answer for its time"
changed=""
for _ in $(seq 40); do
  sleep 0.25
  post "$through" "$form" "$scratch/fresh.xml"
  if cmp -s "$scratch/fresh.xml" "$root/config/com.glimmerkeep.tiffinora.Amazon.xml"; then
    changed=yes
    break
  fi
done
[[ -n $changed ]] || fail "the changed document did not show through after $cache_seconds s"

# Media: the files themselves, from nginx, without asking the server.
before_media=$(grep -c "^GET " "$scratch/server.log" || true)
for media in PromoImages/moonmuffin_banner.png PromoVideos/moonmuffin_promo.mp4; do
  curl -sSf --max-time 5 -o "$scratch/through" "$through/$media" || fail "$media through nginx"
  curl -sSf --max-time 5 -o "$scratch/direct" "$direct/$media" || fail "$media from the server"
  cmp -s "$scratch/through" "$root/$media" || fail "$media through nginx is not the file"
  cmp -s "$scratch/through" "$scratch/direct" || fail "$media through nginx is not the server's"
done
sleep 0.3
[[ $(grep -c "^GET " "$scratch/server.log" || true) -eq $((before_media + 2)) ]] ||
  fail "nginx asked the server for media"
for refused in config/default.xml PromoImages/..%2F..%2Fconfig%2Fdefault.xml PromoImages/.hidden; do
  status=$(curl -s --max-time 5 -o /dev/null -w '%{http_code}' "$through/$refused")
  [[ $status == 404 ]] || fail "$refused through nginx: $status"
done
echo "nginx_deployment: answers through nginx are the server's; cache hit, refresh after ${cache_seconds}s, media from nginx"
