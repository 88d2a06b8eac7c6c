// The page's own run of crossing: the program started with the address's command line, the
// front end's calls (Module.page, browser_frontend.cpp) handed to the screen, the board, the
// keys and the live chart, the status line, and the trace of the run so far.
import createCrossing from './crossing.js';
import { inPageWords } from './elements.js';

// parts: { screen, board, keys, liveChart }, setup: the lab's set-up (setup.js).
export function startRun({ screen, board, keys, liveChart }, setup) {
  const statusLine = document.getElementById('status');
  let program = null;

  function end(message) {
    keys.end();
    statusLine.textContent = message;
    statusLine.dataset.ended = 'true';
  }

  const page = {
    nextInput: keys.nextInput,
    showRow(row, text) {
      screen.showRow(row, text);
      liveChart.withScreenChange();
    },
    showCursor: screen.showCursor,
    showBoard: board.showBoard,
    sample: liveChart.sample,
    programEnded(status) {
      end(`The program ended (exit status ${status}). Reload the page to start it again.`);
    },
    showError: (message) => end(inPageWords(message)),
    showSetup: setup.showSetup,
  };

  document.getElementById('download').addEventListener('click', (event) => {
    const link = event.currentTarget;
    let bytes;
    try {
      bytes = program.FS.readFile(setup.traceFile);
    } catch (error) {
      event.preventDefault();
      statusLine.textContent = 'No trace yet.';
      return;
    }
    if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = setup.traceFile.slice(1);
  });

  // What the page cannot run is said as the program says what it refuses: escaped.
  function refusal(module, { unknown, badTrace }) {
    const shown = (text) => module.ccall('webPrintable', 'string', ['string'], [text]);
    if (unknown.length) {
      return `Unknown parameter${unknown.length > 1 ? 's' : ''} in the address: ` +
        `${unknown.map(shown).join(', ')}; the page takes ${setup.knownParameters.join(', ')}.`;
    }
    if (badTrace !== null) return `Unknown trace format '${shown(badTrace)}' in the address: csv or vcd.`;
    return null;
  }

  createCrossing({
    page,
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => {
      statusLine.textContent = text;
    },
  }).then((module) => {
    const commandLine = setup.commandLine();
    const refused = refusal(module, commandLine);
    if (refused) {
      end(refused);
      return;
    }
    program = module;
    statusLine.textContent = 'Running: type on the page; F1 and F2 put a vehicle on a sensor.';
    screen.focus();
    module.callMain(commandLine.args);
  });
  return { program: () => program };
}
