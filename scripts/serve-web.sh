#!/usr/bin/env bash
# Serves the web build (build-web/, from scripts/build-web.sh) over HTTP on 127.0.0.1, or with
# --lan on every address of this machine so that a phone on the same network can open it.
# It serves as a static host would: the files at the top of the folder and nothing else (no
# folders, no listings, no links out of it, no encoded separators), each precompressed copy
# (.br, .gz) sent to a browser that accepts it, the right types, and validators on every file so
# that a revalidation costs a 304 and a new service worker is seen on the next visit.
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
import email.utils
import hashlib
import http.server
import os
import re
import sys
import urllib.parse

directory, host, port = os.path.realpath(sys.argv[1]), sys.argv[2], int(sys.argv[3])

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".webp": "image/webp",
    ".json": "application/json",
}
# The precompressed copies beside a file, in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings that an Accept-Encoding header allows (q > 0)."""
    allowed = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        q = re.search(r"q\s*=\s*([0-9.]+)", params)
        if name and (not q or float(q.group(1)) > 0):
            allowed.add(name.strip().lower())
    return allowed


def app_file(raw_path):
    """The file under `directory` that a request's path names, or an HTTP status refusing it."""
    path = raw_path.split("?", 1)[0].split("#", 1)[0]
    # A separator hidden in an escape would name a path that the folder's own layout does not.
    if re.search(r"%(2f|5c)", path, re.IGNORECASE) or "\\" in path:
        return 400
    name = urllib.parse.unquote(path)
    if name == "/":
        name = "/index.html"
    name = name[1:]
    # The app's files lie at the top of the folder: no folders, hidden files or copies.
    if (not name or "/" in name or "\0" in name or name.startswith(".")
            or name.endswith((".br", ".gz"))):
        return 404
    file = os.path.join(directory, name)
    # A link may stay only if it leads to a file inside the folder.
    real = os.path.realpath(file)
    if os.path.dirname(real) != directory or not os.path.isfile(real):
        return 404
    return real


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "guide-serve"
    sys_version = ""

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def refuse(self, status):
        self.send_response(status)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def answer(self, body):
        file = app_file(self.path)
        if isinstance(file, int):
            return self.refuse(file)
        allowed = accepted(self.headers.get("Accept-Encoding", ""))
        coding, served = None, file
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(file + suffix):
                coding, served = name, file + suffix
                break
        with open(served, "rb") as stream:
            content = stream.read()
        tag = '"%s"' % hashlib.sha256(content).hexdigest()[:24]
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        self.send_response(200)
        extension = os.path.splitext(file)[1]
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(content)))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified",
                         email.utils.formatdate(os.path.getmtime(served), usegmt=True))
        # The names stay the same from build to build: every use revalidates, which costs a 304
        # while nothing changed. Offline, the service worker answers.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if body:
            self.wfile.write(content)


server = http.server.ThreadingHTTPServer((host, port), Handler)
server.daemon_threads = True
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
EOF
