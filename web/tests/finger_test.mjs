// The game as a phone player meets it, in Debian's Chromium through playwright-core, by finger
// only: every button is found through window.jaywalk.buttons() and pressed with a real touch at
// the centre of its drawn rectangle, and each step is checked in the game's state.
// node web/tests/finger_test.mjs PAGE_DIR NODE_MODULES_DIR
// The first minutes on a notched portrait phone and on a landscape one: the gift, a run paused
// by its button and by the page being hidden, level 1 walked to its finish, the reward, the
// settings and the shop, every button clear of the notch and the home bar. Then, on the
// landscape phone, a second chance revived by touch; and the page on plain http, with a mouse.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  PLAIN_HOST, buttons, checker, finger, loadPlaywright, loaded, openPage, runInChromium, saved, state, timed,
  touchButton, waitForGame, waitForState, whenReady,
} from './harness.mjs';

const [pageDir, modulesDir] = process.argv.slice(2);
const chromium = loadPlaywright(pageDir, modulesDir);
const fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'tests', 'fixtures');

const checks = checker();
const { check } = checks;

const NOW = 1766400000;
const PORTRAIT = { name: 'portrait 390x844', viewport: { width: 390, height: 844 }, insets: { top: 47, bottom: 34 } };
const LANDSCAPE = { name: 'landscape 844x390', viewport: { width: 844, height: 390 }, insets: { left: 47, right: 47, bottom: 21 } };

// A phone at three device pixels per CSS pixel, with its notch and home bar; `notch()` gives the
// page its insets again (Chromium drops the emulated ones when a page that went fullscreen is
// navigated again, as a phone never would).
async function phone(browser, shape) {
  const context = await browser.newContext({ viewport: shape.viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await context.addInitScript(recordAudioContexts);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const notch = () => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: shape.insets });
  await notch();
  return { context, page, notch };
}

// Keeps every AudioContext the page makes in window.audioContexts, to see whether it plays, and
// the compressors made on them in window.audioLimiters, to see what the mix goes through.
function recordAudioContexts() {
  const Real = window.AudioContext;
  if (!Real) return;
  window.audioContexts = [];
  window.audioLimiters = [];
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      window.audioContexts.push(this);
    }
    createDynamicsCompressor() {
      const node = super.createDynamicsCompressor();
      window.audioLimiters.push(node);
      return node;
    }
  };
}
const audioStates = (page) => page.evaluate(() => (window.audioContexts || []).map((c) => c.state).join(' '));

// Headless Chromium never hides a page: the page is told as a browser tells it when the player
// switches to another app.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Every button a finger can press lies inside the screen less its insets.
async function clearOfInsets(page, shape, where) {
  const { width, height } = shape.viewport;
  const inset = { top: 0, right: 0, bottom: 0, left: 0, ...shape.insets };
  const list = await buttons(page);
  const stray = list.filter((b) => b.x < inset.left - 0.5 || b.y < inset.top - 0.5 ||
                                   b.x + b.width > width - inset.right + 0.5 || b.y + b.height > height - inset.bottom + 0.5);
  const told = stray.length === 0 ? '' : ` (the page reads ${await page.evaluate(() => {
    const probe = [...document.body.children].find((e) => e.style.padding.includes('safe-area'));
    const style = probe && getComputedStyle(probe);
    return style ? `${style.paddingTop} ${style.paddingRight} ${style.paddingBottom} ${style.paddingLeft}` : 'nothing';
  })})`;
  check(list.length > 0 && stray.length === 0, `${where}: every button is clear of the insets`,
        stray.map((b) => `${b.name} ${b.x},${b.y} ${b.width}x${b.height}`).join('; ') + told || list.map((b) => b.name).join(' '));
}

// Waits for a button to be there for a finger (or to be gone); whether it came to be so.
async function waitForButton(page, name, there = true, seconds = 5) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if ((await buttons(page)).some((b) => b.name === name) === there) return true;
    if (Date.now() > end) return false;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Touches the button (for `holdMs` when given) and waits, up to `gameSeconds` of game time, for
// the state it leads to; false (and a failure) when it does not come.
async function press(page, name, done, what, gameSeconds = 2, holdMs = 0) {
  try {
    await touchButton(page, name, holdMs);
  } catch (error) {
    return check(false, what, error.message);
  }
  const s = await waitForGame(page, done, gameSeconds);
  return check(done(s), what, `${s.gameState}, ${s.screen.visible.join(' ')}`) ? s : null;
}

// The phone's page, still open, for what comes next.
async function firstMinutes(browser, url, shape) {
  const phoneAndPage = await phone(browser, shape);
  const { context, page } = phoneAndPage;
  const { problems } = await openPage(context, `${url}?now=${NOW}&ad-seconds=1`, page);
  let s = await waitForGame(page, (x) => loaded(x) && x.screen.visible.includes('Reward_Obj'), 10);
  await clearOfInsets(page, shape, 'the gift');
  // COLLECT pays what the dialog shows.
  const gift = Number.parseInt(s.screen.texts.reward_amount, 10);
  const before = s.coins;
  s = await press(page, 'CollectCoins', (x) => x.coins === before + gift && x.screen.popups.length === 1,
                  `COLLECT pays the ${gift} coins shown`);
  if (!s) return phoneAndPage;
  await press(page, 'close', (x) => x.screen.popups.length === 0, 'the message closes with its OK');
  await clearOfInsets(page, shape, 'the menu');
  await press(page, 'PlayButton', (x) => x.gameState === 'play', 'PLAY, touched slowly, starts a run', 10, 400);
  await clearOfInsets(page, shape, 'the run');
  await press(page, 'PauseButton', (x) => x.paused, 'the pause button pauses it');
  await press(page, 'ResumeButton', (x) => !x.paused, 'RESUME resumes it');

  // The game's sound goes out loud, through one compressor set as a limiter.
  const limiters = await page.evaluate(() => (window.audioLimiters || []).map((n) => [n.threshold.value, n.ratio.value]));
  check(limiters.length === 1 && limiters[0][0] <= -1 && limiters[0][1] >= 12, 'the mix goes through a limiter',
        JSON.stringify(limiters));

  // Away means paused, and silent, until RESUME.
  const playing = await audioStates(page);
  await setHidden(page, true);
  s = await waitForGame(page, (x) => x.paused, 1);
  await page.waitForFunction(() => (window.audioContexts || []).every((c) => c.state === 'suspended'), null, { timeout: 5000 }).catch(() => {});
  check(s.paused, 'a hidden page pauses the run');
  check(/running/.test(playing) && !/running/.test(await audioStates(page)), 'and its sound stops',
        `${playing} -> ${await audioStates(page)}`);
  await setHidden(page, false);
  s = await waitForState(page, (x) => !x.paused, 1.5);
  check(s.paused, 'back on the page, the run still waits');
  await press(page, 'ResumeButton', (x) => !x.paused && x.gameState === 'play', 'RESUME goes on');

  // A finger held in the middle of the street walks level 1 to its finish.
  const touch = await finger(context, page);
  const { width, height } = shape.viewport;
  await touch.down(width / 2, height / 2);
  s = await waitForGame(page, (x) => x.playerState === 'win' || x.gameState !== 'play', 30);
  await touch.up();
  check(s.playerState === 'win', 'a touch held walks level 1 to its finish', `${s.playerState} at z ${s.player.position[2].toFixed(1)}`);
  s = await waitForGame(page, (x) => x.screen.visible.includes('Reward_Obj'), 8);
  const reward = Number.parseInt(s.screen.texts.reward_amount, 10);
  const purse = s.coins;
  check(s.level === 2, 'the next level is saved', `level ${s.level}`);
  await press(page, 'CollectCoins', (x) => x.coins === purse + reward, `the reward dialog's COLLECT pays ${reward}`);
  await press(page, 'close', (x) => x.screen.popups.length === 0, 'and its message closes');

  await touchButton(page, 'SettingsButton').catch((error) => check(false, 'the gear', error.message));
  check(await waitForButton(page, 'SoundToggle'), 'the gear opens the settings');
  s = await press(page, 'SoundToggle', (x) => x.settings.sound === false, 'the sound switch turns the sound off');
  await clearOfInsets(page, shape, 'the settings');
  await touchButton(page, 'SettingsClose').catch((error) => check(false, 'DONE', error.message));
  check(await waitForButton(page, 'SoundToggle', false) && (await state(page)).settings.sound === false,
        'DONE closes the settings, the sound stays off');

  s = await press(page, 'ShopButton', (x) => x.screen.visible.includes('ChangeA_Obj'), 'SHOP opens the shop');
  await clearOfInsets(page, shape, 'the shop');
  const shown = s ? s.shop.currOnDisplayIndex : -1;
  await press(page, 'NextButton', (x) => x.shop.currOnDisplayIndex === shown + 1, 'the next character is on show');
  await press(page, 'ShopExitButton', (x) => x.screen.visible.includes('Menu_obj'), "the shop's exit leads back to the menu");
  check(problems.length === 0, 'no WebGL or page errors', problems.slice(0, 3).join(' | '));
  return phoneAndPage;
}

// The saved level as a level record holds it: the fixture's level 7, made another.
function levelRecord(level) {
  const bytes = readFileSync(path.join(fixtures, 'nrbf', 'level-7.fun'));
  const at = bytes.lastIndexOf(Buffer.from([7, 0, 0, 0]));
  bytes.writeInt32LE(level, at);
  return [...bytes];
}

// A level whose street hits a player who only holds, early: REVIVE by touch revives.
async function secondChance({ context, page, notch }, url, shape) {
  await page.evaluate((record) => {
    Module.FS.writeFile('/data/Data.fun', new Uint8Array(record));
    Module.FS.writeFile('/data/prefs.json', '{"int": {"CoinRewardTime": 1999999999, "HintsSeen": 1}}');
    Module.jaywalkFlush();
  }, levelRecord(12));
  await saved(page);
  await page.goto(`${url}?now=${NOW}&ad-seconds=1`);
  await notch();  // before the game starts and reads them
  await whenReady(page);
  let s = await waitForGame(page, loaded, 10);
  check(s.level === 12, 'a data folder on level 12', `level ${s.level}`);
  // As the loading panel goes the menu asks after the gift, and tells that it is not due yet.
  s = await waitForGame(page, (x) => x.screen.popups.length === 1, 2);
  await press(page, 'close', (x) => x.screen.popups.length === 0, 'the start-up\'s gift message closes');
  await press(page, 'PlayButton', (x) => x.gameState === 'play', 'PLAY');
  await clearOfInsets(page, shape, 'the run after a reload');
  const touch = await finger(context, page);
  await touch.down(shape.viewport.width / 2, shape.viewport.height / 2);
  s = await waitForGame(page, (x) => x.gameState === 'reviveMode', 20);
  await touch.up();
  check(s.gameState === 'reviveMode', 'holding on, the player is hit and has a second chance', s.playerState);
  await clearOfInsets(page, shape, 'the second chance');
  await press(page, 'ReviveButton', (x) => x.gameState === 'revivePlay' && x.playerState === 'secondLife',
              'REVIVE pressed by touch revives after the advert', 30);
}

// A computer on plain http: the page says once, in one line, what it cannot do there, and plays;
// a mouse click that comes right after the cursor jumps onto COLLECT collects.
async function plainHttpWithAMouse(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const plain = url.replace('127.0.0.1', PLAIN_HOST);
  const { page, problems } = await openPage(context, `${plain}?now=${NOW}`);
  const lines = await page.evaluate(() => [...document.getElementById('notice').children].map((l) => l.textContent));
  check(lines.length === 1 && /offline/.test(lines[0]) && /second tab/.test(lines[0]),
        'plain http is told once, in one line', lines.join(' | '));
  let s = await waitForGame(page, (x) => loaded(x) && x.screen.visible.includes('Reward_Obj'), 10);
  const collect = (await buttons(page)).find((b) => b.name === 'CollectCoins');
  const before = s.coins;
  await page.mouse.move(1, 1);
  await page.mouse.click(collect.x + collect.width / 2, collect.y + collect.height / 2);
  s = await waitForGame(page, (x) => x.coins > before, 2);
  check(s.coins > before, 'a click right after the cursor jumps onto COLLECT collects', `${before} -> ${s.coins} coins`);
  check(problems.every((p) => p.includes(lines[0])), 'and the game plays', problems.join(' | '));
  await context.close();
}

await runInChromium(pageDir, chromium, checks, async (browser, url) => {
  await (await timed(PORTRAIT.name, () => firstMinutes(browser, url, PORTRAIT))).context.close();
  const landscape = await timed(LANDSCAPE.name, () => firstMinutes(browser, url, LANDSCAPE));
  await timed('the second chance', () => secondChance(landscape, url, LANDSCAPE));
  await landscape.context.close();
  await timed('plain http, with a mouse', () => plainHttpWithAMouse(browser, url));
});
