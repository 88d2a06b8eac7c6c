// The page around crossing.wasm: the 80x25 screen, the board, the keys, the lab (its set-up in
// the address's parameters, the live chart, the trace, simulated runs and their series in a
// worker, sweeps in workers and their table).
'use strict';

(function () {
  const rows = 25;
  const columns = 80;
  // The front end's input codes beyond the 256 key codes (browser_frontend.cpp).
  const inputVehicleLO = 256;
  const inputVehicleNS = 257;
  const namedKeys = { Enter: 0x0d, Backspace: 0x08, Escape: 0x1b };
  const functionKeys = { F1: inputVehicleLO, F2: inputVehicleNS };
  // The address's parameters and crossing's options: what a shared link may set up.
  const optionOfParameter = {
    speed: '--speed',
    traffic: '--traffic',
    'red-runners': '--red-runners',
    seed: '--seed',
  };
  const traceFiles = { csv: '/crossing-trace.csv', vcd: '/crossing-trace.vcd' };
  const chartRedrawMs = 1000;
  const cursorBlinkMs = 533;  // a PC's cursor: 16 frames on, 16 off at 60 Hz

  const params = new URLSearchParams(location.search);
  const screen = document.getElementById('screen');
  const statusLine = document.getElementById('status');
  let program = null;  // the module, once it runs
  let ended = false;

  // ---- The set-up: the address's parameters as crossing's command line, and the lab's form.
  const traceFormat = params.get('trace') === 'vcd' ? 'vcd' : 'csv';

  function commandLine() {
    const args = [];
    const unknown = [];
    for (const [name, value] of params) {
      if (name === 'trace') continue;
      if (!(name in optionOfParameter)) unknown.push(name);
      else args.push(optionOfParameter[name], value);
    }
    args.push('--trace', traceFiles[traceFormat]);
    return { args, unknown };
  }

  function trafficOf(text) {
    const rates = { LO: 0, NS: 0 };
    for (const part of (text || '').split(',')) {
      const [road, rate] = part.split('=');
      if (road in rates) rates[road] = Number(rate) || 0;
    }
    return rates;
  }

  const setup = document.getElementById('setup');
  function fillSetup() {
    const rates = trafficOf(params.get('traffic'));
    setup.speed.value = params.get('speed') || 1;
    setup.lo.value = rates.LO;
    setup.ns.value = rates.NS;
    setup.redRunners.value = params.get('red-runners') || 0.02;
    setup.seed.value = params.get('seed') || '';
    setup.trace.value = traceFormat;
  }

  // The lab's fields as the options of a run: the same for the page's run and a simulated one.
  function setupOptions() {
    const options = [];
    if (Number(setup.speed.value) !== 1) options.push(['speed', setup.speed.value]);
    if (Number(setup.lo.value) > 0 || Number(setup.ns.value) > 0) {
      options.push(['traffic', `LO=${setup.lo.value},NS=${setup.ns.value}`]);
      options.push(['red-runners', setup.redRunners.value]);
    }
    if (setup.seed.value.trim() !== '') options.push(['seed', setup.seed.value.trim()]);
    return options;
  }

  setup.addEventListener('submit', (event) => {
    event.preventDefault();
    const next = new URLSearchParams(setupOptions());
    if (setup.trace.value === 'vcd') next.set('trace', 'vcd');
    location.search = next.toString();
  });

  // ---- The screen: one element a row, the cursor's cell in a span of its own.
  const rowElements = [];
  const rowTexts = [];
  let cursor = { row: 0, column: 0 };
  for (let row = 0; row < rows; ++row) {
    const element = document.createElement('div');
    element.className = 'row';
    screen.append(element);
    rowElements.push(element);
    rowTexts.push(' '.repeat(columns));
  }

  function drawRow(row) {
    const text = rowTexts[row];
    const element = rowElements[row];
    if (row !== cursor.row) {
      element.textContent = text;
      return;
    }
    const mark = document.createElement('span');
    mark.className = 'cursor';
    mark.textContent = text[cursor.column];
    element.replaceChildren(text.slice(0, cursor.column), mark, text.slice(cursor.column + 1));
  }

  // The cursor blinks by a class on the screen, twice a blink: a CSS animation would have the
  // page restyle at every frame.
  setInterval(() => {
    const mark = screen.querySelector('.cursor');
    if (mark) mark.classList.toggle('off');
  }, cursorBlinkMs);

  // The screen as wide as its place: 80 columns at any window's width. Each cell a whole number
  // of pixels wide where cells are large enough to spare the fraction (on a phone, the whole
  // width counts more), and each row no taller than the font's glyphs, so that the block glyphs
  // of the picture meet without seams.
  const largestCellPx = 14;
  const wholeCellsFromPx = 8;
  function fitScreen() {
    const probe = document.createElement('span');
    probe.textContent = '\u2588'.repeat(columns);
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:100px;white-space:pre;line-height:normal';
    screen.append(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    const padding = 2 * parseFloat(getComputedStyle(screen).paddingLeft);
    const room = screen.parentElement.clientWidth - padding;
    const fits = Math.min(largestCellPx, room / columns);
    const cellPx = fits >= wholeCellsFromPx ? Math.floor(fits) : Math.max(1, fits);
    const fontPx = (100 * cellPx * columns) / box.width;
    screen.style.fontSize = `${fontPx}px`;
    screen.style.setProperty('--row', `${Math.floor((fontPx * box.height) / 100)}px`);
  }
  window.addEventListener('resize', fitScreen);
  fitScreen();

  // ---- Keys and the vehicle buttons go to the program, through the front end's queue.
  const inputs = [];
  function send(input) {
    if (ended || !program) return;
    inputs.push(input);
    if (program.wakeProgram) program.wakeProgram();
  }

  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.target.closest && event.target.closest('input, select, textarea')) return;
    let input;
    if (event.key in functionKeys) input = functionKeys[event.key];
    else if (event.key in namedKeys) input = namedKeys[event.key];
    else if (event.key.length === 1 && event.key.charCodeAt(0) < 0x80) input = event.key.charCodeAt(0);
    else return;
    // Enter and space still work a focused button, link or disclosure.
    const activates = event.key === 'Enter' || event.key === ' ';
    if (activates && event.target.closest && event.target.closest('button, a, summary')) return;
    event.preventDefault();
    send(input);
  });

  // On a touch screen, with no keyboard, the program's keys as buttons.
  for (const button of document.querySelectorAll('#keypad button')) {
    const key = button.dataset.key;
    button.addEventListener('click', () => {
      send(key in namedKeys ? namedKeys[key] : key.charCodeAt(0));
      screen.focus();
    });
  }

  for (const [id, input] of [['vehicle-lo', inputVehicleLO], ['vehicle-ns', inputVehicleNS]]) {
    document.getElementById(id).addEventListener('click', () => {
      send(input);
      screen.focus();  // the keys keep going to the program
    });
  }

  // ---- The board: the lamps at their roads, the panel's texts.
  const lightNS = document.getElementById('light-ns');
  const lightLO = document.getElementById('light-lo');
  const infractionLamp = document.getElementById('infraction');
  const panel = document.getElementById('panel');

  // ---- The live chart: each road's queue, and the share of the run's time each had the green.
  const live = { t: [], queueLO: [], queueNS: [], greenLO: [], greenNS: [] };
  const green = { LO: 0, NS: 0, since: null, open: null };
  const liveChart = new uPlot(
    {
      width: 600,
      height: 220,
      scales: { x: { time: false }, share: { range: [0, 100] } },
      axes: [
        { label: 'PC seconds of the run' },
        { label: 'vehicles waiting' },
        { scale: 'share', side: 1, label: '% of the time green', grid: { show: false } },
      ],
      series: [
        { label: 'PC s' },
        { label: 'queue LO', stroke: '#1f77b4', width: 2 },
        { label: 'queue NS', stroke: '#d62728', width: 2 },
        { label: 'green LO %', stroke: '#1f77b4', dash: [4, 4], scale: 'share' },
        { label: 'green NS %', stroke: '#d62728', dash: [4, 4], scale: 'share' },
      ],
    },
    [[], [], [], [], []],
    document.getElementById('live-chart'),
  );
  // Drawn at most once a second, and only while the chart is in view.
  let chartDue = false;
  let chartInView = true;
  function redrawChart() {
    chartDue = false;
    if (chartInView && !document.hidden)
      liveChart.setData([live.t, live.queueLO, live.queueNS, live.greenLO, live.greenNS]);
  }
  function chartComesIntoView() {
    if (chartInView && !document.hidden && !chartDue) redrawChart();
  }
  new IntersectionObserver(([entry]) => {
    chartInView = entry.isIntersecting;
    chartComesIntoView();
  }).observe(document.getElementById('live-chart'));
  document.addEventListener('visibilitychange', chartComesIntoView);
  function sizeCharts() {
    const width = document.getElementById('lab').clientWidth;
    liveChart.setSize({ width, height: 220 });
    if (summaryChart) summaryChart.setSize({ width, height: 200 });
    if (seriesChart) seriesChart.setSize({ width, height: 240 });
  }

  const page = {
    nextInput() {
      return inputs.length ? inputs.shift() : -1;
    },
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
    showBoard(nsOpen, loOpen, infraction, panelText) {
      lightNS.dataset.state = nsOpen ? 'open' : 'closed';
      lightLO.dataset.state = loOpen ? 'open' : 'closed';
      infractionLamp.dataset.state = infraction ? 'on' : 'off';
      panel.textContent = panelText;
    },
    sample(seconds, nsOpen, loOpen, waitingLO, waitingNS) {
      if (green.since !== null && green.open) green[green.open] += seconds - green.since;
      green.since = seconds;
      green.open = loOpen ? 'LO' : nsOpen ? 'NS' : null;
      const total = green.LO + green.NS;
      live.t.push(seconds);
      live.queueLO.push(waitingLO);
      live.queueNS.push(waitingNS);
      live.greenLO.push(total > 0 ? (100 * green.LO) / total : null);
      live.greenNS.push(total > 0 ? (100 * green.NS) / total : null);
      if (!chartDue) {
        chartDue = true;
        setTimeout(redrawChart, chartRedrawMs);
      }
    },
    programEnded(status) {
      ended = true;
      statusLine.textContent =
        `The program ended (exit status ${status}). Reload the page to start it again.`;
      statusLine.dataset.ended = 'true';
    },
    showError(message) {
      ended = true;
      statusLine.textContent = message;
      statusLine.dataset.ended = 'true';
    },
  };

  // ---- The trace of the run, as the program has written it so far.
  document.getElementById('download').addEventListener('click', (event) => {
    const link = event.currentTarget;
    const path = traceFiles[traceFormat];
    let bytes;
    try {
      bytes = program.FS.readFile(path);
    } catch (error) {
      event.preventDefault();
      statusLine.textContent = 'No trace yet.';
      return;
    }
    if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = path.slice(1);
  });

  // ---- Simulated runs: crossing --simulate in a worker, its summary as the program gives it.
  const simulateForm = document.getElementById('simulate');
  const simulateStatus = document.getElementById('simulate-status');
  const summary = document.getElementById('summary');
  let summaryChart = null;
  let seriesChart = null;
  let worker = null;

  // The JSON as the executable writes it, folded under a title.
  function jsonDetails(titleText, id, text) {
    const details = document.createElement('details');
    const title = document.createElement('summary');
    title.textContent = titleText;
    const json = document.createElement('pre');
    json.id = id;
    json.textContent = text;
    details.append(title, json);
    return details;
  }

  function tableOf(value) {
    const table = document.createElement('table');
    for (const [key, item] of Object.entries(value)) {
      const row = table.insertRow();
      const name = document.createElement('th');
      name.scope = 'row';
      name.textContent = key;
      row.append(name);
      const cell = row.insertCell();
      if (item !== null && typeof item === 'object') cell.append(tableOf(item));
      else cell.textContent = String(item);
    }
    return table;
  }

  // The mean waits side by side: the adaptive policy and the plans it is compared with.
  function drawSummaryChart(waits) {
    const names = Object.keys(waits);
    const element = document.getElementById('summary-chart');
    if (summaryChart) summaryChart.destroy();
    summaryChart = new uPlot(
      {
        width: document.getElementById('lab').clientWidth,
        height: 200,
        scales: { x: { time: false, range: [-0.5, names.length - 0.5] }, y: { range: (u, min, max) => [0, max * 1.1] } },
        axes: [
          { values: (u, ticks) => ticks.map((tick) => names[tick] ?? ''), splits: () => names.map((n, i) => i) },
          { label: 'mean wait, s' },
        ],
        series: [
          {},
          { label: 'mean wait (s)', fill: '#1f77b4aa', stroke: '#1f77b4',
            paths: uPlot.paths.bars({ size: [0.5] }), points: { show: false } },
        ],
        legend: { show: false },
      },
      [names.map((n, i) => i), names.map((n) => waits[n])],
      element,
    );
  }

  // The run over time, from the rows of its series (crossing --series): each road's queue at
  // the end of each minute, and the policy level.
  const seriesDownload = document.getElementById('series-download');
  function drawSeriesChart(csv) {
    const [header, ...lines] = csv.trim().split('\n');
    const names = header.split(',');
    const column = (name) => lines.map((line) => Number(line.split(',')[names.indexOf(name)]));
    const element = document.getElementById('series-chart');
    if (seriesChart) seriesChart.destroy();
    seriesChart = new uPlot(
      {
        width: document.getElementById('lab').clientWidth,
        height: 240,
        scales: { x: { time: false }, level: { range: [0.5, 5.5] } },
        axes: [
          { label: 'hours since the signal started' },
          { label: 'vehicles waiting' },
          { scale: 'level', side: 1, label: 'policy level', grid: { show: false },
            splits: () => [1, 2, 3, 4, 5] },
        ],
        series: [
          { label: 'h' },
          { label: 'queue LO', stroke: '#1f77b4', width: 2 },
          { label: 'queue NS', stroke: '#d62728', width: 2 },
          { label: 'level', stroke: '#999', scale: 'level', paths: uPlot.paths.stepped({ align: 1 }) },
        ],
      },
      [column('time_s').map((t) => t / 3600), column('queue_lo'), column('queue_ns'), column('level')],
      element,
    );
    element.dataset.rows = String(lines.length);
    if (seriesDownload.href.startsWith('blob:')) URL.revokeObjectURL(seriesDownload.href);
    seriesDownload.href = URL.createObjectURL(new Blob([csv], { type: 'text/csv' }));
    seriesDownload.hidden = false;
  }

  simulateForm.addEventListener('submit', (event) => {
    event.preventDefault();
    const options = [['simulate', simulateForm.duration.value]];
    for (const [name, value] of setupOptions()) if (name !== 'speed') options.push([name, value]);
    const lines = options.map(([name, value]) => `--${name}\n${value}`).join('\n');
    if (!worker) {
      worker = new Worker('simulate.js');
      worker.onmessage = ({ data }) => {
        if (!data.answer.startsWith('{')) {
          simulateStatus.textContent = `crossing: ${data.answer}`;
          return;
        }
        const result = JSON.parse(data.answer);
        simulateStatus.textContent = `${simulateForm.duration.value} simulated in ${(data.milliseconds / 1000).toFixed(3)} s.`;
        summary.replaceChildren(tableOf(result),
          jsonDetails('As JSON (crossing --simulate … --json)', 'summary-json', data.answer));
        summary.dataset.done = 'true';
        if (result.mean_wait_s && typeof result.mean_wait_s === 'object') drawSummaryChart(result.mean_wait_s);
        if (data.series) drawSeriesChart(data.series);
      };
    }
    summary.dataset.done = 'false';
    simulateStatus.textContent = 'Simulating…';
    worker.postMessage({ lines });
  });

  // ---- A sweep: crossing --simulate … --sweep …, a run at a time in the workers, each run in an
  // instance of its own; the program's own code makes each run's summary and the sweep's JSON,
  // and the page draws its table of cells.
  const sweepForm = document.getElementById('sweep');
  const sweepStatus = document.getElementById('sweep-status');
  const sweepProgress = document.getElementById('sweep-progress');
  const sweepMap = document.getElementById('sweep-map');
  const sweepWorkerCount = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, 8));
  const sweepWorkers = [];
  let sweeping = false;

  // Each worker is asked one thing at a time.
  function ask(worker, message) {
    return new Promise((resolve, reject) => {
      worker.onmessage = ({ data }) => resolve(data);
      worker.onerror = (event) => reject(new Error(event.message || 'a worker of the sweep failed'));
      worker.postMessage(message);
    });
  }

  // A seed for the lab's empty field: every run of a sweep needs the same one.
  function newSeed() {
    return String(crypto.getRandomValues(new BigUint64Array(1))[0]);
  }

  // The palette of the lab's heat map (scripts/lab-pictures): adaptive lower blue, higher red,
  // ±100% and beyond at the ends.
  const palette = [[0x21, 0x66, 0xac], [0xf7, 0xf7, 0xf7], [0xb2, 0x18, 0x2b]];
  function cellColour(relative) {
    const x = Math.max(-1, Math.min(1, relative));
    const [from, to] = x < 0 ? [palette[1], palette[0]] : [palette[1], palette[2]];
    const mix = from.map((c, i) => Math.round(c + (to[i] - c) * Math.abs(x)));
    return `rgb(${mix.join(',')})`;
  }

  function drawSweep(sweep) {
    const los = [...new Set(sweep.cells.map((cell) => cell.lo))];
    const nss = [...new Set(sweep.cells.map((cell) => cell.ns))];
    const at = new Map(sweep.cells.map((cell) => [`${cell.lo},${cell.ns}`, cell]));
    const table = document.createElement('table');
    const { runs, seed_string: seed, duration_s: seconds } = sweep.sweep;
    const heading = document.createElement('p');
    heading.className = 'sweep-heading';
    heading.textContent = `Mean wait under the adaptive policy against the best fixed ` +
      `plan, ${seconds} s a cell, ${runs} run${runs === 1 ? '' : 's'} a cell, seed ${seed} ` +
      '(≈: no clear difference; –: no vehicles)';
    const head = table.createTHead().insertRow();
    for (const text of ['LO \\ NS', ...nss]) {
      const th = document.createElement('th');
      th.textContent = String(text);
      head.append(th);
    }
    const body = table.createTBody();
    for (const lo of los) {
      const row = body.insertRow();
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = String(lo);
      row.append(th);
      for (const ns of nss) {
        const td = row.insertCell();
        const cell = at.get(`${lo},${ns}`);
        if (!cell) continue;
        td.textContent = cell.text;
        if (!cell.vehicles) continue;
        const relative = cell.against_best.relative;
        td.style.background = cellColour(relative);
        if (Math.abs(relative) > 0.6) td.className = 'light-text';
        const best = cell.best_fixed_plan;
        td.title = `LO ${lo}, NS ${ns} a minute: adaptive ${cell.adaptive.mean_wait_s.toFixed(1)} s, ` +
          `best fixed plan ${best.green_lo_s}/${best.green_ns_s}`;
      }
    }
    sweepMap.replaceChildren(heading, table,
      jsonDetails('As JSON (crossing --simulate … --sweep … --json)', 'sweep-json', sweep.text));
  }

  async function runSweep() {
    if (setup.seed.value.trim() === '') setup.seed.value = newSeed();
    const options = [['simulate', sweepForm.duration.value], ['sweep', sweepForm.grid.value],
      ['runs', sweepForm.runs.value], ['red-runners', setup.redRunners.value],
      ['seed', setup.seed.value.trim()]];
    const lines = options.map(([name, value]) => `--${name}\n${value}`).join('\n');
    while (sweepWorkers.length < sweepWorkerCount) sweepWorkers.push(new Worker('simulate.js'));
    const start = performance.now();
    const plan = await ask(sweepWorkers[0], { sweep: lines });
    if (plan.refusal !== undefined) {
      sweepStatus.textContent = `crossing: ${plan.refusal}`;
      return;
    }
    const total = plan.runs;
    const summaries = new Array(total);
    let next = 0;
    let done = 0;
    sweepProgress.max = total;
    sweepProgress.value = 0;
    sweepProgress.hidden = false;
    const shown = () => {
      sweepProgress.value = done;
      sweepStatus.textContent = `${done} of ${total} runs`;
    };
    shown();
    await Promise.all(sweepWorkers.slice(0, Math.min(total, sweepWorkers.length)).map(async (worker) => {
      while (next < total) {
        const run = next++;
        summaries[run] = (await ask(worker, { sweep: lines, run })).bytes;
        done += 1;
        shown();
      }
    }));
    const all = new Uint8Array(total * (total ? summaries[0].length : 0));
    summaries.forEach((bytes, run) => all.set(bytes, run * bytes.length));
    const { json } = await ask(sweepWorkers[0], { sweep: lines, summaries: all });
    sweepProgress.hidden = true;
    const sweep = JSON.parse(json);
    sweep.text = json;
    drawSweep(sweep);
    sweepStatus.textContent = `${total} runs in ${((performance.now() - start) / 1000).toFixed(2)} s, ` +
      `${sweepWorkers.length} workers.`;
    sweepMap.dataset.done = 'true';
  }

  sweepForm.addEventListener('submit', (event) => {
    event.preventDefault();
    if (sweeping) return;
    sweeping = true;
    sweepMap.dataset.done = 'false';
    sweepStatus.textContent = 'Sweeping…';
    runSweep().catch((error) => {
      sweepProgress.hidden = true;
      sweepStatus.textContent = `The sweep stopped: ${error.message}`;
    }).finally(() => {
      sweeping = false;
    });
  });

  window.addEventListener('resize', sizeCharts);
  sizeCharts();

  // ---- The program.
  fillSetup();
  const { args, unknown } = commandLine();
  if (unknown.length) {
    page.showError(`Unknown parameter${unknown.length > 1 ? 's' : ''} in the address: ${unknown.join(', ')}` +
      `; the page takes ${Object.keys(optionOfParameter).join(', ')} and trace.`);
    return;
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
})();
