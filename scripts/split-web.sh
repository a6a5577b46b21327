#!/usr/bin/env bash
# Splits the search's code out of the web build's wasm into guide.deferred.wasm, which the page
# fetches after the app's first frame: the start never runs it, and a slow phone's first visit
# then waits for less. The functions that the start runs stay, as a run of the instrumented build
# in headless Chromium tells; of the rest, those of search and of the window's search field
# (search::, SearchField::) go, and those that hand the reader's appointments to the calendar
# writer's module ("Add to calendar": their names hold Calendar or calendar_). A call into one
# before the page has fetched it loads it there and then.
# Usage: split-web.sh TREE SITE, TREE holding the link's guide.wasm (instrumented) and
# guide.wasm.orig, SITE the site put together with the instrumented guide.wasm, whose guide.wasm
# is replaced by the primary module and beside which guide.deferred.wasm is written.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$1
site=$2
work=$(mktemp -d)
server= taker= browser=
cleanup() {
  for process in $server $taker $browser; do kill "$process" 2>/dev/null; done
  rm -rf "$work" "$site/profile.html"
}
trap cleanup EXIT
features=(--enable-exception-handling --enable-bulk-memory --enable-sign-ext
  --enable-mutable-globals)

# The page as it is, with a script that, once the first frame is in, posts the functions that
# ran to a listener of this script's own. Chromium's virtual time cannot be the wait: it runs on
# while the wasm compiles, which on a busy machine outlasts any budget.
listener=$(python3 -c 'import socket; s = socket.socket(); s.bind(("", 0)); print(s.getsockname()[1])')
probe='<script>
  addEventListener("load", () => {
    const wait = setInterval(() => {
      if (typeof guidePage === "undefined" || guidePage.firstFrameAt === null) return;
      clearInterval(wait);
      const size = 1 << 20;
      const at = Module._malloc(size);
      const bytes = HEAPU8.subarray(at, at + Module.asm.__write_profile(at, size));
      fetch("http://127.0.0.1:@LISTENER@/", { method: "POST", mode: "no-cors", body: bytes.slice() });
    }, 50);
  });
</script>'
PROBE=${probe/@LISTENER@/$listener} python3 -c 'import os, sys; page = open(sys.argv[1]).read()
open(sys.argv[2], "w").write(page.replace("</body>", os.environ["PROBE"] + "\n</body>"))' \
  "$site/index.html" "$site/profile.html"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("", 0)); print(s.getsockname()[1])')
bash scripts/serve-web.sh --port "$port" "$site" 2>"$work/server.log" &
server=$!
python3 - "http://127.0.0.1:$port/" <<'PY'
import sys, time, urllib.request
for _ in range(100):
    try:
        urllib.request.urlopen(sys.argv[1], timeout=1)
        break
    except OSError:
        time.sleep(0.1)
else:
    sys.exit("split-web.sh: the server did not start")
PY
# Takes one post, the profile, and ends; or ends after two minutes with none.
python3 - "$listener" "$work/start.profile" <<'PY' &
import http.server, sys, threading
class Take(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        open(sys.argv[2], "wb").write(body)
        self.send_response(204)
        self.end_headers()
        threading.Thread(target=self.server.shutdown).start()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", int(sys.argv[1])), Take)
threading.Timer(120, server.shutdown).start()
server.serve_forever()
PY
taker=$!
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
/usr/bin/chromium --headless --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync "${sandbox[@]}" \
  --user-data-dir="$work/profile" --remote-debugging-port=0 \
  "http://127.0.0.1:$port/profile.html" >/dev/null 2>"$work/chromium.log" &
browser=$!
wait "$taker" || true
taker=
kill "$browser" 2>/dev/null || true
wait "$browser" 2>/dev/null || true
browser=
if [ ! -s "$work/start.profile" ]; then
  echo "split-web.sh: the instrumented app did not reach its first frame in Chromium" >&2
  exit 1
fi

# The profile's account of what ran, and what of search and the calendar did not.
wasm-split --split "$tree/guide.wasm.orig" --profile="$work/start.profile" "${features[@]}" -v \
  -o1 "$work/kept.wasm" -o2 "$work/rest.wasm" >"$work/split.log" 2>&1
python3 - "$work/split.log" "$work/deferred.txt" <<'PY'
import re, sys
lines = open(sys.argv[1]).read().split("\n")
def named(prefix):
    line = next((l for l in lines if l.startswith(prefix)), None)
    if line is None:
        sys.exit("split-web.sh: wasm-split did not say which functions it " + prefix.lower())
    return [name for name in line[len(prefix):].strip().split(", ") if name]
# wasm-split writes a name's spaces and punctuation as \XX.
plain = lambda name: re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)
later = re.compile(r"search::|SearchField::|Calendar|calendar_")
deferred = [n for n in named("Splitting out functions:") if later.search(plain(n))]
for part in ("search::", "AddToCalendar"):
    if not any(part in plain(n) for n in deferred):
        sys.exit("split-web.sh: no function of " + part + " is left to split out")
open(sys.argv[2], "w").write("\n".join(deferred) + "\n")
PY
wasm-split --split "$tree/guide.wasm.orig" --split-funcs=@"$work/deferred.txt" "${features[@]}" \
  -o1 "$site/guide.wasm" -o2 "$site/guide.deferred.wasm"
