#!/usr/bin/python3
"""Serves the browser site from one folder: the right types for the code, the pictures and the
font, and TCP_NODELAY, so that a small file's body does not wait for the browser's delayed
acknowledgement of its headers."""

import argparse
import functools
import http.server
import socket
import sys

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.webp': 'image/webp',
    '.woff2': 'font/woff2',
    '.webmanifest': 'application/manifest+json',
    '.opus': 'audio/ogg',
    '.mp3': 'audio/mpeg',
    '.png': 'image/png',
    '.html': 'text/html; charset=utf-8',
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    protocol_version = 'HTTP/1.1'

    def setup(self):
        super().setup()
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def send_head(self):
        # A file's time is kept to the second: a build put in place within the second of the last
        # one would be answered "not modified", and a browser would keep the old build's files.
        del self.headers['If-Modified-Since']
        return super().send_head()

    def end_headers(self):
        # The service worker keeps the offline copy; the network copy is always asked afresh.
        self.send_header('Cache-Control', 'no-cache')
        # Isolated from other origins, the page gets a fine clock for its own measurements.
        self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
        self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes or dies mid-transfer is no fault of the site.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description='Serves the Zarvella site.')
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--verbose', action='store_true')
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    try:
        server = Server((args.host, args.port), handler)
    except OSError as error:
        sys.exit(f'serve: cannot listen on {args.host}:{args.port}: {error.strerror}')
    server.verbose = args.verbose
    print(f'Zarvella is served at http://{args.host}:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
