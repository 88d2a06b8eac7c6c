// A simulated run's summary as the command line's table shows it (crossing --simulate), in the
// page's words, from the summary's JSON: the roads, the policy's levels, the fixed plans and the
// field's baselines on the same vehicles, and the mean waits side by side as bars.
import { scrolling } from './elements.js';

// A number with `digits` decimals as printf writes it: a tie rounds to the even neighbour.
export function fixed(value, digits) {
  const scaled = value * 10 ** digits;
  const floor = Math.floor(scaled);
  if (scaled - floor === 0.5 && floor % 2 === 0) return (floor / 10 ** digits).toFixed(digits);
  return value.toFixed(digits);
}

const over = 'over';
const seconds = (road) => (road.over_capacity ? over : fixed(road.mean_wait_s, 1));
const anyOver = (roads) => Object.values(roads).some((road) => road.over_capacity);

// The rows of a road's figures: heading, and the text of a road's value (per road, or of a
// plan's road where the plans have it).
const roadRows = [
  ['vehicles arrived', (r) => String(r.arrived)],
  ['counted by the program', (r) => String(r.counted)],
  ['red runners', (r) => String(r.red_runners)],
  ['infractions raised', (r) => String(r.infractions)],
  ['still waiting at the end', (r) => String(r.waiting_at_end)],
  ['mean wait (s)', seconds],
  ['longest wait (s)', (r) => fixed(r.longest_wait_s, 1)],
  ['longest queue', (r) => String(r.longest_queue)],
  ['green time (s)', (r) => fixed(r.green_s, 1)],
  ['green share (%)', (r) => fixed(100 * r.green_share, 1)],
  ['capacity (vehicles/min)', (r) => fixed(r.capacity_per_minute, 1)],
  ['degree of saturation', (r) => fixed(r.saturation, 2)],
  ['left waiting (vehicles/h)', (r) => fixed(r.overflow_per_hour, 0)],
];
const planRoadRows = ['mean wait (s)', 'longest wait (s)', 'longest queue', 'still waiting at the end',
  'capacity (vehicles/min)', 'degree of saturation', 'left waiting (vehicles/h)'];

function table(className, head, rows) {
  const element = document.createElement('table');
  element.className = className;
  const headRow = element.createTHead().insertRow();
  for (const text of head) {
    const th = document.createElement('th');
    th.textContent = text;
    headRow.append(th);
  }
  const body = element.createTBody();
  for (const cells of rows) {
    const row = body.insertRow();
    cells.forEach((text, i) => {
      const cell = i === 0 ? document.createElement('th') : row.insertCell();
      if (i === 0) {
        cell.scope = 'row';
        row.append(cell);
      }
      cell.textContent = text;
    });
  }
  return element;
}

function paragraph(text, className) {
  const element = document.createElement('p');
  element.textContent = text;
  if (className) element.className = className;
  return element;
}

const planName = (plan) => `${plan.green_lo_s}/${plan.green_ns_s}`;
const planWords = (plan) => `${plan.green_lo_s} s / ${plan.green_ns_s} s`;

// The policies compared, as the bars and the plans' table name them.
function policies(result) {
  const best = planName(result.best_fixed_plan);
  const list = [{ name: 'adaptive', label: 'adaptive policy', roads: result.roads,
    wait: result.mean_wait_s.adaptive }];
  for (const plan of result.fixed_plans) {
    const name = planName(plan);
    list.push({ name, label: `fixed ${name}${name === best ? ' (best)' : ''}`, roads: plan.roads,
      wait: plan.mean_wait_s, best: name === best });
  }
  if (result.webster_plan) {
    list.push({ name: 'Webster', label: `Webster ${planName(result.webster_plan)}`,
      roads: result.webster_plan.roads, wait: result.webster_plan.mean_wait_s });
  }
  if (result.actuated) {
    list.push({ name: 'actuated', label: 'actuated', roads: result.actuated.roads,
      wait: result.actuated.mean_wait_s });
  }
  return list;
}

// The mean wait of a vehicle under each policy as a bar; over capacity, a mean measures only
// the run's length, so the bar says so instead of its length.
export function waitBars(result) {
  const list = policies(result);
  const longest = Math.max(1e-9, ...list.filter((p) => !anyOver(p.roads)).map((p) => p.wait));
  const element = document.createElement('div');
  element.className = 'wait-bars';
  element.setAttribute('role', 'img');
  element.setAttribute('aria-label', 'Mean wait of a vehicle under each policy');
  element.append(paragraph('Mean wait of a vehicle, s', 'bars-title'));
  for (const policy of list) {
    const row = document.createElement('div');
    row.className = 'bar-row';
    const overCapacity = anyOver(policy.roads);
    const bar = document.createElement('span');
    bar.className = overCapacity ? 'bar over' : 'bar';
    bar.style.width = `${overCapacity ? 100 : (100 * policy.wait) / longest}%`;
    const track = document.createElement('span');
    track.className = 'bar-track';
    track.append(bar);
    const label = document.createElement('span');
    label.className = policy.best ? 'bar-label best' : 'bar-label';
    label.textContent = policy.label;
    const value = document.createElement('span');
    value.className = 'bar-value';
    value.textContent = overCapacity ? 'over capacity' : fixed(policy.wait, 1);
    row.append(label, track, value);
    element.append(row);
  }
  return element;
}

function clock(totalSeconds) {
  const s = Math.round(totalSeconds);
  const two = (n) => String(n).padStart(2, '0');
  return `${Math.floor(s / 3600)}:${two(Math.floor(s / 60) % 60)}:${two(s % 60)}`;
}

export function summaryView(result) {
  const parts = [];
  const { LO: lo, NS: ns } = result.roads;
  parts.push(paragraph(`A simulated run of ${fixed(result.duration_s, 0)} s of the PC ` +
    `(${clock(result.duration_s)})${result.traffic ? `, seed ${result.seed_string}` : ''}`, 'summary-heading'));
  if (result.traffic) {
    parts.push(paragraph(`Traffic: road LO ${lo.vehicles_per_minute} and road NS ${ns.vehicles_per_minute} ` +
      `vehicles a minute, red runners ${result.red_runner_share}`));
    parts.push(scrolling(table('summary-roads', ['', 'road LO', 'road NS'],
      roadRows.map(([heading, text]) => [heading, text(lo), text(ns)]))));
  } else {
    parts.push(paragraph('No traffic: no vehicle came to the crossing (give road LO or road NS a rate), ' +
      'so there are no waits to compare'));
  }
  parts.push(scrolling(table('summary-levels', ['policy level (green LO/NS)', 'phases', 'seconds'],
    Object.entries(result.levels).map(([level, l]) =>
      [`${level} (${l.green_lo_s} s / ${l.green_ns_s} s)`, String(l.phases), fixed(l.seconds, 1)]))));
  if (!result.traffic) return parts;

  const list = policies(result).slice(1);
  const rows = [];
  for (const heading of planRoadRows) {
    const text = roadRows.find(([name]) => name === heading)[1];
    for (const road of ['LO', 'NS']) rows.push([`${heading} ${road}`, ...list.map((p) => text(p.roads[road]))]);
  }
  rows.push(['mean wait of a vehicle (s)', ...list.map((p) => (anyOver(p.roads) ? over : fixed(p.wait, 1)))]);
  parts.push(paragraph('Fixed plans, timed as the program times its greens, and the field\'s baselines, ' +
    'with the same vehicles:'));
  if (result.webster_plan && result.actuated) {
    const w = result.webster_plan;
    const a = result.actuated;
    parts.push(paragraph(`Webster's plan for these rates: cycle ${fixed(w.cycle_s, 0)} s, greens ` +
      `${planWords(w)}; the actuated controller: minimum green ${fixed(a.minimum_green_s, 0)} s, maximum ` +
      `${fixed(a.maximum_green_s, 0)} s, passage time ${fixed(a.passage_s, 0)} s; start-up lost time ` +
      `${fixed(result.lost_time_s, 0)} s a green`));
  }
  const plans = table('summary-plans', ['plan (green LO/NS)', ...list.map((p) => p.name)], rows);
  list.forEach((p, i) => {
    if (p.best) for (const row of plans.rows) row.cells[i + 1].classList.add('best');
  });
  parts.push(scrolling(plans));
  if (list.some((p) => anyOver(p.roads)) || anyOver(result.roads)) {
    parts.push(paragraph('over: over capacity (degree of saturation 1 or more): the queue grows without ' +
      'end and a mean wait measures the run\'s length; the vehicles an hour left waiting say it instead', 'note'));
  }
  const wait = (roads, value) => (anyOver(roads) ? 'over capacity' : `${fixed(value, 1)} s`);
  const thirty = result.fixed_plans.find((plan) => planName(plan) === '30/30');
  const best = list.find((p) => p.best);
  parts.push(paragraph(`Mean wait of a vehicle: ${wait(result.roads, result.mean_wait_s.adaptive)} under ` +
    `the adaptive policy, ${wait(thirty.roads, thirty.mean_wait_s)} under a fixed 30 s / 30 s plan`));
  parts.push(paragraph(`The best fixed plan for this traffic, ${planWords(result.best_fixed_plan)}: ` +
    `${wait(best.roads, best.wait)}`));
  if (result.webster_plan && result.actuated) {
    parts.push(paragraph(`Webster's plan: ${wait(result.webster_plan.roads, result.webster_plan.mean_wait_s)}; ` +
      `the actuated controller: ${wait(result.actuated.roads, result.actuated.mean_wait_s)}`));
  }
  parts.push(paragraph('One run: no intervals; a sweep with several runs a cell gives them and a verdict', 'note'));
  return parts;
}
