#!/usr/bin/env python3
"""Serves a built page folder on 127.0.0.1 until interrupted.

Usage: serve.py [--max-age SECONDS] FOLDER [PORT]
PORT is 8000 unless given; 0 picks a free one. Files are sent to be asked
for again at each load, or with --max-age to be kept that long, as many hosts
send them. Prints the address it serves at once it is listening. Any static
web host serves the same folder as well; this one is for trying it here.
"""
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    cache_control = "no-cache"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        # Unless told otherwise, always asked again, so a rebuilt page is
        # seen at the next load; offline the service worker answers instead.
        self.send_header("Cache-Control", self.cache_control)
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    args = sys.argv[1:]
    if args[:1] == ["--max-age"]:
        PageHandler.cache_control = f"max-age={int(args[1])}"
        args = args[2:]
    folder = args[0]
    port = int(args[1]) if len(args) > 1 else 8000
    handler = functools.partial(PageHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving {folder} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            print("stopped", flush=True)


if __name__ == "__main__":
    main()
