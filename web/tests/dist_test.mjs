// The hostable page as a static host or a games portal gets it:
// node web/tests/dist_test.mjs PAGE_DIR NODE_MODULES_DIR WORK_DIR NAME
// web/dist.py makes the folder and the zip; the zip, unpacked one folder down (as a portal
// hosts a game under its own path), holds what the folder holds, each .gz is its file
// compressed, and the notices are there. Served by web/serve.py (on ::1 where this machine has
// IPv6), the page reaches window.jaywalk.ready in Chromium with no error and no failed request,
// gets the wasm gzipped, registers its offline copy for its own folder only, and its licence
// link opens the notices.
import { spawnSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';
import { launch, loadPlaywright, phoneContext, serve, whenReady } from './harness.mjs';

const [pageDir, modulesDir, workDir, name] = process.argv.slice(2);
const chromium = loadPlaywright(pageDir, modulesDir);
const webDir = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');

let failures = 0;
function check(ok, what, detail = '') {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? `: ${detail}` : ''}`);
}

function run(command, args) {
  const result = spawnSync(command, args, { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`${command} ${args.join(' ')}: ${result.stderr || result.error}`);
  return result.stdout;
}

function filesIn(folder, prefix = '') {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => (entry.isDirectory()
    ? filesIn(path.join(folder, entry.name), `${prefix}${entry.name}/`)
    : [`${prefix}${entry.name}`])).sort();
}

// Whether this machine can listen on IPv6's loopback (some containers have no IPv6 at all).
function canListenOn(host) {
  return new Promise((resolve) => {
    const probe = net.createServer();
    probe.once('error', () => resolve(false));
    probe.listen(0, host, () => probe.close(() => resolve(true)));
  });
}

rmSync(workDir, { recursive: true, force: true });
const out = path.join(workDir, 'out');
run('python3', [path.join(webDir, 'dist.py'), pageDir, out, name]);
const folder = path.join(out, name);
const hosted = path.join(workDir, 'host', 'games', name);
mkdirSync(hosted, { recursive: true });
run('python3', ['-m', 'zipfile', '-e', path.join(out, `${name}.zip`), hosted]);

const files = filesIn(hosted);
check(JSON.stringify(files) === JSON.stringify(filesIn(folder)), 'the zip holds what the folder holds', files.join(' '));
check(files.includes('index.html'), 'index.html at the top of the zip');
for (const large of ['jaywalk.wasm', 'jaywalk.js']) check(files.includes(`${large}.gz`), `${large}.gz beside ${large}`);
for (const gz of files.filter((f) => f.endsWith('.gz'))) {
  const same = gunzipSync(readFileSync(path.join(hosted, gz))).equals(readFileSync(path.join(hosted, gz.slice(0, -3))));
  check(same, `${gz} is ${gz.slice(0, -3)} compressed`);
}
const notices = readFileSync(path.join(hosted, 'notices.txt'), 'utf8');
check(notices.startsWith('MIT License') && /Copyright \(c\) The Jaywalk authors/.test(notices),
  'the notices open with the game\'s licence');
check(/Bitstream Vera Fonts Copyright[\s\S]*Arev Fonts Copyright/.test(notices),
  'the notices hold the font\'s licence in full');
const wasmBytes = statSync(path.join(hosted, 'jaywalk.wasm')).size;
check(readFileSync(path.join(hosted, 'index.html'), 'utf8').includes(`data-wasm-bytes="${wasmBytes}"`),
  'the page knows the wasm\'s size', `${wasmBytes} bytes`);

const host = (await canListenOn('::1')) ? '::1' : '127.0.0.1';
if (host !== '::1') console.log('note: no IPv6 loopback here; served on 127.0.0.1');
const { server, url } = await serve(path.join(workDir, 'host'), host);
const pageUrl = `${url}games/${name}/`;
const browser = await launch(chromium);
try {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  const problems = [];
  let wasmEncoding = null;
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
  page.on('requestfailed', (request) => problems.push(`failed: ${request.url()}`));
  page.on('response', async (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
    if (response.url().endsWith('/jaywalk.wasm')) wasmEncoding = (await response.allHeaders())['content-encoding'] || 'none';
  });
  await page.goto(`${pageUrl}?data=fresh`);
  await whenReady(page);
  check(problems.length === 0, `ready at ${pageUrl} with no error`, problems.join('; '));
  check(wasmEncoding === 'gzip', 'the wasm came gzipped', `Content-Encoding: ${wasmEncoding}`);
  const scope = await page.evaluate(() => Promise.race([
    navigator.serviceWorker.ready.then((registration) => registration.scope),
    new Promise((resolve) => setTimeout(() => resolve('none in 20 s'), 20000))]));
  check(scope === pageUrl, 'the offline copy covers the game\'s folder only', scope);
  const href = await page.evaluate(() => document.querySelector('#loading a').href);
  const linked = await context.request.get(href);
  check(linked.ok() && (await linked.text()).includes('Third-party notices'), 'the licence link opens the notices', href);
  await context.close();
} finally {
  await browser.close();
  server.kill();
}
console.log(failures ? `${failures} check(s) failed` : 'the hostable page works');
process.exit(failures ? 1 : 0);
