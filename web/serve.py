#!/usr/bin/env python3
"""Serves the staged page: python3 serve.py DIR HOST PORT. Every file is revalidated, so a
rebuild shows at the next reload; the wasm goes out with the type browsers compile as it
streams in. A browser that accepts gzip gets text and wasm gzipped: from the file's .gz beside
it when that is up to date (as a static host serves precompressed files), else compressed here
once per version of the file. HOST is an IPv4 or IPv6 address or a name; :: is every address
of both families, 0.0.0.0 every IPv4 one."""
import email.utils
import functools
import gzip
import http.server
import io
import ipaddress
import os
import socket
import sys

COMPRESSIBLE = ('.wasm', '.js', '.html', '.json', '.webmanifest', '.txt', '.css', '.svg')


def accepts_gzip(header):
    """Whether an Accept-Encoding value takes gzip: named or '*', with a weight above 0."""
    weights = {}
    for part in header.split(','):
        name, *params = part.split(';')
        weight = 1.0
        for param in params:
            key, _, value = param.partition('=')
            if key.strip().lower() == 'q':
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        weights[name.strip().lower()] = weight
    return weights.get('gzip', weights.get('*', 0.0)) > 0


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.txt': 'text/plain; charset=utf-8'}
    compressed = {}  # path -> (mtime_ns, size, gzip bytes); a race only compresses twice

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        if getattr(self, 'vary', False):
            self.send_header('Vary', 'Accept-Encoding')
        super().end_headers()

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?', 1)[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        self.vary = path.endswith(COMPRESSIBLE)  # either answer depends on Accept-Encoding
        if not (self.vary and os.path.isfile(path) and accepts_gzip(self.headers.get('Accept-Encoding', ''))):
            return super().send_head()
        stat = os.stat(path)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-gz"'
        if tag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.end_headers()
            return None
        body = self.gzipped(path, stat)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header('ETag', tag)
        self.end_headers()
        return io.BytesIO(body)

    def gzipped(self, path, stat):
        """The file gzipped: its own .gz when that is not older than it, else made here."""
        sibling = path + '.gz'
        if os.path.isfile(sibling) and os.stat(sibling).st_mtime_ns >= stat.st_mtime_ns:
            with open(sibling, 'rb') as f:
                return f.read()
        kept = self.compressed.get(path)
        if kept and kept[:2] == (stat.st_mtime_ns, stat.st_size):
            return kept[2]
        with open(path, 'rb') as f:
            body = gzip.compress(f.read(), compresslevel=9, mtime=0)
        self.compressed[path] = (stat.st_mtime_ns, stat.st_size, body)
        return body


class Server(http.server.ThreadingHTTPServer):
    def server_bind(self):
        # '::' takes IPv4 clients too, wherever the system allows both on one socket.
        if self.address_family == socket.AF_INET6 and hasattr(socket, 'IPV6_V6ONLY'):
            try:
                self.socket.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 0)
            except OSError:
                pass
        super().server_bind()


def open_server(host, port, handler):
    family, _, _, _, address = socket.getaddrinfo(host or '0.0.0.0', port, type=socket.SOCK_STREAM,
                                                  flags=socket.AI_PASSIVE)[0]
    server_class = type('Server', (Server,), {'address_family': family})
    return server_class(address, handler)


def url(host, port):
    return f'http://[{host}]:{port}/' if ':' in host else f'http://{host}:{port}/'


def addresses(families):
    """This machine's own addresses, as a phone on the same network would reach it."""
    found = set()
    for family in families:
        try:
            found |= {info[4][0] for info in socket.getaddrinfo(socket.gethostname(), None, family)}
        except OSError:
            pass
    usable = []
    for text in found:
        address = ipaddress.ip_address(text.split('%', 1)[0])
        if not (address.is_loopback or address.is_link_local):
            usable.append(address)
    return [str(a) for a in sorted(usable, key=lambda a: (a.version, a))]


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: serve.py DIR HOST PORT')
    folder, host, port_text = sys.argv[1:]
    if not port_text.isdigit() or int(port_text) > 65535:
        print(f'scripts/web: the port must be a number from 0 to 65535, not {port_text!r}', file=sys.stderr)
        sys.exit(2)
    handler = functools.partial(Handler, directory=folder)
    try:
        server = open_server(host, int(port_text), handler)
    except (OSError, UnicodeError) as error:  # a name that does not resolve, a port in use
        reason = getattr(error, 'strerror', None) or error
        sys.exit(f'scripts/web: cannot serve on {host} port {port_text}: {reason}')
    with server:
        port = server.server_address[1]  # the one picked when 0 was asked for
        if host in ('0.0.0.0', '', '::'):
            both = host == '::'
            print(f'Jaywalk is served on port {port} of every address of this machine:')
            print(f'  here: {url("127.0.0.1", port)}' + (f' or {url("::1", port)}' if both else ''))
            families = (socket.AF_INET, socket.AF_INET6) if both else (socket.AF_INET,)
            for address in addresses(families):
                print(f'  from a phone on the same network: {url(address, port)}')
        else:
            print(f'Jaywalk is served at {url(host, port)}')
        print('Ctrl+C stops it.', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
