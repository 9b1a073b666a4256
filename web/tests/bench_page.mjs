// Figures of the page (bench/README.md): transfer sizes, navigation to the first menu frame in
// headless Chromium, and frames on the level-60 street (frames per second under SwiftShader, and
// the wasm's own work per frame).
// node web/tests/bench_page.mjs PAGE_DIR NODE_MODULES_DIR GAME_UNDER_NODE
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  finger, launch, loadPlaywright, loaded, openPage, phoneContext, reopen, saved, serve, state, waitForState,
  measureFrames,
} from './harness.mjs';

const [pageDir, modulesDir, gameUnderNode] = process.argv.slice(2);
const chromium = loadPlaywright(pageDir, modulesDir);
const NOW = 1766400000;
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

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
    const context = await phoneContext(browser);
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

  const context = await phoneContext(browser);
  const { page } = await openPage(context, `${url}?now=${NOW}`);
  await page.evaluate((saves) => {
    for (const [name, bytes] of Object.entries(saves)) Module.FS.writeFile(`/data/${name}`, new Uint8Array(bytes));
    Module.jaywalkFlush();
  }, files);
  await saved(page);
  await reopen(page, `${url}?now=${NOW + 10}`);
  let s = await waitForState(page, loaded, 120);
  const menu = await measureFrames(page, 8);
  console.log(`menu of level ${s.level} (its street is built at PLAY): ${menu.fps.toFixed(1)} fps, wasm work ${menu.medianWorkMs.toFixed(2)} ms per frame (median of ${menu.frames})`);
  if (s.screen.visible.includes('Reward_Obj')) {
    await page.evaluate(() => window.jaywalk.tap('CollectCoins'));
    await waitForState(page, (x) => x.screen.popups.length > 0, 30);
    await page.evaluate(() => window.jaywalk.tap('close'));
    await waitForState(page, (x) => x.screen.popups.length === 0 && !x.screen.visible.includes('Reward_Obj'), 30);
  }
  await page.evaluate(() => window.jaywalk.tap('PlayButton'));
  s = await waitForState(page, (x) => x.gameState !== 'menu' && x.street, 60);
  const touch = await finger(context, page);
  await touch.down(195, 500);
  const walking = await measureFrames(page, 8);
  await touch.up();
  s = await state(page);
  console.log(`street of level ${s.level}: ${s.street ? s.street.blocks.join(' ') : 'none'}`);
  console.log(`that street walked: ${walking.fps.toFixed(1)} fps, wasm work ${walking.medianWorkMs.toFixed(2)} ms per frame (median of ${walking.frames}), player at z ${s.player.position[2].toFixed(1)}, ${s.gameState}/${s.playerState}`);
  await context.close();
} finally {
  await browser.close();
  server.kill();
}
console.log(`load average after: ${os.loadavg().map((x) => x.toFixed(1)).join(' ')}`);
