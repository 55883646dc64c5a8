# The pieces that the server benchmarks share: a server process on a fresh
# database in a temporary folder, a verified session of the demo
# administrator, and a process's memory figures. Sourced after SERVER is set.
PYTHON=/usr/bin/python3
WORK="$(mktemp -d)"
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

CODE=246810
ADMIN=01000000001
APP_ID=txp.admin.console

start_server() {
  : > "$WORK/server.log"
  "$SERVER" --host 127.0.0.1 --port 0 --db "$WORK/bench.sqlite" --files-dir "$WORK/files" --demo \
    --otp-code "$CODE" --app-id "$APP_ID" "$@" > "$WORK/server.log" 2>&1 &
  SERVER_PID=$!
  URL=""
  for _ in $(seq 1 300); do
    URL=$(grep -oE 'listening on http://[0-9.]+:[0-9]+' "$WORK/server.log" | head -1 | sed 's/listening on //') || true
    [ -n "$URL" ] && break
    sleep 0.1
  done
  [ -n "$URL" ] || { cat "$WORK/server.log" >&2; exit 1; }
}

stop_server() {
  kill "$SERVER_PID"; wait "$SERVER_PID" 2>/dev/null || true; SERVER_PID=""
}

# A verified session of the demo administrator, through the sign-in steps.
sign_in() {
  TOKEN=$(curl -s -D - -o /dev/null -X POST -H "PackageID: $APP_ID" -H 'Content-Type: application/json' \
    -d "{\"phoneNum\":\"$ADMIN\",\"timestamp\":\"2024-05-01T09:07\"}" "$URL/auth/login" \
    | grep -i '^authorization:' | cut -d' ' -f2 | tr -d '\r')
  curl -s -o /dev/null -X POST -d '' -H "appId: $APP_ID" "$URL/otp/send/${ADMIN:1}?countryCode=20"
  curl -s -o /dev/null -X POST -d '' -H "appId: $APP_ID" "$URL/otp/verify/${ADMIN:1}?countryCode=20&pinCode=$CODE"
  [ "$(curl -s -o /dev/null -w '%{http_code}' -H "Authorization: $TOKEN" "$URL/api/roles")" = 200 ]
}

kib() { grep "^$2:" "/proc/$1/status" | awk '{print $2}'; }

