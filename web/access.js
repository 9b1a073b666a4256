// The game for assistive technology: an invisible <button> over each button the game's focus can
// be on now (the top layer's, in reading order), named by its visible text, so a screen reader
// finds them where they are drawn and activating one presses the game's button; the page's focus
// follows the game's (keys and gamepad move it there); and a polite live region that reads the
// pop-ups, the second chance's countdown and rewards. page.js hands it the game's module.
'use strict';
window.jaywalkAccess = (function () {
  const layer = document.createElement('div');
  layer.id = 'twins';
  layer.setAttribute('role', 'group');
  layer.setAttribute('aria-label', 'Jaywalk');
  const live = document.createElement('div');
  live.id = 'said';
  live.setAttribute('role', 'status');
  live.setAttribute('aria-live', 'polite');
  // Off screen yet read: the usual way of keeping text for screen readers alone.
  live.style.cssText = 'position: fixed; left: -10000px; width: 1px; height: 1px; overflow: hidden;';
  document.body.append(layer, live);

  let module = null;
  let following = false;  // the page moves its focus to follow the game's: not the player's move

  function twinFor(index) {
    let twin = layer.children[index];
    if (twin) return twin;
    twin = document.createElement('button');
    twin.type = 'button';
    // Where the button is drawn, unseen; taps go through to the canvas beneath, whose game
    // takes them as a finger's.
    twin.style.cssText = 'position: fixed; margin: 0; padding: 0; border: 0; opacity: 0; ' +
      'background: transparent; pointer-events: none; outline: none;';
    twin.addEventListener('focus', () => {
      if (!following) module.ccall('jaywalk_twin_focus', null, ['string'], [twin.dataset.name]);
    });
    // A screen reader's activation (its keys are the game's, so no Enter or Space lands here).
    twin.addEventListener('click', () => module.ccall('jaywalk_twin_press', null, ['string'], [twin.dataset.name]));
    layer.appendChild(twin);
    return twin;
  }

  // The game's list: {focus, shown, buttons: [{name, label, x, y, width, height, on?}]}.
  function twins(text) {
    const { focus, shown, buttons } = JSON.parse(text);
    buttons.forEach((b, i) => {
      const twin = twinFor(i);
      twin.dataset.name = b.name;
      if (twin.textContent !== b.label) twin.textContent = b.label;
      if ('on' in b) twin.setAttribute('aria-pressed', String(b.on));
      else twin.removeAttribute('aria-pressed');
      Object.assign(twin.style, { left: `${b.x}px`, top: `${b.y}px`, width: `${b.width}px`, height: `${b.height}px` });
    });
    while (layer.children.length > buttons.length) layer.lastChild.remove();
    // The page's focus follows the game's once keys or a gamepad show it, unless the player is
    // somewhere else on the page.
    const active = document.activeElement;
    const ours = !active || active === document.body || active.parentElement === layer;
    const index = buttons.findIndex((b) => b.name === focus);
    if (shown && ours && index >= 0 && active !== layer.children[index]) {
      following = true;
      layer.children[index].focus({ preventScroll: true });
      following = false;
    }
  }

  // What one frame said is one text; a new text replaces the last, so a screen reader reads each
  // once (the same words again are made to differ, or they would not be read).
  let pending = [];
  function say(text) {
    if (!pending.length) {
      queueMicrotask(() => {
        const words = pending.join('. ');
        pending = [];
        live.textContent = live.textContent === words ? `${words}\u00a0` : words;
      });
    }
    pending.push(text);
  }

  return { attach: (m) => { module = m; }, twins, say };
})();
