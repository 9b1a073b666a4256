#!/usr/bin/env python3
"""web/serve.py as browsers and phones meet it: gzip only where the request takes it, the file's
own .gz only while it is up to date, revalidation, and IPv6 as well as IPv4:
python3 serve_test.py (its own scratch folder; no network beyond the loopback)."""
import gzip
import http.client
import os
import socket
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import serve  # noqa: E402

WASM = bytes(range(256)) * 64  # compresses well, as a real wasm does


def has_ipv6_loopback():
    try:
        with socket.socket(socket.AF_INET6) as probe:
            probe.bind(('::1', 0))
        return True
    except OSError:
        return False


class AcceptsGzipTest(unittest.TestCase):
    def test_weights(self):
        cases = [('gzip, deflate, br', True), ('br', False), ('', False), ('*', True),
                 ('gzip;q=0', False), ('gzip;q=0, *', False), ('*;q=0.5', True), ('GZIP', True),
                 ('gzip;q=0.001', True), ('gzip;q=x', False), ('identity, *;q=0', False)]
        for header, expected in cases:
            with self.subTest(header=header):
                self.assertEqual(serve.accepts_gzip(header), expected)


class ServeTest(unittest.TestCase):
    host = '127.0.0.1'

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.write('index.html', b'<!doctype html><title>x</title>' * 100)
        self.write('jaywalk.wasm', WASM)
        self.write('icon.png', b'\x89PNG' + bytes(1000))
        handler = lambda *a, **k: serve.Handler(*a, directory=self.folder.name, **k)  # noqa: E731
        self.server = serve.open_server(self.host, 0, handler)
        self.thread = threading.Thread(target=self.server.serve_forever, args=(0.02,), daemon=True)
        self.thread.start()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        serve.Handler.compressed.clear()
        self.folder.cleanup()

    def write(self, name, data, mtime=None):
        path = os.path.join(self.folder.name, name)
        with open(path, 'wb') as f:
            f.write(data)
        if mtime is not None:
            os.utime(path, (mtime, mtime))

    def get(self, path, method='GET', **headers):
        connection = http.client.HTTPConnection(self.host, self.server.server_address[1], timeout=10)
        connection.request(method, path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_gzip_only_to_who_takes_it(self):
        zipped, body = self.get('/jaywalk.wasm', **{'Accept-Encoding': 'gzip, br'})
        self.assertEqual(zipped.getheader('Content-Encoding'), 'gzip')
        self.assertEqual(zipped.getheader('Content-Type'), 'application/wasm')
        self.assertEqual(int(zipped.getheader('Content-Length')), len(body))
        self.assertEqual(gzip.decompress(body), WASM)
        self.assertLess(len(body), len(WASM) / 4)
        plain, body = self.get('/jaywalk.wasm')
        self.assertIsNone(plain.getheader('Content-Encoding'))
        self.assertEqual(body, WASM)
        for response in (zipped, plain):
            self.assertEqual(response.getheader('Vary'), 'Accept-Encoding', 'a cache must keep both apart')

    def test_folder_index_and_head(self):
        response, body = self.get('/', **{'Accept-Encoding': 'gzip'})
        self.assertEqual(response.status, 200)
        self.assertTrue(gzip.decompress(body).startswith(b'<!doctype html>'))
        head, body = self.get('/jaywalk.wasm', method='HEAD', **{'Accept-Encoding': 'gzip'})
        self.assertEqual((head.status, body, head.getheader('Content-Encoding')), (200, b'', 'gzip'))

    def test_images_go_as_they_are(self):
        response, body = self.get('/icon.png', **{'Accept-Encoding': 'gzip'})
        self.assertIsNone(response.getheader('Content-Encoding'))
        self.assertTrue(body.startswith(b'\x89PNG'))

    def test_own_gz_while_up_to_date(self):
        marked = gzip.compress(b'from the .gz beside it')
        self.write('jaywalk.wasm', WASM, mtime=1_700_000_000)
        self.write('jaywalk.wasm.gz', marked, mtime=1_700_000_000)
        _, body = self.get('/jaywalk.wasm', **{'Accept-Encoding': 'gzip'})
        self.assertEqual(body, marked, 'a precompressed copy as new as its file is served')
        self.write('jaywalk.wasm', WASM[::-1], mtime=1_700_000_100)  # rebuilt after the .gz
        _, body = self.get('/jaywalk.wasm', **{'Accept-Encoding': 'gzip'})
        self.assertEqual(gzip.decompress(body), WASM[::-1], 'an older .gz is never served')

    def test_rebuilt_file_is_compressed_again(self):
        self.get('/jaywalk.wasm', **{'Accept-Encoding': 'gzip'})
        self.write('jaywalk.wasm', b'rebuilt', mtime=1_800_000_000)
        _, body = self.get('/jaywalk.wasm', **{'Accept-Encoding': 'gzip'})
        self.assertEqual(gzip.decompress(body), b'rebuilt')

    def test_revalidation(self):
        first, _ = self.get('/jaywalk.wasm', **{'Accept-Encoding': 'gzip'})
        tag = first.getheader('ETag')
        again, body = self.get('/jaywalk.wasm', **{'Accept-Encoding': 'gzip', 'If-None-Match': tag})
        self.assertEqual((again.status, body), (304, b''))
        self.write('jaywalk.wasm', b'rebuilt', mtime=1_800_000_000)
        changed, _ = self.get('/jaywalk.wasm', **{'Accept-Encoding': 'gzip', 'If-None-Match': tag})
        self.assertEqual(changed.status, 200)

    def test_missing_file_and_escape(self):
        for path in ('/nothing.wasm', '/../../etc/passwd'):
            with self.subTest(path=path):
                response, _ = self.get(path, **{'Accept-Encoding': 'gzip'})
                self.assertEqual(response.status, 404)


@unittest.skipUnless(has_ipv6_loopback(), 'no IPv6 loopback on this machine')
class ServeOnIpv6Test(ServeTest):
    host = '::1'


class AddressTest(unittest.TestCase):
    def test_url_brackets_ipv6(self):
        self.assertEqual(serve.url('::1', 8080), 'http://[::1]:8080/')
        self.assertEqual(serve.url('192.168.1.4', 8080), 'http://192.168.1.4:8080/')

    @unittest.skipUnless(has_ipv6_loopback(), 'no IPv6 loopback on this machine')
    def test_every_address_takes_both_families(self):
        server = serve.open_server('::', 0, serve.Handler)
        try:
            self.assertEqual(server.address_family, socket.AF_INET6)
            with socket.create_connection(('127.0.0.1', server.server_address[1]), timeout=5):
                pass  # an IPv4 client reaches the IPv6 socket
        finally:
            server.server_close()


if __name__ == '__main__':
    unittest.main(verbosity=2)
