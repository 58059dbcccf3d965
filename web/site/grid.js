'use strict';
// The 80 x 25 grid drawn by the page: one span per cell, its character as the
// PC shows it and its colours from the attribute byte (style.css holds the
// PC's 16 colours). Blink and the cursor blink by CSS animation, so an idle
// page runs no script. Only cells that changed since the last frame are
// touched.
const VxGrid = (() => {
  const ROWS = 25;
  const COLUMNS = 80;
  // The PC's colours, also in style.css: the border around the grid.
  const PC_RGB = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
                  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];
  // Cursor scan lines count from the top of a colour adapter's 8-line cell.
  const CURSOR_LINES = 8;

  let glyphs = null;  // the Unicode character of each byte, from the module
  const shown = new Uint8Array(ROWS * COLUMNS * 2);
  const spans = [];
  let frame = null;
  let grid = null;
  let cursor = null;
  let natural = null;  // the grid's size before scaling
  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });
  let frames = 0;
  const frameWaiters = [];

  function build(frameElement, gridElement, cursorElement) {
    frame = frameElement;
    grid = gridElement;
    cursor = cursorElement;
    for (let row = 0; row < ROWS; ++row) {
      const line = document.createElement('div');
      line.className = 'row';
      for (let column = 0; column < COLUMNS; ++column) {
        const cell = document.createElement('span');
        cell.className = 'f0 b0';
        cell.textContent = ' ';
        line.appendChild(cell);
        spans.push(cell);
      }
      grid.appendChild(line);
    }
    // The frame's size changes with the window and with the lines below the
    // grid (notices, the end's button); each change is one event.
    new ResizeObserver(fit).observe(frame);
  }

  function setGlyphs(table) { glyphs = table; }

  function classOf(attribute) {
    return 'f' + (attribute & 15) + ' b' + ((attribute >> 4) & 7) + (attribute & 128 ? ' k' : '');
  }

  function present(bytes, visible, row, column, startLine, endLine, border) {
    for (let i = 0; i < ROWS * COLUMNS; ++i) {
      const ch = bytes[2 * i];
      const attribute = bytes[2 * i + 1];
      if (frames > 0 && ch === shown[2 * i] && attribute === shown[2 * i + 1]) continue;
      shown[2 * i] = ch;
      shown[2 * i + 1] = attribute;
      spans[i].textContent = glyphs[ch];
      spans[i].className = classOf(attribute);
    }
    const hidden = !visible || startLine > endLine || startLine >= CURSOR_LINES;
    cursor.hidden = hidden;
    if (!hidden) {
      const last = Math.min(endLine, CURSOR_LINES - 1);
      cursor.style.left = (100 * column / COLUMNS) + '%';
      cursor.style.top = (100 * (row + startLine / CURSOR_LINES) / ROWS) + '%';
      cursor.style.height = (100 * (last - startLine + 1) / CURSOR_LINES / ROWS) + '%';
      // The PC draws the cursor in the foreground colour of its cell.
      cursor.style.background = PC_RGB[shown[2 * (row * COLUMNS + column) + 1] & 15];
      // Moved: the blink starts again with the cursor shown, as on the PC.
      cursor.style.animation = 'none';
      void cursor.offsetWidth;
      cursor.style.animation = '';
    }
    frame.style.background = PC_RGB[border & 7];
    ++frames;
    if (frames === 1) resolveReady(performance.now());  // ms since the navigation began
    while (frameWaiters.length) frameWaiters.shift()();
  }

  // Scaled to the window with the PC's 4:3 picture kept, the border around it.
  function fit() {
    if (!grid) return;
    if (!natural) {
      grid.style.transform = 'none';
      if (!grid.offsetWidth) return;  // not laid out yet (the page is hidden)
      natural = { width: grid.offsetWidth, height: grid.offsetHeight };
    }
    const margin = 0.04;
    const width = frame.clientWidth * (1 - 2 * margin);
    const height = frame.clientHeight * (1 - 2 * margin);
    const w = Math.min(width, height * 4 / 3);
    const h = w * 3 / 4;
    grid.style.transform = 'scale(' + (w / natural.width) + ',' + (h / natural.height) + ')';
    grid.style.left = ((frame.clientWidth - w) / 2) + 'px';
    grid.style.top = ((frame.clientHeight - h) / 2) + 'px';
  }

  function rows() {
    const out = [];
    for (let row = 0; row < ROWS; ++row) {
      let text = '';
      for (let column = 0; column < COLUMNS; ++column) text += glyphs[shown[2 * (row * COLUMNS + column)]];
      out.push(text);
    }
    return out;
  }

  function attrs() {
    const out = [];
    for (let row = 0; row < ROWS; ++row) {
      const line = [];
      for (let column = 0; column < COLUMNS; ++column) line.push(shown[2 * (row * COLUMNS + column) + 1]);
      out.push(line);
    }
    return out;
  }

  // Resolves after the next frame the module presents.
  function nextFrame() { return new Promise((resolve) => frameWaiters.push(resolve)); }

  return { build, setGlyphs, present, fit, rows, attrs, ready, nextFrame };
})();
