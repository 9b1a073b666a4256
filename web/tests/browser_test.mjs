// The page in Debian's Chromium on a phone-sized viewport with touch, through playwright-core:
// node web/tests/browser_test.mjs PAGE_DIR NODE_MODULES_DIR
// Checks that the menu renders, the first start's gift is collected, PLAY and a real touch hold
// walk the player and lifting stops it, IndexedDB holds the saves as written, and a reload keeps
// the purse and the level, a damaged outfit file is kept aside with nothing else lost, and the
// page asks the browser to keep its storage; also a bad or repeated query option, a browser
// without storage, a second tab on the same saves, a copy to IndexedDB that fails (told, and
// made again by the next save), and a data=fresh visit that leaves the kept progress alone.
import { countColours } from './png.mjs';
import {
  checker, finger, loadPlaywright, loaded, openPage, phoneContext, reopen, runInChromium, saved, sleep, state, timed,
  waitForState, whenReady,
} from './harness.mjs';

const [pageDir, modulesDir] = process.argv.slice(2);
const chromium = loadPlaywright(pageDir, modulesDir);

const checks = checker();
const { check } = checks;

const NOW = 1766400000;
// The saves as IndexedDB holds them (the data folder's store), against the files in the game.
async function storedSaves(page, names = ['Data.fun', 'Char.fun', 'prefs.json']) {
  return page.evaluate((names) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      const missing = [], differing = [];
      let left = names.length;
      for (const name of names) {
        const read = store.get(`/data/${name}`);
        read.onerror = () => reject(read.error);
        read.onsuccess = () => {
          const entry = read.result;
          if (!entry || !entry.contents) {
            missing.push(name);
          } else {
            const mine = Module.FS.readFile(`/data/${name}`);
            const theirs = new Uint8Array(entry.contents);
            if (mine.length !== theirs.length || mine.some((b, i) => b !== theirs[i])) differing.push(name);
          }
          if (--left === 0) resolve({ missing, differing });
        };
      }
    };
  }), names);
}

// Counts the page's calls of navigator.storage.persist() in window.persistAsked.
function countPersistCalls() {
  const storage = navigator.storage;
  if (!storage || !storage.persist) return;
  const persist = storage.persist.bind(storage);
  window.persistAsked = 0;
  storage.persist = () => { window.persistAsked++; return persist(); };
}

// A damaged outfit file in IndexedDB, as the desktop handles one: kept aside under its own name
// with its bytes, the purse and the level still there.
async function damagedOutfit(page, url, before) {
  const garbage = [...Buffer.from('not a record')];
  await page.evaluate((bytes) => {
    Module.FS.writeFile('/data/Char.fun', new Uint8Array(bytes));
    Module.jaywalkFlush();
  }, garbage);
  await saved(page);
  // The fresh outfit record is written as the player is dressed, before the menu shows.
  await reopen(page, `${url}?now=${NOW + 120}`);
  const s = await waitForState(page, loaded, 30);
  await saved(page);
  const kept = await page.evaluate(() => {
    const names = Module.FS.readdir('/data').filter((n) => n.startsWith('Char.fun.corrupt-'));
    return names.map((n) => ({ name: n, bytes: [...Module.FS.readFile(`/data/${n}`)] }));
  });
  const asStored = kept.length === 1 ? await storedSaves(page, [kept[0].name, 'Char.fun']) : null;
  check(kept.length === 1 && kept[0].bytes.join() === garbage.join(), 'a damaged outfit file is kept aside',
        kept.map((k) => k.name).join(' ') || 'none');
  check(asStored && asStored.missing.length === 0 && asStored.differing.length === 0,
        'in IndexedDB too, with a fresh outfit file beside it', JSON.stringify(asStored));
  check(s.coins === before.coins && s.level === before.level, 'and the purse and the level are kept',
        `${before.coins} coins, level ${before.level} -> ${s.coins} coins, level ${s.level}`);
}

// The bytes of a file as IndexedDB holds it (null when it holds none).
async function storedBytes(page, name) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const read = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(`/data/${name}`);
      read.onerror = () => reject(read.error);
      read.onsuccess = () => resolve(read.result && read.result.contents ? [...new Uint8Array(read.result.contents)] : null);
    };
  }), name);
}

// A new browser context holds no storage: every part starts as a first start.
async function mainRun(browser, url) {
  const context = await phoneContext(browser);
  await context.addInitScript(countPersistCalls);
  const { page, problems } = await openPage(context, `${url}?now=${NOW}`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  check(canvas.width === 780 && canvas.height === 1688, 'the canvas fills the screen at the device pixel ratio',
        `${canvas.width}x${canvas.height}`);
  check(!canvas.scrollable, 'the page does not scroll');
  // The first start greets with a coin gift that covers the menu.
  let s = await waitForState(page, (x) => loaded(x) && x.screen.visible.includes('Reward_Obj'), 60);
  const colours = countColours(await page.screenshot());
  check(colours >= 200, 'the menu renders in many colours', `${colours} colours`);
  check(s.gameState === 'menu' && s.level === 1, 'a fresh start is on the menu of level 1', `${s.gameState}, level ${s.level}`);
  const coinsBefore = s.coins;
  await page.evaluate(() => window.jaywalk.tap('CollectCoins'));
  s = await waitForState(page, (x) => x.coins > coinsBefore && x.screen.popups.length > 0, 10);
  check(s.coins > coinsBefore, 'a gift is collected', `${coinsBefore} -> ${s.coins} coins`);
  await page.evaluate(() => window.jaywalk.tap('close'));
  await waitForState(page, (x) => x.screen.popups.length === 0, 10);

  await page.evaluate(() => window.jaywalk.tap('PlayButton'));
  s = await waitForState(page, (x) => x.gameState !== 'menu', 10);
  const startZ = s.player.position[2];
  // A real finger: pressed in the middle of the screen, held, lifted.
  const touch = await finger(context, page);
  await touch.down(195, 500);
  const walked = await waitForState(page, (x) => x.player.position[2] > startZ + 2, 30);
  check(walked.player.position[2] > startZ + 2, 'a touch hold walks the player',
        `z ${startZ.toFixed(2)} -> ${walked.player.position[2].toFixed(2)}`);
  await touch.up();
  const lifted = await waitForState(page, (x) => x.time > walked.time + 0.3, 10);
  const later = await waitForState(page, (x) => x.time > lifted.time + 0.5, 10);
  check(Math.abs(later.player.position[2] - lifted.player.position[2]) < 0.05, 'lifting the finger stops the player',
        `z ${lifted.player.position[2].toFixed(2)} -> ${later.player.position[2].toFixed(2)}`);
  await saved(page);
  const stored = await storedSaves(page);
  check(stored.missing.length === 0 && stored.differing.length === 0, 'IndexedDB holds every save as written',
        `missing ${stored.missing.join(' ') || 'none'}, differing ${stored.differing.join(' ') || 'none'}`);
  const before = await state(page);

  s = await reopen(page, `${url}?now=${NOW + 60}`);
  check(s.coins === before.coins && s.level === before.level, 'a reload keeps the purse and the level',
        `${before.coins} coins, level ${before.level} -> ${s.coins} coins, level ${s.level}`);
  check(await page.evaluate(() => window.persistAsked) >= 1, 'the page asks the browser to keep its storage');
  await damagedOutfit(page, url, before);

  check(problems.length === 0, 'no WebGL or page errors', problems.slice(0, 3).join(' | '));
  await context.close();
}

// Told in the address's terms, not the command line's.
async function badOption(browser, url) {
  const cases = [
    ['ads=sometimes', /^ads=sometimes: expected ready, none, skip or fail, not 'sometimes'; playing with the default options$/],
    ['now=soon', /^now=soon: 'soon' is not a whole number; playing with the default options$/],
    ['ads=none&ads=ready', /^ads is given more than once; give it once; playing with the default options$/],
  ];
  for (const [query, expected] of cases) {
    const context = await phoneContext(browser);
    const { page, problems } = await openPage(context, `${url}?${query}`);
    const line = await page.evaluate(() => document.getElementById('notice').textContent);
    const s = await state(page);
    check(expected.test(line) && !line.includes('--'), `${query} is one line on the page in the address's terms`, line);
    check(problems.some((p) => p.includes(line)), 'and on the console');
    check(s.gameState === 'menu', 'and the game starts all the same');
    await context.close();
  }
}

// IndexedDB refuses a copy (a full quota): the game says so on screen, and the next save stores
// what was not stored, so a reload keeps the coins.
async function saveFails(browser, url) {
  const context = await phoneContext(browser);
  const { page } = await openPage(context, `${url}?now=${NOW}`);
  let s = await waitForState(page, (x) => loaded(x) && x.screen.visible.includes('Reward_Obj'), 60);
  await saved(page);
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    window.refusePuts = true;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.refusePuts) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  const coinsBefore = s.coins;
  await page.evaluate(() => window.jaywalk.tap('CollectCoins'));
  const told = (x) => x.screen.popups.some(([a, b]) => a === 'OPS' && b === 'Could not save your progress');
  s = await waitForState(page, (x) => x.coins > coinsBefore && told(x), 10);
  check(told(s), 'a copy to IndexedDB that fails is told on screen', JSON.stringify(s.screen.popups));
  await saved(page);
  const collected = s.coins;
  await page.evaluate(() => { window.refusePuts = false; });
  while ((await state(page)).screen.popups.length > 0) {
    await page.evaluate(() => window.jaywalk.tap('close'));
    await sleep(100);
  }
  await page.evaluate(() => window.jaywalk.tap('SettingsButton'));
  await sleep(300);
  await page.evaluate(() => window.jaywalk.tap('MusicToggle'));
  await waitForState(page, (x) => x.settings.music === false, 5);
  await saved(page);
  s = await reopen(page, `${url}?now=${NOW + 30}`);
  check(s.coins === collected, 'and the next save stores it: a reload keeps the coins', `${collected} -> ${s.coins} coins`);
  await context.close();
}

// A shared link with data=fresh plays a first start in memory and leaves the kept progress as
// it was, in IndexedDB and on the next visit.
async function scratchVisit(browser, url) {
  const context = await phoneContext(browser);
  const { page } = await openPage(context, `${url}?now=${NOW}`);
  let s = await waitForState(page, (x) => loaded(x) && x.screen.visible.includes('Reward_Obj'), 60);
  await page.evaluate(() => window.jaywalk.tap('CollectCoins'));
  s = await waitForState(page, (x) => x.screen.popups.length > 0, 10);
  await saved(page);
  const kept = await state(page);
  const before = await Promise.all(['Data.fun', 'Char.fun', 'prefs.json'].map((n) => storedBytes(page, n)));

  s = await reopen(page, `${url}?data=fresh&now=${NOW + 60}`);
  const line = await page.evaluate(() => document.getElementById('notice').textContent);
  s = await waitForState(page, (x) => loaded(x) && x.screen.visible.includes('Reward_Obj'), 60);
  check(s.coins === 50 && /scratch/.test(line), 'data=fresh plays a first start and says it is a scratch game',
        `${s.coins} coins; ${line}`);
  await page.evaluate(() => window.jaywalk.tap('CollectCoins'));
  await waitForState(page, (x) => x.coins > 50, 10);
  const after = await Promise.all(['Data.fun', 'Char.fun', 'prefs.json'].map((n) => storedBytes(page, n)));
  check(JSON.stringify(after) === JSON.stringify(before), 'and leaves IndexedDB as it was');

  s = await reopen(page, `${url}?now=${NOW + 120}`);
  check(s.coins === kept.coins && s.level === kept.level, 'the next visit finds the kept progress',
        `${kept.coins} -> ${s.coins} coins`);
  await context.close();
}

async function noStorage(browser, url) {
  const context = await phoneContext(browser);
  await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  const { page } = await openPage(context, url);
  const shown = () => page.evaluate(() => getComputedStyle(document.getElementById('popup')).display !== 'none');
  let s = await waitForState(page, (x) => loaded(x) && x.screen.visible.includes('Reward_Obj'), 60);
  check(await shown() && s.gameState === 'menu', 'without storage the game plays and says that progress is not kept');
  await page.tap('#popup button');
  // A save from memory: the gift, which goes in the purse all the same.
  const coinsBefore = s.coins;
  await page.evaluate(() => window.jaywalk.tap('CollectCoins'));
  s = await waitForState(page, (x) => x.coins > coinsBefore, 10);
  check(s.coins > coinsBefore && !(await shown()), 'and says it once: a save from memory brings no second pop-up',
        `${coinsBefore} -> ${s.coins} coins`);
  await context.close();
}

// One game per data folder: a second tab waits, saying why, and starts with the first one's
// saves once that is closed.
async function secondTab(browser, url) {
  const context = await phoneContext(browser);
  const { page: first } = await openPage(context, `${url}?now=${NOW}`);
  // The gift makes a purse that a first start of the second tab would not have.
  let s = await waitForState(first, (x) => loaded(x) && x.screen.visible.includes('Reward_Obj'), 60);
  await first.evaluate(() => window.jaywalk.tap('CollectCoins'));
  await waitForState(first, (x) => x.coins > s.coins, 10);
  await saved(first);
  s = await state(first);
  const second = await context.newPage();
  await second.goto(`${url}?now=${NOW + 30}`);
  await sleep(2500);
  const waiting = await second.evaluate(() => ({
    ready: window.jaywalk.ready, line: document.getElementById('notice').textContent,
  }));
  check(!waiting.ready && /another tab/.test(waiting.line), 'a second tab waits and says why', waiting.line);
  await first.close();
  await whenReady(second);
  const t = await waitForState(second, (x) => x.time > 2, 60);
  const hidden = await second.evaluate(() => getComputedStyle(document.getElementById('notice')).display === 'none');
  check(t.coins === s.coins && hidden, 'and starts with the first one\'s saves once that is closed',
        `${s.coins} -> ${t.coins} coins`);
  await context.close();
}

await runInChromium(pageDir, chromium, checks, async (browser, url) => {
  for (const part of [mainRun, badOption, noStorage, secondTab, saveFails, scratchVisit]) {
    await timed(part.name, () => part(browser, url));
  }
});
