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
  const view = { colour: '', cellPx: smallestCellPx, padding: 0, width: 0, scrolls: false, left: 0 };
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

  // Each row one text node, the cursor's row three (before, under and after the cursor), whose
  // text alone changes: a change of text costs the page no style recalculation. The cursor's
  // underline is a one-pixel canvas stretched under its cell, so that its blink is a canvas
  // drawing and restyles nothing either.
  const underline = document.createElement('canvas');
  underline.width = 1;
  underline.height = 1;
  const pen = underline.getContext('2d');
  const mark = document.createElement('span');
  mark.className = 'cursor';
  const under = document.createTextNode(' ');
  mark.append(under, underline);
  const before = document.createTextNode('');
  const after = document.createTextNode('');
  const rowNodes = rowElements.map((line) => {
    const node = document.createTextNode(' '.repeat(columns));
    line.append(node);
    return node;
  });
  const setText = (node, text) => {
    if (node.data !== text) node.data = text;
  };

  function drawRow(row) {
    const text = rowTexts[row];
    if (row !== cursor.row) {
      setText(rowNodes[row], text);
      return;
    }
    setText(before, text.slice(0, cursor.column));
    setText(under, text[cursor.column]);
    setText(after, text.slice(cursor.column + 1));
  }

  // The cursor's row takes the three nodes, or gives them back for its own one.
  function placeCursor(row) {
    rowElements[row].replaceChildren(before, mark, after);
    drawRow(row);
  }
  function leaveRow(row) {
    rowElements[row].replaceChildren(rowNodes[row]);
    drawRow(row);
  }

  // The cursor blinks by a drawing on its canvas, twice a blink.
  let cursorOn = false;
  let blinkDue = 0;
  let blinkTimer = 0;
  function blink() {
    cursorOn = !cursorOn;
    pen.clearRect(0, 0, 1, 1);
    if (cursorOn) {
      pen.fillStyle = view.colour;
      pen.fillRect(0, 0, 1, 1);
    }
    clearTimeout(blinkTimer);
    blinkTimer = setTimeout(blink, cursorBlinkMs);
    blinkDue = performance.now() + cursorBlinkMs;
  }
  function blinkWithChange() {
    if (blinkDue - performance.now() < blinkTakenWithinMs) blink();
  }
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
    Object.assign(view, { colour: getComputedStyle(element).color, cellPx, padding,
      width: element.parentElement.clientWidth, scrolls: cellPx * columns > room, left: element.scrollLeft });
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
  placeCursor(cursor.row);
  blink();

  return {
    showRow(row, text) {
      rowTexts[row] = text;
      drawRow(row);
      blinkWithChange();
    },
    showCursor(row, column) {
      const was = cursor.row;
      cursor = { row, column };
      if (row !== was) {
        leaveRow(was);
        placeCursor(row);
      } else {
        drawRow(row);
      }
      followCursor();
    },
    focus() {
      element.focus();
    },
  };
}
