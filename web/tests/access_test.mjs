// The game for players who come without a finger on the screen, in Debian's Chromium through
// playwright-core: every press goes through the browser's own input (its keyboard, its Gamepad
// API, the accessible twins' DOM events) and each step is checked in the game's state.
// node web/tests/access_test.mjs PAGE_DIR NODE_MODULES_DIR [NATIVE_GAME...]
// Only keys get from the first gift to a run and back, the focus named in the state at every
// step and the page's focus on its twin; only the accessible buttons (found by role and name)
// collect the gift, open and close the settings and start a run, and the live region reads the
// messages; a gamepad stand-in presses PLAY, walks, pauses and goes back; the system's wish for
// less motion reaches the settings; zoom is allowed; EXPORT's file imports on the desktop, the
// desktop's export imports through IMPORT, and a damaged file is refused with nothing changed.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {
  checker, loadPlaywright, loaded, openPage, runInChromium, saved, state, timed, waitForGame, waitForState,
  whenReady,
} from './harness.mjs';

const [pageDir, modulesDir, ...natives] = process.argv.slice(2);
const chromium = loadPlaywright(pageDir, modulesDir);
const native = natives.find((game) => existsSync(game));

const checks = checker();
const { check } = checks;

const NOW = 1766400000;
const DESKTOP = { viewport: { width: 800, height: 900 } };
const NO_GIFT = '{"int": {"CoinRewardTime": 1999999999, "HintsSeen": 1}, "float": {"COINS": 35}}';

// A page of its own storage on `url`, ready, past the loading panel.
async function visit(browser, url, options = DESKTOP) {
  const context = await browser.newContext(options);
  const opened = await openPage(context, url);
  await waitForGame(opened.page, loaded, 10);
  return { context, ...opened };
}

// The menu with no gift due: the settings written into the data folder, then the page again,
// until the start's message that says when the next gift comes is up.
// The running game may save its own settings over the file before the reload: then again.
async function withoutGift(page, url) {
  let s = null;
  for (let attempt = 0; attempt < 3 && !(s && s.coins === 35); ++attempt) {
    await page.evaluate((prefs) => {
      Module.FS.writeFile('/data/prefs.json', prefs);
      Module.jaywalkFlush();
    }, NO_GIFT);
    await saved(page);
    await page.goto(url);
    await whenReady(page);
    s = await waitForGame(page, (x) => loaded(x) && x.screen.popups.length === 1, 10);
  }
  check(s.coins === 35 && s.screen.focus === 'close', 'no gift is due: the message says when it comes',
        `${s.coins} coins; ${JSON.stringify(s.screen.popups)}`);
  return s;
}

// Presses a key and waits (in game time) for the state it leads to; the focus must then be
// `focus`, and the page's own focus on that button's twin.
async function key(page, name, done, focus, what) {
  await page.keyboard.press(name);
  const s = await waitForGame(page, (x) => done(x) && x.screen.focus === focus && x.screen.focusShown, 3);
  // The page's focus follows within a few frames (the twins are looked at ten times a second).
  await page.waitForFunction((name) => document.activeElement && document.activeElement.dataset.name === name,
                             focus, { timeout: 3000 }).catch(() => {});
  const twin = await page.evaluate(() => {
    const active = document.activeElement;
    return active && active.parentElement && active.parentElement.id === 'twins' ? active.textContent : null;
  });
  check(done(s) && s.screen.focus === focus && s.screen.focusShown, `${what} (${name})`,
        `${s.gameState}, focus ${s.screen.focus}, shown ${s.screen.focusShown}`);
  return { s, twin };
}

async function keyboardOnly(browser, url) {
  const { context, page, problems } = await visit(browser, `${url}?now=${NOW}&ad-seconds=1`);
  let s = await waitForGame(page, (x) => x.screen.visible.includes('Reward_Obj'), 10);
  check(s.screen.focus === 'CollectCoins' && !s.screen.focusShown, 'the gift: the focus is on COLLECT, unlit',
        `${s.screen.focus} ${s.screen.focusShown}`);
  const before = s.coins;
  let step = await key(page, 'Tab', (x) => x.coins === before, 'CollectCoins', 'the first key lights the ring, no more');
  check(step.twin === 'COLLECT', "the page's focus is on COLLECT's twin", step.twin);
  step = await key(page, 'Enter', (x) => x.coins > before && x.screen.popups.length === 1, 'close', 'Enter collects');
  step = await key(page, 'Enter', (x) => x.screen.popups.length === 0, 'PlayButton', 'Enter closes the message');
  check(step.twin === 'PLAY', "the page's focus follows to PLAY", step.twin);
  await key(page, 'ArrowUp', () => true, 'SettingsButton', 'up goes to the gear');
  await key(page, 'ArrowDown', () => true, 'PlayButton', 'and down back to PLAY');
  await key(page, 'Enter', (x) => x.gameState === 'play', 'PauseButton', 'Enter starts a run');
  await page.keyboard.down('Space');
  s = await waitForGame(page, (x) => x.playerState === 'win', 30);
  await page.keyboard.up('Space');
  check(s.playerState === 'win', 'the space bar held walks level 1 to its finish', `${s.playerState}`);
  s = await waitForGame(page, (x) => x.screen.visible.includes('Reward_Obj') && x.screen.focus === 'CollectCoins', 10);
  check(s.screen.focus === 'CollectCoins' && s.level === 2, 'back in the menu, the reward dialog has the focus',
        `${s.screen.focus}, level ${s.level}`);
  await key(page, 'Enter', (x) => x.screen.popups.length === 1, 'close', 'Enter collects the reward');
  await key(page, 'Escape', (x) => x.screen.popups.length === 0, 'PlayButton', 'Esc closes the message');
  check(problems.length === 0, 'no page errors', problems.slice(0, 3).join(' | '));
  await context.close();
}

// Activates a button's twin as a screen reader does (a click on the element itself).
async function activate(page, name, done, what, seconds = 3) {
  const twin = page.getByRole('button', { name, exact: true });
  try {
    await twin.dispatchEvent('click', {}, { timeout: 5000 });
  } catch (error) {
    return check(false, what, error.message.split('\n')[0]);
  }
  const s = await waitForGame(page, done, seconds);
  return check(done(s), what, `${s.gameState}, ${s.screen.visible.join(' ')}`) ? s : null;
}

// The twins' names once they read `expected`, or as they stand after `seconds`: the page looks
// at the buttons ten times a second, so its twins may be a frame or two behind the state.
async function twinNames(page, expected, seconds = 2) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const names = (await page.getByRole('button').allTextContents()).join(',');
    if (names === expected || Date.now() >= end) return names;
    await page.waitForTimeout(50);
  }
}

async function screenReader(browser, url) {
  const { context, page } = await visit(browser, `${url}?now=${NOW}`, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  let s = await waitForGame(page, (x) => x.screen.visible.includes('Reward_Obj'), 10);
  const names = await twinNames(page, 'x2 WATCH AD,COLLECT');
  check(names === 'x2 WATCH AD,COLLECT', 'the gift\'s twins, in reading order', names);
  const before = s.coins;
  s = await activate(page, 'COLLECT', (x) => x.coins > before, 'the twin COLLECT collects the gift');
  const said = await page.waitForFunction(() => /YOU GOT \d+C/.test(document.getElementById('said').textContent),
                                          null, { timeout: 5000 }).then(() => true, () => false);
  check(said, 'the live region reads the payment', await page.evaluate(() => document.getElementById('said').textContent));
  await activate(page, 'OK', (x) => x.screen.popups.length === 0, 'the twin OK closes the message');
  await activate(page, 'SETTINGS', (x) => x.screen.buttons.some((b) => b.name === 'SoundToggle'), 'the twin SETTINGS opens them');
  const sound = page.getByRole('button', { name: 'SOUND', pressed: true });
  check(await sound.count() === 1, 'the sound switch says it is on');
  await activate(page, 'SOUND', (x) => x.settings.sound === false, 'the twin SOUND turns the sound off');
  check(await page.getByRole('button', { name: 'SOUND', pressed: false }).count() === 1, 'and then says it is off');
  await page.getByRole('button', { name: 'MUSIC' }).focus();
  s = await waitForGame(page, (x) => x.screen.focus === 'MusicToggle', 2);
  check(s.screen.focus === 'MusicToggle' && s.screen.focusShown, 'a twin that takes the focus moves the game\'s', s.screen.focus);
  await activate(page, 'DONE', (x) => !x.screen.buttons.some((b) => b.name === 'SoundToggle'), 'the twin DONE closes them');
  await activate(page, 'PLAY', (x) => x.gameState === 'play', 'the twin PLAY starts a run');
  check(await twinNames(page, 'PAUSE') === 'PAUSE', 'a run\'s twin is PAUSE');
  await context.close();
}

// The Gamepad API as a browser has it, with one standard pad whose controls the test sets.
function gamepadStandIn() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'stand-in pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons };
  window.pad = (index, pressed) => {
    buttons[index] = { pressed, touched: pressed, value: pressed ? 1 : 0 };
    pad.timestamp = performance.now();
  };
  navigator.getGamepads = () => [pad];
}

async function gamepad(browser, url) {
  const context = await browser.newContext(DESKTOP);
  await context.addInitScript(gamepadStandIn);
  const { page } = await openPage(context, `${url}?now=${NOW}`);
  await waitForGame(page, loaded, 10);
  let s = await withoutGift(page, `${url}?now=${NOW}`);
  // Sets a control and waits until the game has seen it (a few frames, paused or not) and what it
  // leads to holds.
  const button = async (index, pressed, done = () => true, what = '') => {
    await page.evaluate(([i, p]) => window.pad(i, p), [index, pressed]);
    const from = (await state(page)).profile.frames;
    s = await waitForState(page, (x) => x.profile.frames > from + 5 && done(x), 30);
    if (what) check(done(s), what, `${s.gameState}, focus ${s.screen.focus}, paused ${s.paused}`);
  };
  const A = 0, B = 1, START = 9, RIGHT = 15;
  await button(A, true, (x) => x.screen.focusShown && x.screen.focus === 'close', 'the first A lights the ring on OK');
  await button(A, false);
  await button(A, true, (x) => x.screen.popups.length === 0 && x.screen.focus === 'PlayButton', 'A closes the message');
  await button(A, false);
  await button(A, true, (x) => x.gameState === 'play', 'A presses PLAY');
  await button(A, false);
  const z = s.player.position[2];
  await button(A, true, (x) => x.player.position[2] > z + 1, 'A held walks');
  await button(A, false);
  await button(START, true, (x) => x.paused, 'Start pauses the run');
  await button(START, false);
  await button(RIGHT, true, (x) => x.screen.focus === 'SettingsButton', 'the d-pad goes right to the gear, beside RESUME');
  await button(RIGHT, false);
  await button(B, true, (x) => !x.paused, 'B is Back: the run goes on');
  await context.close();
}

async function lessMotionAndZoom(browser, url) {
  const { context, page } = await visit(browser, `${url}?now=${NOW}`, { ...DESKTOP, reducedMotion: 'reduce' });
  const s = await state(page);
  check(s.settings.reduceMotion === true, 'the system asks for less motion: the game moves less');
  const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
  check(!/user-scalable\s*=\s*no|maximum-scale/.test(viewport), 'the page may be zoomed', viewport);
  await context.close();
}

// The native game on a folder: its state once it is past its start (the saves loaded).
function desktopState(folder) {
  const dump = path.join(folder, 'state.json');
  execFileSync(native, ['--headless', '--seconds', '6', '--quiet', '--now', String(NOW), '--data-dir', folder,
                        '--dump-state', dump], { stdio: 'pipe' });
  return JSON.parse(readFileSync(dump, 'utf8'));
}

async function openSettings(page) {
  await activate(page, 'SETTINGS', (x) => x.screen.buttons.some((b) => b.name === 'ExportButton'), 'the settings offer EXPORT');
}

async function exportAndImport(browser, url) {
  const work = mkdtempSync(path.join(os.tmpdir(), 'jaywalk-access-'));
  try {
    const { context, page } = await visit(browser, `${url}?now=${NOW}`);
    const start = await withoutGift(page, `${url}?now=${NOW}`);
    await activate(page, 'OK', (x) => x.screen.popups.length === 0, 'the twin OK closes the message');
    await openSettings(page);
    const download = page.waitForEvent('download', { timeout: 10000 });
    await activate(page, 'EXPORT', (x) => x.screen.popups.some((p) => p[0] === 'PROGRESS EXPORTED'), 'EXPORT says it did');
    const file = path.join(work, 'browser.jaywalk');
    await (await download).saveAs(file);
    const exported = readFileSync(file);
    check(exported.subarray(0, 6).toString() === 'JWPROG', 'and hands over a progress file', `${exported.length} bytes`);

    if (!native) {
      check(true, 'skipped the desktop half: no desktop game was given');
      for (const done of [(x) => x.screen.popups.length === 0, (x) => !x.screen.buttons.some((b) => b.name === 'ExportButton')]) {
        await page.keyboard.press('Escape');  // the message of the export, then the settings
        await waitForGame(page, done, 3);
      }
    } else {
      const folder = path.join(work, 'desktop');
      execFileSync(native, ['--import', file, '--data-dir', folder, '--quiet'], { stdio: 'pipe' });
      const mine = await state(page);
      const theirs = desktopState(folder);
      check(start.coins === 35 && theirs.level === mine.level && theirs.coins === mine.coins &&
            theirs.shop.selected === mine.shop.selected,
            "the browser's export imports on the desktop", `level ${theirs.level}, ${theirs.coins} coins`);
      // The desktop's progress, moved on, back into the browser through IMPORT.
      execFileSync(native, ['--headless', '--autoplay', '--levels', '2', '--quiet', '--now', String(NOW),
                            '--data-dir', folder], { stdio: 'pipe' });
      const back = path.join(work, 'desktop.jaywalk');
      execFileSync(native, ['--export', back, '--data-dir', folder, '--quiet'], { stdio: 'pipe' });
      const moved = desktopState(folder);
      await page.keyboard.press('Escape');  // the message of the export closes
      const chooser = page.waitForEvent('filechooser', { timeout: 10000 });
      await activate(page, 'IMPORT', () => true, 'IMPORT asks for a file');
      await (await chooser).setFiles(back);
      await page.waitForEvent('load', { timeout: 30000 }).catch(() => {});
      await whenReady(page);
      // Over the start's message of when the gift comes (none is due in either game).
      const s = await waitForGame(page, (x) => loaded(x) && x.screen.popups.length === 2, 15);
      check(s.level === moved.level && s.coins === moved.coins && s.screen.popups[0][0] === 'PROGRESS IMPORTED',
            "the desktop's export imports in the browser",
            `level ${s.level} (desktop ${moved.level}), ${s.coins} coins (desktop ${moved.coins}); ${JSON.stringify(s.screen.popups)}`);
      for (const left of [1, 0]) {
        await page.keyboard.press('Escape');
        await waitForGame(page, (x) => x.screen.popups.length === left, 3);
      }
    }

    // A damaged file: refused in a pop-up, nothing changed, no reload.
    const damaged = Buffer.from(exported);
    damaged[damaged.length >> 1] ^= 0x10;
    writeFileSync(path.join(work, 'damaged.jaywalk'), damaged);
    const before = await state(page);
    await openSettings(page);
    const chooser = page.waitForEvent('filechooser', { timeout: 10000 });
    await activate(page, 'IMPORT', () => true, 'IMPORT asks again');
    await (await chooser).setFiles(path.join(work, 'damaged.jaywalk'));
    const s = await waitForGame(page, (x) => x.screen.popups.some((p) => p[0] === 'IMPORT REFUSED'), 5);
    const popup = s.screen.popups.find((p) => p[0] === 'IMPORT REFUSED');
    check(popup && popup[1] === 'DAMAGED OR CUT SHORT' && s.level === before.level && s.coins === before.coins &&
          s.time > before.time, 'a damaged file is refused with nothing changed', JSON.stringify(s.screen.popups));
    await context.close();
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

await runInChromium(pageDir, chromium, checks, async (browser, url) => {
  await timed('keyboard only', () => keyboardOnly(browser, url));
  await timed('a screen reader', () => screenReader(browser, url));
  await timed('a gamepad', () => gamepad(browser, url));
  await timed('less motion, zoom', () => lessMotionAndZoom(browser, url));
  await timed('export and import', () => exportAndImport(browser, url));
});
