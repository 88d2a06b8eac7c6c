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
