// The program's 80x25 text screen: one element a row, the cursor's cell in a span of its own,
// sized to its place. Its cells are never narrower than a legible 8 pixels: where 80 of them do
// not fit (a phone), the screen's own box scrolls sideways and follows the cursor.
const rows = 25;
const columns = 80;
// A PC's cursor is on for 16 frames and off for 16 at 60 Hz, 533 ms. On its own the page's
// blinks after 560 ms; a change of the screen takes a blink due within 280 ms with it into its
// own frame, so that in a run, whose countdown changes every second, a blink costs one frame a
// second instead of two.
const cursorBlinkMs = 560;
const blinkTakenWithinMs = 280;
// Each cell a whole number of pixels wide and each row no taller than the font's glyphs, so that
// the block glyphs of the picture meet without seams.
const largestCellPx = 14;
const smallestCellPx = 8;

export function createScreen(element) {
  const rowElements = [];
  const rowTexts = [];
  let cursor = { row: 0, column: 0 };
  // What the sideways scroll needs, kept so that following the cursor reads no layout.
  const view = { cellPx: smallestCellPx, padding: 0, width: 0, scrolls: false, left: 0 };
  element.addEventListener('scroll', () => {
    view.left = element.scrollLeft;
  }, { passive: true });
  for (let row = 0; row < rows; ++row) {
    const line = document.createElement('div');
    line.className = 'row';
    element.append(line);
    rowElements.push(line);
    rowTexts.push(' '.repeat(columns));
  }

  function drawRow(row) {
    const text = rowTexts[row];
    const line = rowElements[row];
    if (row !== cursor.row) {
      line.textContent = text;
      return;
    }
    const mark = document.createElement('span');
    mark.className = 'cursor';
    mark.textContent = text[cursor.column];
    line.replaceChildren(text.slice(0, cursor.column), mark, text.slice(cursor.column + 1));
  }

  // The cursor blinks by a class on the screen, twice a blink: a CSS animation would have the
  // page restyle at every frame.
  let blinkDue = 0;
  let blinkTimer = 0;
  function blink() {
    const mark = element.querySelector('.cursor');
    if (mark) mark.classList.toggle('off');
    clearTimeout(blinkTimer);
    blinkTimer = setTimeout(blink, cursorBlinkMs);
    blinkDue = performance.now() + cursorBlinkMs;
  }
  function blinkWithChange() {
    if (blinkDue - performance.now() < blinkTakenWithinMs) blink();
  }
  blink();

  function fit() {
    const probe = document.createElement('span');
    probe.textContent = '\u2588'.repeat(columns);
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:100px;white-space:pre;line-height:normal';
    element.append(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    const padding = parseFloat(getComputedStyle(element).paddingLeft);
    const room = element.parentElement.clientWidth - 2 * padding;
    const cellPx = Math.floor(Math.max(smallestCellPx, Math.min(largestCellPx, room / columns)));
    // The font's advance is kept in 64ths of a pixel, rounded down: a 64th more keeps the cell.
    const fontPx = (100 * (cellPx + 1 / 64) * columns) / box.width;
    element.style.fontSize = `${fontPx}px`;
    element.style.setProperty('--row', `${Math.floor((fontPx * box.height) / 100)}px`);
    Object.assign(view, { cellPx, padding, width: element.parentElement.clientWidth,
      scrolls: cellPx * columns > room, left: element.scrollLeft });
    followCursor();
  }

  // The cursor's cell in the visible part of a screen that scrolls, a third of the way in from
  // the side it left by.
  function followCursor() {
    if (!view.scrolls) return;
    const x = view.padding + cursor.column * view.cellPx;
    if (x >= view.left && x + view.cellPx <= view.left + view.width) return;
    element.scrollLeft = Math.max(0, x < view.left ? x - (2 * view.width) / 3 : x - view.width / 3);
  }
  window.addEventListener('resize', fit);
  fit();

  return {
    showRow(row, text) {
      rowTexts[row] = text;
      drawRow(row);
      blinkWithChange();
    },
    showCursor(row, column) {
      const before = cursor.row;
      cursor = { row, column };
      drawRow(before);
      if (row !== before) drawRow(row);
      followCursor();
    },
    focus() {
      element.focus();
    },
  };
}
