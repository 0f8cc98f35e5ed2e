#!/usr/bin/env python3
"""Usage: serve.py PAGES_DIR TILES_DIR PORT_FILE EVENTS_FILE

A static HTTP server for the web-map pages on 127.0.0.1, on a free port that it writes to
PORT_FILE once it listens. Paths under /work/ come from TILES_DIR (the cut tiles), everything else
from PAGES_DIR (the pages and their node_modules). A page reports what it sees by asking for
/event?kind=KIND&...: the query goes as one line to EVENTS_FILE, and the answer is empty. Each
request is logged to stderr. Runs until it is killed."""
import http.server
import os
import sys
import urllib.parse


def main():
    pages, tiles, port_file, events_file = sys.argv[1:5]

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".mjs": "text/javascript", ".js": "text/javascript",
                          ".json": "application/json", ".wasm": "application/wasm"}

        def translate_path(self, path):
            path = urllib.parse.urlsplit(path).path
            if path.startswith("/work/"):
                root, rest = tiles, path[len("/work/"):]
            else:
                root, rest = pages, path.lstrip("/")
            parts = [p for p in urllib.parse.unquote(rest).split("/") if p not in ("", ".", "..")]
            return os.path.join(root, *parts)

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            if url.path == "/event":
                with open(events_file, "a") as f:
                    f.write(url.query + "\n")
                self.send_response(204)
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                return
            super().do_GET()

        def end_headers(self):
            self.send_header("Cache-Control", "no-store")
            super().end_headers()

        def log_message(self, fmt, *args):
            sys.stderr.write("%s\n" % (fmt % args))

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    tmp = port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(tmp, port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
