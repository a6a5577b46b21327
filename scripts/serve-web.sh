#!/usr/bin/env bash
# Serves the web build (build-web/, from scripts/build-web.sh) over HTTP on 127.0.0.1, or with
# --lan on every address of this machine so that a phone on the same network can open it.
# Usage: serve-web.sh [--lan] [--port N] [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
host=127.0.0.1
port=8080
dir=build-web
while (($#)); do
  case $1 in
    --lan) host=0.0.0.0 ;;
    --port) port=$2; shift ;;
    -*) echo "usage: serve-web.sh [--lan] [--port N] [DIR]" >&2; exit 2 ;;
    *) dir=$1 ;;
  esac
  shift
done
if [ ! -f "$dir/index.html" ]; then
  echo "serve-web.sh: $dir/index.html is missing; build it with scripts/build-web.sh" >&2
  exit 2
fi
if [ "$host" = 0.0.0.0 ]; then
  echo "warning: serving $dir to every machine that can reach this one, over plain HTTP" >&2
  echo "open http://ADDRESS:$port/ on the phone, ADDRESS one of: $(hostname -I 2>/dev/null)" >&2
else
  echo "open http://127.0.0.1:$port/" >&2
fi

exec python3 - "$dir" "$host" "$port" <<'EOF'
import functools
import http.server
import sys

directory, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        # The app's files lie at the top of the folder; the build's own tree below is not served.
        if "/" in self.path.split("?")[0].strip("/"):
            self.send_error(404)
            return None
        return super().send_head()

    def end_headers(self):
        # Always revalidated, so that a rebuilt app is seen; offline, the service worker answers.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


handler = functools.partial(Handler, directory=directory)
server = http.server.ThreadingHTTPServer((host, port), handler)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
EOF
