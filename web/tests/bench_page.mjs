// Figures of the page (bench/README.md): transfer sizes, navigation to the first menu frame in
// headless Chromium, and frames on the menu and on the level-60 street walked by a finger, on a
// phone of 390x844 CSS pixels at device pixel ratio 3 (the canvas's pixels as the render scale
// leaves them, frames per second under SwiftShader, the game's clock against real time, the
// browser's CPU per frame, and the wasm's own work per frame). Exits 1 when the finger did not
// walk the player.
// node web/tests/bench_page.mjs PAGE_DIR NODE_MODULES_DIR GAME_UNDER_NODE
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  finger, launch, loadPlaywright, loaded, openPage, phoneContext, reopen, saved, serve, sleep, state, waitForState,
  measureFrames,
} from './harness.mjs';

const [pageDir, modulesDir, gameUnderNode] = process.argv.slice(2);
const chromium = loadPlaywright(pageDir, modulesDir);
const NOW = 1766400000;
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const RATIO = 3;  // device pixels per CSS pixel of the phone

// CPU seconds so far of every process under this one: the browser, its GPU process (where
// SwiftShader draws) and its renderers.
function browserCpuSeconds() {
  const parent = new Map();
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // gone meanwhile
    }
  }
  let sum = 0;
  for (const [pid, t] of ticks) {
    let p = parent.get(pid);
    while (p > 1 && p !== process.pid) p = parent.get(p) || 0;
    if (p === process.pid) sum += t;
  }
  return sum / 100;  // clock ticks of 1/100 s
}

// measureFrames, with the game's clock against real time, the browser's CPU per frame and the
// canvas's pixels.
async function frames(page, seconds) {
  const cpu = browserCpuSeconds();
  const before = await state(page);
  const start = Date.now();
  const measured = await measureFrames(page, seconds);
  const after = await state(page);
  measured.clock = (after.time - before.time) / ((Date.now() - start) / 1000);
  measured.cpuMsPerFrame = ((browserCpuSeconds() - cpu) * 1000) / measured.frames;
  measured.canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  return measured;
}
const describe = (m) => `canvas ${m.canvas[0]}x${m.canvas[1]}, ${m.fps.toFixed(1)} fps, game clock ${m.clock.toFixed(2)} of real time, ` +
  `browser CPU ${m.cpuMsPerFrame.toFixed(0)} ms per frame, wasm work ${m.medianWorkMs.toFixed(2)} ms per frame (median of ${m.frames})`;

console.log(`load average before: ${os.loadavg().map((x) => x.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
let raw = 0, gzip = 0;
for (const name of readdirSync(pageDir).sort()) {
  const bytes = readFileSync(path.join(pageDir, name));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzip += packed;
  console.log(`size ${name}: ${bytes.length} bytes, ${packed} gzip`);
}
console.log(`size total: ${(raw / 1e6).toFixed(2)} MB, ${(gzip / 1e6).toFixed(2)} MB gzip`);

// A data folder whose saved level is 60: the built-in player plays levels 1 to 59.
const data = mkdtempSync(path.join(os.tmpdir(), 'jaywalk-bench-'));
execFileSync(gameUnderNode, ['--headless', '--autoplay', '--levels', '59', '--quiet', `--now=${NOW}`, '--data-dir', data]);
const files = Object.fromEntries(['Data.fun', 'Char.fun', 'prefs.json'].map((f) => [f, [...readFileSync(path.join(data, f))]]));
rmSync(data, { recursive: true });

const { server, url } = await serve(pageDir);
const browser = await launch(chromium);
try {
  // The game's first frame is its loading panel, which stays 5 s of game time by design; the
  // menu shows when it lifts.
  const firstFrames = [], menus = [];
  for (let i = 0; i < 5; i++) {
    const context = await phoneContext(browser, RATIO);
    const { page, firstFrameMs } = await openPage(context, `${url}?now=${NOW}`);
    firstFrames.push(firstFrameMs);
    menus.push(await page.evaluate(() => new Promise((resolve) => {
      const look = () => {
        if (!JSON.parse(window.jaywalk.state()).screen.visible.includes('loading')) resolve(performance.now());
        else requestAnimationFrame(look);
      };
      look();
    })));
    await context.close();
  }
  const list = (xs) => xs.map((x) => x.toFixed(0)).join(', ');
  console.log(`first frame after navigation: median ${median(firstFrames).toFixed(0)} ms of ${list(firstFrames)}`);
  console.log(`menu shown after navigation: median ${median(menus).toFixed(0)} ms of ${list(menus)}`);

  const context = await phoneContext(browser, RATIO);
  const { page } = await openPage(context, `${url}?now=${NOW}`);
  await page.evaluate((saves) => {
    for (const [name, bytes] of Object.entries(saves)) Module.FS.writeFile(`/data/${name}`, new Uint8Array(bytes));
    Module.jaywalkFlush();
  }, files);
  await saved(page);
  await reopen(page, `${url}?now=${NOW + 10}`);
  let s = await waitForState(page, loaded, 120);
  // The render scale follows the frames; a few seconds settle it before the figures.
  await sleep(4000);
  const menu = await frames(page, 8);
  console.log(`menu of level ${s.level} (its street is built at PLAY): ${describe(menu)}`);
  // The gift check's dialog or its message ("not yet") would take the finger: out of the way.
  s = await state(page);
  if (s.screen.visible.includes('Reward_Obj')) {
    await page.evaluate(() => window.jaywalk.tap('CollectCoins'));
    s = await waitForState(page, (x) => x.screen.popups.length > 0, 30);
  }
  for (let i = 0; i < 5 && s.screen.popups.length > 0; i++) {
    await page.evaluate(() => window.jaywalk.tap('close'));
    s = await waitForState(page, (x) => x.screen.popups.length < s.screen.popups.length, 30);
  }
  await page.evaluate(() => window.jaywalk.tap('PlayButton'));
  s = await waitForState(page, (x) => x.gameState !== 'menu' && x.street, 60);
  const touch = await finger(context, page);
  await touch.down(195, 500);
  await sleep(2000);
  const from = (await state(page)).player.position[2];
  const walking = await frames(page, 8);
  await touch.up();
  s = await state(page);
  const walked = s.player.position[2] - from;
  console.log(`street of level ${s.level}: ${s.street ? s.street.blocks.join(' ') : 'none'}`);
  console.log(`that street walked: ${describe(walking)}; the player walked ${walked.toFixed(1)} units to z ${s.player.position[2].toFixed(1)}, ${s.gameState}/${s.playerState}`);
  await context.close();
  if (!(walked > 2)) {
    console.error('bench_page: the finger did not walk the player; the street figures are not of a walk');
    process.exitCode = 1;
  }
} finally {
  await browser.close();
  server.kill();
}
console.log(`load average after: ${os.loadavg().map((x) => x.toFixed(1)).join(' ')}`);
