// The parallel-port board: the lamps at their roads and the panel's texts, as the front end
// sends them when they change. Only what changed is written, the panel's text as the data of
// its one text node, so that a new count restyles nothing.
export function createBoard() {
  const lamps = ['light-ns', 'light-lo', 'infraction'].map((id) => document.getElementById(id));
  const panelText = document.createTextNode('');
  document.getElementById('panel').replaceChildren(panelText);
  const setState = (lamp, state) => {
    if (lamp.dataset.state !== state) lamp.dataset.state = state;
  };
  return {
    showBoard(nsOpen, loOpen, infraction, text) {
      setState(lamps[0], nsOpen ? 'open' : 'closed');
      setState(lamps[1], loOpen ? 'open' : 'closed');
      setState(lamps[2], infraction ? 'on' : 'off');
      if (panelText.data !== text) panelText.data = text;
    },
  };
}
