// The page around crossing.wasm: the 80x25 screen, the board, the keys and the page's run, the
// lab (its set-up in the address's parameters, the live chart, simulated runs and sweeps in
// module workers). Each part is a module of its own; this one joins them.
import { createBoard } from './board.js';
import { createKeys } from './keys.js';
import { createLiveChart } from './live-chart.js';
import { startRun } from './run.js';
import { createScreen } from './screen.js';
import { createSetup } from './setup.js';
import { createSimulation } from './simulation.js';
import { createSweep } from './sweep.js';

const lab = document.getElementById('lab');
const chartWidth = () => lab.clientWidth;

const screen = createScreen(document.getElementById('screen'));
const setup = createSetup(document.getElementById('setup'), location.search);
const liveChart = createLiveChart(document.getElementById('live-chart'));
const simulation = createSimulation(setup, chartWidth);
createSweep(setup);

let run = null;
const keys = createKeys({ program: () => (run ? run.program() : null), focusScreen: screen.focus });
run = startRun({ screen, board: createBoard(), keys, liveChart }, setup);

// After every lab action the keys go to the program again: a lab button or link clicked, or a
// lab form sent with Enter in a field.
lab.addEventListener('submit', screen.focus);
lab.addEventListener('click', (event) => {
  if (event.target.closest('button, a')) screen.focus();
});

function sizeCharts() {
  liveChart.resize(chartWidth());
  simulation.resize(chartWidth());
}
window.addEventListener('resize', sizeCharts);
sizeCharts();
