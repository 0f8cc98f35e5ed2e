#!/usr/bin/env python3
"""A small HTTPS file server for the update tests, on a free loopback port.

Usage: https_server.py ROOT CERT KEY PORT_FILE

Serves the files under ROOT. Writes the port it listens on to PORT_FILE once it accepts
connections. Two kinds of companion files change how a path is answered:
  NAME.redirect  answer NAME with "302 Found" to the address held in this file
  NAME.truncate  announce NAME's full length, send half of it and stop the whole server
"""
import http.server
import os
import ssl
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        local = self.translate_path(self.path)
        if os.path.isfile(local + ".redirect"):
            with open(local + ".redirect") as f:
                target = f.read().strip()
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if os.path.isfile(local + ".truncate"):
            with open(local, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            os._exit(0)
        super().do_GET()

    def log_message(self, format, *args):
        pass


def main():
    root, cert, key, port_file = sys.argv[1:5]
    handler = lambda *a, **k: Handler(*a, directory=root, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
