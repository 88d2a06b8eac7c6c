// The live chart of the page's run: each road's queue, and the share of the run's time each
// had the green, from the front end's samples (once a second of the PC's time). Drawn at most
// once a second, only when samples came, and only while the chart is in view; the new points
// alone while the scales stay (line-chart.js).
import { createLineChart } from './line-chart.js';

const chartRedrawMs = 1000;
const sharedFrameAfterMs = 700;
const sameTaskMs = 4;
const height = 220;

export function createLiveChart(element) {
  const live = { t: [], queueLO: [], queueNS: [], greenLO: [], greenNS: [] };
  const green = { LO: 0, NS: 0, since: null, open: null };
  const chart = createLineChart(element, {
    height,
    x: { label: 'PC seconds of the run', growing: true },
    left: { label: 'vehicles waiting' },
    right: { label: '% of the time green', range: [0, 100] },
    series: [
      { label: 'queue LO', colour: '#1f77b4', axis: 'left' },
      { label: 'queue NS', colour: '#d62728', axis: 'left' },
      { label: 'green LO %', colour: '#1f77b4', axis: 'right', dash: [4, 4] },
      { label: 'green NS %', colour: '#d62728', axis: 'right', dash: [4, 4] },
    ],
  });
  let pending = false;  // samples came since the last drawing
  let timer = 0;
  let drawnAt = -Infinity;
  let inView = true;
  function redraw() {
    clearTimeout(timer);
    timer = 0;
    if (!pending || !inView || document.hidden) return;
    pending = false;
    drawnAt = performance.now();
    chart.setData(live.t, [live.queueLO, live.queueNS, live.greenLO, live.greenNS]);
  }
  // A second after the last drawing at the latest; sooner with a change of the screen that
  // comes once most of the second has passed (withScreenChange), so that in a run at the speed
  // of real time the chart changes in the frame of the countdown and costs no frame of its own.
  // The screen changed in this same task (the front end sends the rows before the sample) and
  // most of the second has passed.
  let screenChangedAt = -Infinity;
  function sharesFrame() {
    const now = performance.now();
    return now - screenChangedAt < sameTaskMs && now - drawnAt >= sharedFrameAfterMs;
  }
  function redrawSoon() {
    if (timer === 0) timer = setTimeout(redraw, Math.max(0, drawnAt + chartRedrawMs - performance.now()));
  }
  function comesIntoView() {
    if (inView && !document.hidden) redrawSoon();
  }
  new IntersectionObserver(([entry]) => {
    inView = entry.isIntersecting;
    comesIntoView();
  }).observe(element);
  document.addEventListener('visibilitychange', comesIntoView);

  return {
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
      pending = true;
      if (sharesFrame()) redraw();
      else redrawSoon();
    },
    withScreenChange() {
      screenChangedAt = performance.now();
      if (pending && sharesFrame()) redraw();
    },
    resize(width) {
      chart.setWidth(width);
    },
  };
}
