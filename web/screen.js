// The program's 80x25 text screen: one element a row, the cursor's cell in a span of its own,
// sized to its place.
const rows = 25;
const columns = 80;
const cursorBlinkMs = 533;  // a PC's cursor: 16 frames on, 16 off at 60 Hz
// Each cell a whole number of pixels wide where cells are large enough to spare the fraction
// (on a phone, the whole width counts more), and each row no taller than the font's glyphs, so
// that the block glyphs of the picture meet without seams.
const largestCellPx = 14;
const wholeCellsFromPx = 8;

export function createScreen(element) {
  const rowElements = [];
  const rowTexts = [];
  let cursor = { row: 0, column: 0 };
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
  setInterval(() => {
    const mark = element.querySelector('.cursor');
    if (mark) mark.classList.toggle('off');
  }, cursorBlinkMs);

  function fit() {
    const probe = document.createElement('span');
    probe.textContent = '\u2588'.repeat(columns);
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:100px;white-space:pre;line-height:normal';
    element.append(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    const padding = 2 * parseFloat(getComputedStyle(element).paddingLeft);
    const room = element.parentElement.clientWidth - padding;
    const fits = Math.min(largestCellPx, room / columns);
    const cellPx = fits >= wholeCellsFromPx ? Math.floor(fits) : Math.max(1, fits);
    const fontPx = (100 * cellPx * columns) / box.width;
    element.style.fontSize = `${fontPx}px`;
    element.style.setProperty('--row', `${Math.floor((fontPx * box.height) / 100)}px`);
  }
  window.addEventListener('resize', fit);
  fit();

  return {
    showRow(row, text) {
      rowTexts[row] = text;
      drawRow(row);
    },
    showCursor(row, column) {
      const before = cursor.row;
      cursor = { row, column };
      drawRow(before);
      if (row !== before) drawRow(row);
    },
    focus() {
      element.focus();
    },
  };
}
