#!/usr/bin/env python3
"""Serves a built page folder on 127.0.0.1 until interrupted.

Usage: serve.py [--max-age SECONDS] FOLDER [PORT]
PORT is 8000 unless given; 0 picks a free one. Files are sent to be asked
for again at each load, or with --max-age to be kept that long, as many hosts
send them. Prints the address it serves at once it is listening. Any static
web host serves the same folder as well; this one is for trying it here.
"""
import email.utils
import functools
import http.server
import os
import sys

# Beside each file the build writes it compressed: the best the browser takes
# is sent, as a school's server would.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header takes, by name."""
    taken = set()
    for item in (header or "").split(","):
        name, _, parameters = item.strip().partition(";")
        weight = parameters.strip()
        if name and weight.replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            taken.add(name.strip().lower())
    return taken


class PageHandler(http.server.SimpleHTTPRequestHandler):
    cache_control = "no-cache"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        taken = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(path) and os.path.isfile(path + suffix):
                return self.send_encoded(path, path + suffix, name)
        return super().send_head()

    def send_encoded(self, path, encoded, name):
        stream = open(encoded, "rb")
        try:
            stat = os.fstat(stream.fileno())
            if self.unchanged_since(stat.st_mtime):
                stream.close()
                self.send_response(304)
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return None
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", name)
            self.send_header("Content-Length", str(stat.st_size))
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
            self.end_headers()
            return stream
        except BaseException:
            stream.close()
            raise

    # A browser that holds the file asks whether it changed, as of the time
    # it was sent.
    def unchanged_since(self, mtime):
        since = self.headers.get("If-Modified-Since")
        if not since or "If-None-Match" in self.headers:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError):
            return False
        return when is not None and int(mtime) <= when.timestamp()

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
