#!/usr/bin/env python3
"""Serves the staged page: python3 serve.py DIR HOST PORT. Every file is revalidated, so a
rebuild shows at the next reload; the wasm goes out with the type browsers compile as it
streams in."""
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, *args):
        pass


def addresses():
    """This machine's own addresses, as a phone on the same network would reach it."""
    try:
        found = {info[4][0] for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)}
    except OSError:
        found = set()
    return sorted(a for a in found if not a.startswith('127.'))


def main():
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer((host, port), handler)
    except OSError as error:
        sys.exit(f'scripts/web: cannot serve on {host}:{port}: {error.strerror}')
    with server:
        port = server.server_address[1]  # the one picked when 0 was asked for
        if host in ('0.0.0.0', ''):
            print(f'Jaywalk is served on port {port} of every address of this machine:')
            print(f'  here: http://127.0.0.1:{port}/')
            for address in addresses():
                print(f'  from a phone on the same network: http://{address}:{port}/')
        else:
            print(f'Jaywalk is served at http://{host}:{port}/')
        print('Ctrl+C stops it.', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
