'use strict';
// Keys for the tutor: keydown on the grid mapped to the KeyCodes the terminal
// gives (the character code, or the PC scan code + 128), the touch buttons,
// and the text field that brings up an on-screen keyboard. The module waits
// for them through waitKey; nothing polls.
const VxKeys = (() => {
  const NAMED = {
    F1: 187, F2: 188, F3: 189, F4: 190, F5: 191, F6: 192, F7: 193, F8: 194, F9: 195, F10: 196,
    Home: 199, ArrowUp: 200, PageUp: 201, ArrowLeft: 203, ArrowRight: 205, End: 207,
    ArrowDown: 208, PageDown: 209, Insert: 210, Delete: 211, Clear: 204,
    Enter: 13, Escape: 27, Backspace: 8, Tab: 9,
  };
  const CTRL_ENTER = 10;

  let byteOf = null;  // Unicode character -> code page 437 byte
  const queue = [];
  let waiter = null;
  let timer = 0;
  let stopped = false;
  let lastKeyAt = 0;  // event time of the last key not yet drawn
  const keyToFrame = [];

  function setGlyphs(glyphs) {
    byteOf = new Map();
    for (let b = 255; b >= 1; --b) byteOf.set(glyphs[b], b);
    for (let b = 32; b < 127; ++b) byteOf.set(String.fromCharCode(b), b);
  }

  function push(code, at) {
    if (stopped) return;
    lastKeyAt = at || performance.now();
    if (waiter) {
      const resolve = waiter;
      waiter = null;
      clearTimeout(timer);
      resolve(code);
    } else {
      queue.push(code);
    }
  }

  function codeOfCharacter(text) {
    if ([...text].length !== 1) return -1;
    const b = byteOf.get(text);
    return b === undefined ? -1 : b;
  }

  // The KeyCode of a keydown, or -1 when the tutor has no use for it.
  function codeOfEvent(e) {
    if (e.altKey || e.metaKey) return -1;
    if (e.key in NAMED) {
      if (e.key === 'Enter' && e.ctrlKey) return CTRL_ENTER;
      return e.ctrlKey && e.key !== 'Tab' ? -1 : NAMED[e.key];
    }
    if (e.ctrlKey) return /^[a-z]$/i.test(e.key) ? e.key.toUpperCase().charCodeAt(0) - 64 : -1;
    return codeOfCharacter(e.key);
  }

  function onGridKey(e) {
    const code = codeOfEvent(e);
    // F1 to F10, Backspace and Tab are the tutor's even when unmapped.
    if (code >= 0 || /^F([1-9]|10)$/.test(e.key)) e.preventDefault();
    if (code >= 0) push(code, e.timeStamp);
  }

  // In the text field the characters come as input events (on-screen
  // keyboards send no usable keydown); the keys without a character come
  // as keydowns.
  function onFieldKey(e) {
    if (e.key in NAMED || /^F([1-9]|10)$/.test(e.key)) onGridKey(e);
  }

  function onFieldInput(e) {
    const field = e.target;
    for (const ch of field.value) {
      const code = codeOfCharacter(ch === '\n' ? '\r' : ch);
      if (code >= 0) push(code, e.timeStamp);
    }
    field.value = '';
  }

  function onFieldBeforeInput(e) {
    if (e.inputType === 'deleteContentBackward') {
      e.preventDefault();
      push(NAMED.Backspace, e.timeStamp);
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      e.preventDefault();
      push(NAMED.Enter, e.timeStamp);
    }
  }

  function attach(grid, buttons, field, fieldButton) {
    grid.addEventListener('keydown', onGridKey);
    grid.addEventListener('mousedown', () => grid.focus());
    field.addEventListener('keydown', onFieldKey);
    field.addEventListener('beforeinput', onFieldBeforeInput);
    field.addEventListener('input', onFieldInput);
    for (const button of buttons.querySelectorAll('button[data-key]')) {
      // The grid keeps the focus: a tap is a key, not a move of the focus.
      button.addEventListener('mousedown', (e) => e.preventDefault());
      button.addEventListener('click', (e) => push(Number(button.dataset.key), e.timeStamp));
    }
    fieldButton.addEventListener('click', () => field.focus());
  }

  function waitKey(timeoutMs) {
    if (stopped) return new Promise(() => {});
    if (queue.length) return Promise.resolve(queue.shift());
    return new Promise((resolve) => {
      waiter = resolve;
      if (timeoutMs >= 0) {
        timer = setTimeout(() => {
          waiter = null;
          resolve(-1);
        }, timeoutMs);
      }
    });
  }

  function sleep(ms) {
    if (stopped) return new Promise(() => {});
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  // Called when a frame is shown: the time from the key to the drawn frame.
  function framed() {
    if (!lastKeyAt) return;
    const at = lastKeyAt;
    lastKeyAt = 0;
    requestAnimationFrame(() => keyToFrame.push(performance.now() - at));
  }

  // This tab no longer runs the tutor: no key or wait ends any more.
  function stop() {
    stopped = true;
    clearTimeout(timer);
    waiter = null;
  }

  return { setGlyphs, attach, waitKey, sleep, framed, stop, keyToFrame, codeOfEvent };
})();
