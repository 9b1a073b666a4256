#!/usr/bin/env python3
"""Makes the staged page ready for any static host or games portal:
python3 dist.py PAGE_DIR OUT_DIR NAME writes OUT_DIR/NAME/ and OUT_DIR/NAME.zip (index.html at
the zip's top, as portals ask). Every file keeps its relative path; the large text and wasm files
get a gzip copy beside them (NAME.wasm.gz) for hosts that serve precompressed files. The same
page gives the same bytes: no time stamps go into the gzip copies or the zip."""
import gzip
import os
import shutil
import sys
import zipfile

COMPRESSIBLE = ('.wasm', '.js', '.html', '.json', '.webmanifest', '.txt', '.css', '.svg')
LARGE = 10 * 1024  # below this, a second request costs more than the bytes saved
ZIP_TIME = (1980, 1, 1, 0, 0, 0)  # the earliest time a zip can hold


def page_files(folder):
    """The page's files, relative to it, sorted; a .gz left there by a host is not ours."""
    found = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith('.gz'):
                found.append(os.path.relpath(os.path.join(root, name), folder))
    return found


def write_folder(page, folder):
    written = []
    for name in page_files(page):
        target = os.path.join(folder, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(page, name), target)
        written.append(name)
        if name.endswith(COMPRESSIBLE) and os.path.getsize(target) >= LARGE:
            with open(target, 'rb') as f:
                body = gzip.compress(f.read(), compresslevel=9, mtime=0)
            with open(target + '.gz', 'wb') as f:
                f.write(body)
            written.append(name + '.gz')
    return sorted(written)


def write_zip(folder, names, path):
    with zipfile.ZipFile(path, 'w') as archive:
        for name in names:
            entry = zipfile.ZipInfo(name.replace(os.sep, '/'), ZIP_TIME)
            entry.external_attr = 0o644 << 16
            # The .gz copies are compressed already; deflating them again only costs time.
            entry.compress_type = zipfile.ZIP_STORED if name.endswith('.gz') else zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, name), 'rb') as f:
                archive.writestr(entry, f.read(), compresslevel=9)


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: dist.py PAGE_DIR OUT_DIR NAME')
    page, out, name = sys.argv[1:]
    if not os.path.isfile(os.path.join(page, 'index.html')):
        sys.exit(f'dist.py: no page in {page} (scripts/web builds it)')
    os.makedirs(out, exist_ok=True)
    folder, archive = os.path.join(out, name), os.path.join(out, name + '.zip')
    # Made beside the old ones and swapped in, so a failure leaves the last good copy.
    shutil.rmtree(folder + '.new', ignore_errors=True)
    names = write_folder(page, folder + '.new')
    write_zip(folder + '.new', names, archive + '.new')
    shutil.rmtree(folder, ignore_errors=True)
    os.replace(folder + '.new', folder)
    os.replace(archive + '.new', archive)
    size = sum(os.path.getsize(os.path.join(folder, n)) for n in names)
    print(f'{folder}/ ({len(names)} files, {size // 1024} KiB) and {archive} '
          f'({os.path.getsize(archive) // 1024} KiB)')


if __name__ == '__main__':
    main()
