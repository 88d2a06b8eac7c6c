// The parallel-port board: the lamps at their roads and the panel's texts, as the front end
// sends them when they change.
export function createBoard() {
  const lightNS = document.getElementById('light-ns');
  const lightLO = document.getElementById('light-lo');
  const infractionLamp = document.getElementById('infraction');
  const panel = document.getElementById('panel');
  return {
    showBoard(nsOpen, loOpen, infraction, panelText) {
      lightNS.dataset.state = nsOpen ? 'open' : 'closed';
      lightLO.dataset.state = loOpen ? 'open' : 'closed';
      infractionLamp.dataset.state = infraction ? 'on' : 'off';
      panel.textContent = panelText;
    },
  };
}
