// The page around the game: loads jaywalk.wasm with a progress bar, keeps the data folder in
// IndexedDB, turns the query options into the game's arguments, makes the browser's Back the
// game's Back, tells the game the screen's safe area, when the page is hidden and whether the
// system asks for less motion, hands the player the progress file (EXPORT) and takes one
// (IMPORT), keeps the buttons' accessible twins (access.js), and gives tests window.jaywalk.
'use strict';
(function () {
  const DATA = '/data';
  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const notice = document.getElementById('notice');
  const popup = document.getElementById('popup');

  // A line on the bar at the top, under any shown before; the line, to take it back.
  function show(text) {
    const line = document.createElement('div');
    line.textContent = text;
    notice.appendChild(line);
    notice.style.display = 'block';
    return line;
  }
  function tell(text) {
    console.error(text);
    return show(text);
  }
  function untell(line) {
    line.remove();
    if (!notice.firstChild) notice.style.display = 'none';
  }

  // Browsers give the offline copy and the one-tab lock to https pages (and 127.0.0.1) only.
  if (!window.isSecureContext) {
    tell('This page is on plain http: it will not play offline, and a second tab of the game is not kept from overwriting this one\'s progress');
  }

  // ?ads=none&ad-seconds=2&now=1766400000&data=fresh; other keys are not ours and are left alone.
  // The game checks every value given (a bad or repeated one is told in one line, and it starts
  // with the defaults); data= is the page's own. data=fresh plays on a scratch folder in memory
  // for this visit only: a shared link must not reach the progress kept in this browser.
  const query = new URLSearchParams(location.search);
  const args = ['--data-dir', DATA];
  const data = query.getAll('data');
  let scratch = false;
  if (data.length > 1) {
    tell('data is given more than once; give it once; playing with the default options');
  } else if (data.length === 1 && data[0] !== 'fresh') {
    tell(`data=${data[0]}: expected data=fresh; playing with the default options`);
  } else {
    scratch = data.length === 1;
    for (const key of ['ads', 'ad-seconds', 'now']) {
      for (const value of query.getAll(key)) args.push(`--${key}=${value}`);
    }
  }

  let persistent = false;
  let syncing = false;
  let queued = false;
  const jaywalk = {
    ready: false,
    readyAt: 0,  // ms from the start of the navigation to the first frame
    // Copies of the data folder to IndexedDB still to finish (0: every save is stored).
    get pendingSaves() { return (syncing ? 1 : 0) + (queued ? 1 : 0); },
    state: () => Module.UTF8ToString(Module._jaywalk_state()),
    // The buttons a finger can press now, topmost first: [{name, x, y, width, height}] in CSS
    // pixels of the page, as a JSON string.
    buttons: () => Module.UTF8ToString(Module._jaywalk_buttons()),
    tap: (name) => Module.ccall('jaywalk_tap', null, ['string'], [String(name)]),
    back: () => Module._jaywalk_back(),
  };
  window.jaywalk = jaywalk;

  // Saves: the data folder is IndexedDB-backed; every save is copied there at once, one copy at
  // a time, the next one queued behind it. A copy that fails (a full quota) is told by the game
  // on screen; the next save copies whatever is not stored yet again.
  function flush() {
    if (!persistent) return;
    if (syncing) { queued = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) {
        console.error('Jaywalk: saving to IndexedDB failed:', error);
        const why = (error && (error.name || error.message)) || String(error);
        Module.ccall('jaywalk_save_failed', null, ['string'], [why]);
      }
      if (queued) { queued = false; flush(); }
    });
  }

  function mountData(done) {
    const FS = Module.FS;
    FS.mkdir(DATA);
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      FS.mount(FS.filesystems.IDBFS, {}, DATA);
    } catch (e) {
      return done(false);
    }
    FS.syncfs(true, (error) => {
      if (error) {
        try { FS.unmount(DATA); } catch (e) { /* left as a memory folder */ }
        return done(false);
      }
      done(true);
    });
  }

  // One game per data folder, as on the desktop: a second tab waits for the first to close,
  // or each would write its own progress over the other's. Browsers give locks to https pages
  // (and localhost) only; elsewhere a second tab is not caught.
  function holdTheDataFolder(then) {
    if (!navigator.locks) return then();
    let started = false;
    let busy = null;
    const start = () => {
      if (started) return;
      started = true;
      clearTimeout(waiting);
      if (busy) untell(busy);
      then();
    };
    const waiting = setTimeout(() => {
      busy = tell('Jaywalk is open in another tab: it starts here once that one is closed');
    }, 1000);
    navigator.locks.request('jaywalk-data', () => {
      start();
      return new Promise(() => {});  // held for the page's life
    }).catch(start);
  }

  // IMPORT: the progress file the game checked, kept for this visit across the reload that starts
  // the game again; the game imports it before it starts, as --import does.
  const PENDING = 'jaywalk-import';
  const IMPORT_FILE = '/import/progress.jaywalk';
  function putPendingImport() {
    let kept = null;
    try {
      kept = sessionStorage.getItem(PENDING);
      sessionStorage.removeItem(PENDING);
    } catch (e) { /* no session storage: nothing was kept */ }
    if (!kept) return;
    const bytes = Uint8Array.from(atob(kept), (c) => c.charCodeAt(0));
    Module.FS.mkdir('/import');
    Module.FS.writeFile(IMPORT_FILE, bytes);
  }

  function startWhenDataIsIn() {
    putPendingImport();
    Module.addRunDependency('data');
    if (scratch) {
      // Neither the stored folder nor its lock: this visit touches nothing that is kept.
      Module.FS.mkdir(DATA);
      show('data=fresh: a scratch game for this visit only; the progress kept in this browser is left as it is');
      Module.removeRunDependency('data');
      return;
    }
    holdTheDataFolder(() => mountData((ok) => {
      persistent = ok;
      if (!ok) {
        popup.style.display = 'block';
      } else if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(() => {});
      }
      Module.removeRunDependency('data');
    }));
  }
  popup.querySelector('button').addEventListener('click', () => { popup.style.display = 'none'; });

  // Back: a guard entry in the history catches the Back gesture for the game; when the game
  // says back leaves (from the menu), the page goes back past it. Browsers only keep entries
  // made after the player touched the page.
  let guarded = false;
  let leaving = false;
  window.addEventListener('popstate', () => {
    if (leaving) return;
    jaywalk.back();
    history.pushState({ jaywalk: true }, '');
  });

  // The first tap: fullscreen where the browser allows it, and the Back guard.
  window.addEventListener('pointerup', (event) => {
    if (!guarded) { guarded = true; history.pushState({ jaywalk: true }, ''); }
    const root = document.documentElement;
    if (event.pointerType === 'touch' && !document.fullscreenElement && root.requestFullscreen && !jaywalk.triedFullscreen) {
      jaywalk.triedFullscreen = true;
      root.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
  });
  // The notch, the rounded corners and the system bars: env(safe-area-inset-*), read through an
  // element padded by them, handed to the game at start, on resizes and on rotation.
  const insets = document.createElement('div');
  insets.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none; padding: ' +
    'env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(insets);
  let gameStarted = false;
  function handInsets() {
    if (!gameStarted) return;
    const style = getComputedStyle(insets);
    const px = (side) => parseFloat(style[`padding${side}`]) || 0;
    Module._jaywalk_safe_insets(px('Left'), px('Top'), px('Right'), px('Bottom'));
  }
  window.addEventListener('resize', handInsets);
  window.addEventListener('orientationchange', handInsets);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', handInsets);

  // Away means paused: another app, a call or another tab hides the page, and the game pauses
  // a run and falls silent until the player is back.
  function handVisibility() {
    if (gameStarted) Module._jaywalk_page_shown(document.visibilityState === 'hidden' ? 0 : 1);
  }
  document.addEventListener('visibilitychange', handVisibility);
  window.addEventListener('pagehide', () => { if (gameStarted) Module._jaywalk_page_shown(0); });
  window.addEventListener('pageshow', () => { handInsets(); handVisibility(); });

  for (const type of ['contextmenu', 'gesturestart', 'dblclick', 'selectstart']) {
    document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }

  // The system's wish for less motion, now and whenever it changes.
  const lessMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  function handMotion() {
    if (gameStarted && lessMotion) Module._jaywalk_reduced_motion(lessMotion.matches ? 1 : 0);
  }
  if (lessMotion && lessMotion.addEventListener) lessMotion.addEventListener('change', handMotion);

  // EXPORT: the game's bytes as a download.
  function offer(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  // IMPORT: the file picker; the game has the bytes (no more than a progress file can hold, and
  // one byte over, so it can tell a file that is too large) and says what it makes of them.
  const PICK_LIMIT = 3 * 1048576 + 257;
  const picker = document.createElement('input');
  picker.type = 'file';
  picker.accept = '.jaywalk';
  picker.style.display = 'none';
  document.body.appendChild(picker);
  picker.addEventListener('change', async () => {
    const file = picker.files && picker.files[0];
    picker.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.slice(0, PICK_LIMIT).arrayBuffer());
    const at = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, at);
    Module._jaywalk_file_picked(at, bytes.length);
    Module._free(at);
  });
  // The checked file kept for the visit, the saves in hand, and the game started again on it.
  function restartWith(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    try {
      sessionStorage.setItem(PENDING, btoa(text));
    } catch (e) {
      tell('This browser keeps nothing across a reload here: the progress file cannot be imported');
      return;
    }
    const reload = () => (jaywalk.pendingSaves ? setTimeout(reload, 50) : location.reload());
    reload();
  }

  // The wasm is fetched here rather than by jaywalk.js, to show how far the download is.
  function instantiateWasm(imports, accept) {
    fetch('jaywalk.wasm').then(async (response) => {
      if (!response.ok) throw new Error(`jaywalk.wasm: HTTP ${response.status}`);
      // The size the build wrote down: a gzipped response's length counts compressed bytes.
      const total = Number(loading.dataset.wasmBytes) || Number(response.headers.get('Content-Length')) || 0;
      const reader = response.body.getReader();
      const parts = [];
      let received = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        received += value.length;
        if (total) fill.style.width = `${Math.min(100, (100 * received) / total)}%`;
      }
      const bytes = new Uint8Array(received);
      let at = 0;
      for (const part of parts) { bytes.set(part, at); at += part.length; }
      fill.style.width = '100%';
      const { instance, module } = await WebAssembly.instantiate(bytes, imports);
      accept(instance, module);
    }).catch((error) => tell(`Jaywalk cannot load: ${error.message}`));
    return {};
  }

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    instantiateWasm,
    preRun: [startWhenDataIsIn],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    jaywalkNotice: tell,
    jaywalkStarted: () => {
      gameStarted = true;
      window.jaywalkAccess.attach(Module);
      handInsets();
      handVisibility();
      handMotion();
    },
    jaywalkTwins: (text) => window.jaywalkAccess.twins(text),
    jaywalkSay: (text) => window.jaywalkAccess.say(text),
    jaywalkOffer: offer,
    jaywalkPick: () => picker.click(),
    jaywalkRestartWith: restartWith,
    jaywalkFlush: flush,
    jaywalkReady: () => {
      loading.style.display = 'none';
      jaywalk.readyAt = performance.now();
      jaywalk.ready = true;
      handInsets();  // again once the page is laid out and shown
    },
    jaywalkLeave: () => { leaving = true; history.go(guarded ? -2 : -1); },
  };

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Jaywalk: no offline copy:', error));
  }

  const script = document.createElement('script');
  script.src = 'jaywalk.js';
  script.onerror = () => tell('Jaywalk cannot load: jaywalk.js is missing');
  document.body.appendChild(script);
})();
