// The page's own run of crossing: the program started with the address's command line, the
// front end's calls (Module.page, browser_frontend.cpp) handed to the screen, the board, the
// keys and the live chart, the status line, and the trace of the run so far.
import createCrossing from './crossing.js';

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
    showRow: screen.showRow,
    showCursor: screen.showCursor,
    showBoard: board.showBoard,
    sample: liveChart.sample,
    programEnded(status) {
      end(`The program ended (exit status ${status}). Reload the page to start it again.`);
    },
    showError: end,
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

  const { args, unknown } = setup.commandLine();
  if (unknown.length) {
    end(`Unknown parameter${unknown.length > 1 ? 's' : ''} in the address: ${unknown.join(', ')}` +
      `; the page takes ${setup.knownParameters.join(', ')}.`);
    return { program: () => null };
  }
  createCrossing({
    page,
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => {
      statusLine.textContent = text;
    },
  }).then((module) => {
    program = module;
    statusLine.textContent = 'Running: type on the page; F1 and F2 put a vehicle on a sensor.';
    screen.focus();
    module.callMain(args);
  });
  return { program: () => program };
}
