// What the page's browser checks and figures share: Debian's Chromium through playwright-core,
// the page served by web/serve.py on 127.0.0.1, and the game's state read through window.jaywalk.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const CHROMIUM = '/usr/lib/chromium/chromium';  // Debian's, never a downloaded one
export const PLAIN_HOST = 'jaywalk.test';
const here = path.dirname(fileURLToPath(import.meta.url));

// Exit 77: CTest counts the run as skipped, with the reason.
export function skip(reason) {
  console.log(`skipped: ${reason}`);
  process.exit(77);
}

export function loadPlaywright(pageDir, modulesDir) {
  if (!existsSync(CHROMIUM)) skip(`no Chromium at ${CHROMIUM} (Debian package chromium; scripts/web test installs it)`);
  if (!existsSync(path.join(pageDir, 'index.html'))) skip(`no page in ${pageDir}`);
  try {
    return createRequire(path.resolve(modulesDir, 'x.js'))('playwright-core').chromium;
  } catch (error) {
    return skip(`no playwright-core in ${modulesDir} (scripts/web test installs it)`);
  }
}

// What the checks add to a plain browser: sound that plays before the first touch, so that its
// stopping can be seen, and a name for 127.0.0.1 that is no secure context (plain http).
const CHECK_FLAGS = ['--autoplay-policy=no-user-gesture-required', `--host-resolver-rules=MAP ${PLAIN_HOST} 127.0.0.1`];

export async function launch(chromium, extra = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', ...extra];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args });
}

// web/serve.py on a free port of `host` (an address as serve.py takes it).
export function serve(pageDir, host = '127.0.0.1') {
  const server = spawn('python3', [path.join(here, '..', 'serve.py'), pageDir, host, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/served at (http:\/\/\S+\/)/);
      if (found) resolve({ server, url: found[1] });
    });
    server.on('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
  });
}

// Pass-or-fail lines, each with when it came (seconds into the run, to show where a slow run
// spends its time), counted for the closing line.
export function checker() {
  const start = Date.now();
  const counts = { passed: 0, failed: 0 };
  function check(ok, what, detail = '') {
    counts[ok ? 'passed' : 'failed']++;
    const at = ((Date.now() - start) / 1000).toFixed(1);
    console.log(`${at.padStart(5)} ${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? `: ${detail}` : ''}`);
    return ok;
  }
  return { check, counts };
}

// One part of a test, and how long it took.
export async function timed(what, work) {
  const start = Date.now();
  console.log(`--    ${what}`);
  const result = await work();
  console.log(`      (${what}: ${((Date.now() - start) / 1000).toFixed(1)} s)`);
  return result;
}

// Serves the page and runs `body(browser, url)` in one Chromium (a throw is one failure), then
// ends the process with the closing line "N passed, N failed" and its verdict.
export async function runInChromium(pageDir, chromium, { check, counts }, body) {
  const { server, url } = await serve(pageDir);
  const browser = await launch(chromium, CHECK_FLAGS);
  try {
    await body(browser, url);
  } catch (error) {
    check(false, 'the browser run', error.stack);
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`${counts.passed} passed, ${counts.failed} failed`);
  process.exit(counts.failed ? 1 : 0);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
export const state = async (page) => JSON.parse(await page.evaluate(() => window.jaywalk.state()));
export const loaded = (x) => !x.screen.visible.includes('loading');

// Polls the game's state until `done` holds; the last state either way.
export async function waitForState(page, done, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (done(s) || Date.now() > end) return s;
    await sleep(100);
  }
}

// Polls the game's state until `done` holds or `gameSeconds` of game time have passed, however
// slowly a loaded machine draws the frames (a paused game's clock stands still: `wallSeconds`
// caps the wait); the last state either way.
export async function waitForGame(page, done, gameSeconds, wallSeconds = 300) {
  const wallEnd = Date.now() + wallSeconds * 1000;
  let s = await state(page);
  const end = s.time + gameSeconds;
  while (!done(s) && s.time <= end && Date.now() <= wallEnd) {
    await sleep(100);
    s = await state(page);
  }
  return s;
}

export async function phoneContext(browser, deviceScaleFactor = 2) {
  return browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor, hasTouch: true, isMobile: true });
}

export async function whenReady(page) {
  await page.waitForFunction(() => window.jaywalk && window.jaywalk.ready, null, { timeout: 60000 });
}

// A page that records page errors and WebGL complaints; ready once the game's first frame ran.
export async function openPage(context, url, page = null) {
  page = page || await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error' || /webgl|GL_INVALID|GL ERROR/i.test(text)) problems.push(`console: ${text}`);
  });
  await page.goto(url);
  await whenReady(page);
  return { page, problems, firstFrameMs: await page.evaluate(() => window.jaywalk.readyAt) };
}

// Navigates again; the state once the saves have been read (a second of game time in).
export async function reopen(page, url) {
  await page.goto(url);
  await whenReady(page);
  return waitForState(page, (x) => x.time > 2, 60);
}

export async function saved(page) {
  await page.waitForFunction(() => window.jaywalk.pendingSaves === 0, null, { timeout: 10000 });
}

// Frames per second and the wasm's own work per frame (median), over `seconds` of the page.
export async function measureFrames(page, seconds) {
  return page.evaluate(async (ms) => {
    const work = [];
    let frames = 0;
    const start = performance.now();
    await new Promise((resolve) => {
      const tick = () => {
        frames++;
        work.push(Module._jaywalk_frame_work_ms());
        if (performance.now() - start < ms) requestAnimationFrame(tick);
        else resolve();
      };
      requestAnimationFrame(tick);
    });
    work.sort((a, b) => a - b);
    return { fps: (frames * 1000) / (performance.now() - start), medianWorkMs: work[work.length >> 1], frames };
  }, seconds * 1000);
}

// A real finger on the screen, through the browser's own touch input.
export async function finger(context, page) {
  const cdp = await context.newCDPSession(page);
  return {
    down: (x, y) => cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] }),
    up: () => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
  };
}

// The buttons a finger can press now, topmost first, in CSS pixels of the page.
export const buttons = async (page) => JSON.parse(await page.evaluate(() => window.jaywalk.buttons()));

// Presses the named button as a player does: found by its drawn rectangle and touched at its
// centre with a real touch, lifted at once or after `holdMs`. Throws when no finger can press it now.
export async function touchButton(page, name, holdMs = 0) {
  const all = await buttons(page);
  const found = all.find((b) => b.name === name);
  if (!found) throw new Error(`${name} cannot be pressed now (only ${all.map((b) => b.name).join(', ') || 'nothing'})`);
  const x = found.x + found.width / 2, y = found.y + found.height / 2;
  if (!holdMs) {
    await page.touchscreen.tap(x, y);
  } else {
    const touch = await finger(page.context(), page);
    await touch.down(x, y);
    await sleep(holdMs);
    await touch.up();
  }
  return found;
}
