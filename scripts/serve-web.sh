#!/usr/bin/env bash
# Serves the web build (build-web/, from scripts/build-web.sh) over HTTP on 127.0.0.1, or with
# --lan on every address of this machine so that a phone on the same network can open it.
# It serves as a static host would: the files at the top of the folder and nothing else (no
# folders, no listings, no links out of it, no encoded separators), each precompressed copy
# (.br, .gz) sent to a browser that accepts it, the right types, and validators on every file so
# that a revalidation costs a 304 and a new service worker is seen on the next visit. It holds
# against clients that open connections and send nothing: those are closed after a while, and
# the number of connections is bounded, the longest idle one giving way to a new one.
# Usage: serve-web.sh [--lan] [--port N] [DIR]; DIR is taken from the current folder.
set -euo pipefail
usage() {
  echo "usage: serve-web.sh [--lan] [--port N] [DIR]" >&2
  exit 2
}
host=127.0.0.1
port=8080
dir=$(dirname "$0")/../build-web
named=
while (($#)); do
  case $1 in
    --lan) host=0.0.0.0 ;;
    --port)
      port=${2-}
      if ! [[ $port =~ ^[0-9]{1,5}$ ]] || ((10#$port < 1 || 10#$port > 65535)); then
        echo "serve-web.sh: --port takes a number from 1 to 65535, not '$port'" >&2
        exit 2
      fi
      port=$((10#$port))
      shift
      ;;
    -*) usage ;;
    *)
      [ -z "$named" ] || usage
      dir=$1 named=1
      ;;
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
import errno
import hashlib
import http.server
import os
import re
import socket
import stat
import sys
import threading
import time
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
# A connection that sends nothing for this long is closed; so is one whose reader takes no
# part of a file for as long.
IDLE_SECONDS = 10
# Far more than the few connections a browser opens, and far below the files a process may have.
MAX_CONNECTIONS = 200
CHUNK_BYTES = 1 << 16
# A q-value: 0 to 1, with at most three decimals.
QVALUE = re.compile(r"(0(\.[0-9]{0,3})?|1(\.0{0,3})?)")


def log(text):
    sys.stderr.write("serve-web.sh: %s\n" % text)


def accepted(header):
    """The content codings that an Accept-Encoding header allows: q > 0, or a q that is not a
    q-value, which counts as absent."""
    allowed = set()
    for part in header.split(","):
        name, *params = [item.strip() for item in part.split(";")]
        q = 1.0
        for param in params:
            key, _, value = param.partition("=")
            if key.strip().lower() == "q" and QVALUE.fullmatch(value.strip()):
                q = float(value)
        if name and q > 0:
            allowed.add(name.lower())
    return allowed


def inside(file):
    """The real path of `file` when it is a regular file at the top of the folder, else None."""
    real = os.path.realpath(file)
    if os.path.dirname(real) != directory or not os.path.isfile(real):
        return None
    return real


def app_file(raw_path):
    """The file under `directory` that a request's path names, or an HTTP status refusing it."""
    path = raw_path.split("?", 1)[0].split("#", 1)[0]
    # A separator hidden in an escape would name a path that the folder's own layout does not.
    if not path.startswith("/") or re.search(r"%(2f|5c)", path, re.IGNORECASE) or "\\" in path:
        return 400
    name = urllib.parse.unquote(path)
    if name == "/":
        name = "/index.html"
    name = name[1:]
    # The app's files lie at the top of the folder: no folders, hidden files or copies.
    if (not name or "/" in name or "\0" in name or name.startswith(".")
            or name.endswith((".br", ".gz"))):
        return 404
    # A link may stay only if it leads to a file inside the folder.
    return inside(os.path.join(directory, name)) or 404


def read_regular(path):
    """The bytes and the modification time of `path`, or None when it is no longer a regular file:
    opened without waiting, so that a pipe put in its place is not waited on."""
    try:
        fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_NOFOLLOW | os.O_CLOEXEC)
    except OSError:
        return None
    with os.fdopen(fd, "rb") as stream:
        status = os.fstat(fd)
        if not stat.S_ISREG(status.st_mode):
            return None
        return stream.read(), status.st_mtime


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "guide-serve"
    sys_version = ""
    # Every read and every write of the connection: the wait for a request, its headers, and
    # each chunk of a file.
    timeout = IDLE_SECONDS

    def handle_one_request(self):
        self.server.waiting(self.connection)
        super().handle_one_request()

    def parse_request(self):
        self.server.busy(self.connection)
        return super().parse_request()

    def finish(self):
        self.server.busy(self.connection)
        super().finish()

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
        # The copy sent is checked as the file is: a copy that links out is passed over.
        for name, suffix in ENCODINGS:
            copy = inside(file + suffix) if name in allowed else None
            if copy:
                coding, served = name, copy
                break
        read = read_regular(served)
        if read is None:
            return self.refuse(404)
        content, modified = read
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
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        # The names stay the same from build to build: every use revalidates, which costs a 304
        # while nothing changed. Offline, the service worker answers.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if body:
            view = memoryview(content)
            for start in range(0, len(content), CHUNK_BYTES):
                self.wfile.write(view[start:start + CHUNK_BYTES])


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 128

    def __init__(self, address):
        self.lock = threading.Lock()
        self.open = 0
        # The connections waiting for a request, each with the time it began to wait.
        self.idle = {}
        self.full = False
        super().__init__(address, Handler)

    def waiting(self, connection):
        with self.lock:
            self.idle[connection] = time.monotonic()

    def busy(self, connection):
        with self.lock:
            self.idle.pop(connection, None)

    def process_request(self, request, client_address):
        with self.lock:
            if self.open >= MAX_CONNECTIONS:
                if not self.idle:
                    request.close()
                    return
                # The one that has waited longest gives way; its thread ends as it is shut.
                oldest = min(self.idle, key=self.idle.get)
                del self.idle[oldest]
                try:
                    oldest.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            self.open += 1
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.lock:
            self.open -= 1
            self.idle.pop(request, None)
        super().shutdown_request(request)

    def get_request(self):
        try:
            answer = super().get_request()
        except OSError as problem:
            # Out of files: say so once, and wait a little rather than spin on the listener.
            if problem.errno in (errno.EMFILE, errno.ENFILE):
                if not self.full:
                    log("cannot take a connection: %s" % problem.strerror)
                self.full = True
                time.sleep(0.1)
            raise
        self.full = False
        return answer

    def handle_error(self, request, client_address):
        problem = sys.exc_info()[1]
        if not isinstance(problem, OSError):
            log("a request from %s failed: %r" % (client_address[0], problem))


try:
    server = Server((host, port))
except OSError as problem:
    log("cannot listen on %s:%d: %s" % (host, port, problem.strerror))
    sys.exit(2)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
EOF
