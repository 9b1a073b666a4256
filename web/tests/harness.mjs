// What the page's browser checks and figures share: Debian's Chromium through playwright-core,
// the page served by web/serve.py on 127.0.0.1, and the game's state read through window.jaywalk.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const CHROMIUM = '/usr/lib/chromium/chromium';  // Debian's, never a downloaded one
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

export async function launch(chromium) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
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

export async function phoneContext(browser, deviceScaleFactor = 2) {
  return browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor, hasTouch: true, isMobile: true });
}

export async function whenReady(page) {
  await page.waitForFunction(() => window.jaywalk && window.jaywalk.ready, null, { timeout: 60000 });
}

// A page that records page errors and WebGL complaints; ready once the game's first frame ran.
export async function openPage(context, url) {
  const page = await context.newPage();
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
