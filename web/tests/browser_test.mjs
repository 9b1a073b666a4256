// The page in Debian's Chromium on a phone-sized viewport with touch, through playwright-core:
// node web/tests/browser_test.mjs PAGE_DIR NODE_MODULES_DIR [--figures]
// Serves PAGE_DIR with web/serve.py on 127.0.0.1, then checks that the menu renders, a gift is
// collected, PLAY and a real touch hold walk the player through level 1, and a reload keeps
// the purse and the level; also a bad query option and a browser without storage.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { existsSync } from 'node:fs';
import { countColours } from './png.mjs';

const [pageDir, modulesDir] = process.argv.slice(2);
const figures = process.argv.includes('--figures');
const here = path.dirname(fileURLToPath(import.meta.url));
const CHROMIUM = '/usr/lib/chromium/chromium';  // Debian's, never a downloaded one

// Exit 77: CTest counts the run as skipped, with the reason.
function skip(reason) {
  console.log(`skipped: ${reason}`);
  process.exit(77);
}
if (!existsSync(CHROMIUM)) skip(`no Chromium at ${CHROMIUM} (Debian package chromium; scripts/web test installs it)`);
if (!existsSync(path.join(pageDir, 'index.html'))) skip(`no page in ${pageDir}`);
let chromium;
try {
  ({ chromium } = createRequire(path.resolve(modulesDir, 'x.js'))('playwright-core'));
} catch (error) {
  skip(`no playwright-core in ${modulesDir} (scripts/web test installs it)`);
}

let failures = 0;
let passed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? `: ${detail}` : ''}`);
}

function serve() {
  const server = spawn('python3', [path.join(here, '..', 'serve.py'), pageDir, '127.0.0.1', '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (found) resolve({ server, url: found[0] });
    });
    server.on('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const state = async (page) => JSON.parse(await page.evaluate(() => window.jaywalk.state()));

// Polls the game's state until `done` holds; the last state either way.
async function waitForState(page, done, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (done(s) || Date.now() > end) return s;
    await sleep(100);
  }
}

async function openPage(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error' || /webgl|GL_INVALID|GL ERROR/i.test(text)) problems.push(`console: ${text}`);
  });
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.jaywalk && window.jaywalk.ready, null, { timeout: 60000 });
  return { page, problems, firstFrameMs: Date.now() - start };
}

async function saved(page) {
  await page.waitForFunction(() => window.jaywalk.pendingSaves === 0, null, { timeout: 10000 });
}

// Frames per second and the wasm's own work per frame, over `seconds` of the page running.
async function measureFrames(page, seconds) {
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
    return { fps: (frames * 1000) / (performance.now() - start), medianWorkMs: work[work.length >> 1] };
  }, seconds * 1000);
}

async function phoneContext(browser) {
  return browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
}

const NOW = 1766400000;
const loaded = (x) => !x.screen.visible.includes('loading');

async function reopen(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.jaywalk && window.jaywalk.ready, null, { timeout: 60000 });
  return waitForState(page, loaded, 60);
}

async function mainRun(browser, url) {
  const context = await phoneContext(browser);
  const { page, problems, firstFrameMs } = await openPage(context, `${url}?data=fresh&now=${NOW}`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  check(canvas.width === 780 && canvas.height === 1688, 'the canvas fills the screen at the device pixel ratio',
        `${canvas.width}x${canvas.height}`);
  check(!canvas.scrollable, 'the page does not scroll');
  let s = await waitForState(page, loaded, 60);
  const colours = countColours(await page.screenshot());
  check(colours >= 200, 'the menu renders in many colours', `${colours} colours`);
  check(s.gameState === 'menu' && s.level === 1, 'a fresh start is on the menu of level 1', `${s.gameState}, level ${s.level}`);

  await page.evaluate(() => window.jaywalk.tap('PlayButton'));
  s = await waitForState(page, (x) => x.gameState !== 'menu', 10);
  const startZ = s.player.position[2];
  // A real finger: pressed in the middle of the screen and held until the level is won.
  const touch = await context.newCDPSession(page);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 500, id: 1 }] });
  const walked = await waitForState(page, (x) => x.player.position[2] > startZ + 2, 20);
  check(walked.player.position[2] > startZ + 2, 'a touch hold walks the player',
        `z ${startZ.toFixed(2)} -> ${walked.player.position[2].toFixed(2)}`);
  const won = await waitForState(page, (x) => x.level === 2, 120);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check(won.level === 2, 'holding on wins level 1', `level ${won.level}, ${won.gameState}`);
  await sleep(500);
  await saved(page);
  const before = await state(page);

  // Later, with the gift due: what was saved is back, and the gift pays.
  s = await reopen(page, `${url}?now=${NOW + 600}`);
  check(s.coins === before.coins && s.level === before.level, 'a reload keeps the purse and the level',
        `${before.coins} coins, level ${before.level} -> ${s.coins} coins, level ${s.level}`);
  await page.evaluate(() => window.jaywalk.tap('GiftButton'));
  await waitForState(page, (x) => x.screen.visible.includes('CollectCoins') || x.screen.popups.length > 0, 10);
  await page.evaluate(() => window.jaywalk.tap('CollectCoins'));
  const gifted = await waitForState(page, (x) => x.coins > before.coins, 10);
  check(gifted.coins > before.coins, 'a gift is collected', `${before.coins} -> ${gifted.coins} coins`);
  await saved(page);
  s = await reopen(page, `${url}?now=${NOW + 700}`);
  check(s.coins === gifted.coins, 'and kept over the next reload', `${s.coins} coins`);

  let frames = null;
  if (figures) frames = await measureFrames(page, 5);
  check(problems.length === 0, 'no WebGL or page errors', problems.slice(0, 3).join(' | '));
  await context.close();
  return { firstFrameMs, frames };
}

async function badOption(browser, url) {
  const context = await phoneContext(browser);
  const { page, problems } = await openPage(context, `${url}?data=fresh&ads=sometimes`);
  const line = await page.evaluate(() => document.getElementById('notice').textContent);
  const s = await state(page);
  check(/--ads/.test(line) && /default/.test(line) && !line.includes('\n'), 'a bad query option is one line on the page', line);
  check(problems.some((p) => p.includes('sometimes')), 'and on the console');
  check(s.gameState === 'menu', 'and the game starts all the same');
  await context.close();
}

async function noStorage(browser, url) {
  const context = await phoneContext(browser);
  await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  const { page } = await openPage(context, url);
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('popup')).display !== 'none');
  const s = await state(page);
  check(shown && s.gameState === 'menu', 'without storage the game plays and says once that progress is not kept');
  await context.close();
}

const { server, url } = await serve();
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args });
try {
  const main = await mainRun(browser, url);
  await badOption(browser, url);
  await noStorage(browser, url);
  if (figures) {
    console.log(`figure: navigation to the first menu frame ${main.firstFrameMs} ms`);
    console.log(`figure: menu after a reload ${main.frames.fps.toFixed(1)} fps, wasm work per frame ${main.frames.medianWorkMs.toFixed(2)} ms (median)`);
  }
} catch (error) {
  check(false, 'the browser run', error.stack);
} finally {
  await browser.close();
  server.kill();
}
console.log(`${passed} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
