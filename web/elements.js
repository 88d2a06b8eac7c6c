// Small pieces of the page that the lab's views share.

// The JSON as the executable writes it, folded under a title.
export function jsonDetails(titleText, id, text) {
  const details = document.createElement('details');
  const title = document.createElement('summary');
  title.textContent = titleText;
  const json = document.createElement('pre');
  json.id = id;
  json.textContent = text;
  details.append(title, json);
  return details;
}

// Options as the web entries of crossing.wasm take them: a name and its value a line each.
export function optionLines(options) {
  return options.map(([name, value]) => `--${name}\n${value}`).join('\n');
}

// The program's messages in the page's words where they name an option the page has no field
// for: the page's two rate fields are its --traffic.
const pageWordings = [['give --traffic too', 'give road LO or road NS a rate too']];
export function inPageWords(message) {
  return pageWordings.reduce((text, [option, page]) => text.replaceAll(option, page), message);
}

// A table wider than a phone scrolls in a box of its own, never the page.
export function scrolling(element) {
  const box = document.createElement('div');
  box.className = 'table-box';
  box.append(element);
  return box;
}
