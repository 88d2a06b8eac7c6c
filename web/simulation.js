// A simulated run: crossing --simulate with the lab's set-up in a worker of the lab, its summary
// as the command line's tables (summary.js), the mean waits side by side, and the run over time
// from its series.
import { inPageWords, jsonDetails, optionLines } from './elements.js';
import { createLineChart } from './line-chart.js';
import { summaryView, waitBars } from './summary.js';
import { LabWorker, messages } from './worker-messages.js';

// setup: the lab's set-up (setup.js); width(): the charts' width.
export function createSimulation(setup, width) {
  const form = document.getElementById('simulate');
  const status = document.getElementById('simulate-status');
  const summary = document.getElementById('summary');
  const seriesDownload = document.getElementById('series-download');
  let seriesChart = null;
  let worker = null;

  // The run over time, from the rows of its series (crossing --series): each road's queue at
  // the end of each minute, and the policy level.
  function drawSeriesChart(csv) {
    const [header, ...lines] = csv.trim().split('\n');
    const names = header.split(',');
    const column = (name) => lines.map((line) => Number(line.split(',')[names.indexOf(name)]));
    const element = document.getElementById('series-chart');
    if (!seriesChart) {
      seriesChart = createLineChart(element, {
        height: 240,
        x: { label: 'hours since the signal started' },
        left: { label: 'vehicles waiting' },
        right: { label: 'policy level', range: [0.5, 5.5], ticks: [1, 2, 3, 4, 5] },
        series: [
          { label: 'queue LO', colour: '#1f77b4', axis: 'left' },
          { label: 'queue NS', colour: '#d62728', axis: 'left' },
          { label: 'policy level', colour: '#999', axis: 'right', stepped: true },
        ],
      });
    }
    seriesChart.setWidth(width());
    seriesChart.setData(column('time_s').map((t) => t / 3600),
      [column('queue_lo'), column('queue_ns'), column('level')]);
    element.dataset.rows = String(lines.length);
    if (seriesDownload.href.startsWith('blob:')) URL.revokeObjectURL(seriesDownload.href);
    seriesDownload.href = URL.createObjectURL(new Blob([csv], { type: 'text/csv' }));
    seriesDownload.hidden = false;
  }

  function show(data) {
    if (!data.answer.startsWith('{')) {
      status.textContent = `crossing: ${inPageWords(data.answer)}`;
      return;
    }
    const result = JSON.parse(data.answer);
    status.textContent = `${form.duration.value} simulated in ${(data.milliseconds / 1000).toFixed(3)} s.`;
    summary.replaceChildren(...summaryView(result),
      jsonDetails('As JSON (crossing --simulate … --json)', 'summary-json', data.answer));
    document.getElementById('summary-chart').replaceChildren(result.traffic ? waitBars(result) : '');
    summary.dataset.done = 'true';
    if (data.series) drawSeriesChart(data.series);
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const options = [['simulate', form.duration.value]];
    for (const [name, value] of setup.options()) if (name !== 'speed') options.push([name, value]);
    if (!worker) worker = new LabWorker();
    summary.dataset.done = 'false';
    status.textContent = 'Simulating…';
    worker.ask(messages.simulate(optionLines(options))).then(show, (error) => {
      status.textContent = `The simulation stopped: ${error.message}`;
    });
  });

  return {
    resize(chartWidth) {
      if (seriesChart) seriesChart.setWidth(chartWidth);
    },
  };
}
