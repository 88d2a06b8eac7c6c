// A sweep: crossing --simulate … --sweep …, a run at a time in the lab's workers, each run in an
// instance of its own; the program's own code makes each run's summary and the sweep's JSON,
// and the page draws its table of cells.
import { inPageWords, jsonDetails, optionLines, scrolling } from './elements.js';
import { LabWorker, messages } from './worker-messages.js';

const workerCount = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, 8));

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

function sweepTable(sweep) {
  const los = [...new Set(sweep.cells.map((cell) => cell.lo))];
  const nss = [...new Set(sweep.cells.map((cell) => cell.ns))];
  const at = new Map(sweep.cells.map((cell) => [`${cell.lo},${cell.ns}`, cell]));
  const table = document.createElement('table');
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
      if (cell.text.startsWith('over')) {
        td.className = 'over';  // a difference of means that grow with the run: no colour for it
        td.title = `LO ${lo}, NS ${ns} a minute: over capacity under every policy`;
        continue;
      }
      const relative = cell.against_best.relative;
      td.style.background = cellColour(relative);
      if (Math.abs(relative) > 0.6) td.className = 'light-text';
      const best = cell.best_fixed_plan;
      td.title = `LO ${lo}, NS ${ns} a minute: adaptive ${cell.adaptive.mean_wait_s.toFixed(1)} s, ` +
        `best fixed plan ${best.green_lo_s}/${best.green_ns_s}`;
    }
  }
  return table;
}

function sweepHeading(sweep) {
  const { runs, seed_string: seed, duration_s: seconds } = sweep.sweep;
  const heading = document.createElement('p');
  heading.className = 'sweep-heading';
  heading.textContent = `Mean wait under the adaptive policy against the best fixed ` +
    `plan, ${seconds} s a cell, ${runs} run${runs === 1 ? '' : 's'} a cell, seed ${seed} ` +
    '(≈: no clear difference; –: no vehicles)';
  return heading;
}

// What the cells' marks mean, as the command line's table says it, when any cell has them.
const capacityMarks = 'over: over capacity under every policy, fixed, Webster\'s or actuated; !: the ' +
  'adaptive policy or the best fixed plan over capacity, so that the figure grows with the run; *: one ' +
  'of them near capacity (degree of saturation 0.95 or more)';
function marksNote(sweep) {
  if (!sweep.cells.some((cell) => /over|!|\*/.test(cell.text))) return '';
  const note = document.createElement('p');
  note.className = 'sweep-heading';
  note.textContent = capacityMarks;
  return note;
}

// setup: the lab's set-up (setup.js), for the red-runner share and the seed.
export function createSweep(setup) {
  const form = document.getElementById('sweep');
  const status = document.getElementById('sweep-status');
  const progress = document.getElementById('sweep-progress');
  const map = document.getElementById('sweep-map');
  const sweepButton = form.querySelector('button[type=submit]');
  const stopButton = document.getElementById('sweep-stop');
  const workers = [];
  let sweeping = false;
  const count = { done: 0, total: 0 };

  async function run() {
    if (setup.seed() === '') setup.setSeed(newSeed());
    const lines = optionLines([['simulate', form.duration.value], ['sweep', form.grid.value],
      ['runs', form.runs.value], ['red-runners', setup.redRunners()], ['seed', setup.seed()]]);
    while (workers.length < workerCount) workers.push(new LabWorker());
    const team = workers.slice();
    const start = performance.now();
    const plan = await team[0].ask(messages.sweepRuns(lines));
    if (plan.refusal !== undefined) {
      status.textContent = `crossing: ${inPageWords(plan.refusal)}`;
      return;
    }
    const total = plan.runs;
    const summaries = new Array(total);
    let next = 0;
    count.done = 0;
    count.total = total;
    progress.max = total;
    progress.value = 0;
    progress.hidden = false;
    const shown = () => {
      progress.value = count.done;
      status.textContent = `${count.done} of ${total} runs`;
    };
    shown();
    await Promise.all(team.slice(0, Math.min(total, team.length)).map(async (worker) => {
      while (next < total) {
        const number = next++;
        summaries[number] = (await worker.ask(messages.sweepRun(lines, number))).bytes;
        count.done += 1;
        shown();
      }
    }));
    const all = new Uint8Array(total * (total ? summaries[0].length : 0));
    summaries.forEach((bytes, number) => all.set(bytes, number * bytes.length));
    const { json } = await team[0].ask(messages.sweepJoin(lines, all));
    const sweep = JSON.parse(json);
    map.replaceChildren(sweepHeading(sweep), scrolling(sweepTable(sweep)), marksNote(sweep),
      jsonDetails('As JSON (crossing --simulate … --sweep … --json)', 'sweep-json', json));
    status.textContent = `${total} runs in ${((performance.now() - start) / 1000).toFixed(2)} s, ` +
      `${team.length} workers.`;
    map.dataset.done = 'true';
  }

  // Stop ends the workers at once (a run cannot be interrupted otherwise); the next sweep
  // starts new ones.
  const stoppedReason = 'stopped';
  stopButton.addEventListener('click', () => {
    for (const worker of workers.splice(0)) worker.terminate(stoppedReason);
  });

  function finished() {
    sweeping = false;
    progress.hidden = true;
    stopButton.hidden = true;
    sweepButton.disabled = false;
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (sweeping) return;
    sweeping = true;
    sweepButton.disabled = true;
    stopButton.hidden = false;
    count.total = 0;
    map.dataset.done = 'false';
    status.textContent = 'Sweeping…';
    run().catch((error) => {
      // A failed worker may be left mid-run: the next sweep starts afresh.
      for (const worker of workers.splice(0)) worker.terminate(error.message);
      status.textContent = error.message === stoppedReason
        ? `Stopped after ${count.done} of ${count.total} runs.`
        : `The sweep stopped: ${error.message}`;
    }).finally(finished);
  });
}
