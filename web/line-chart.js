// A small line chart on a canvas, for the lab's two charts: x along the bottom, a left axis and
// a right one, each series a line on one of them (dashed, or in steps), a legend beneath. It
// draws only when it is given data or a width, never on its own; a chart whose data grow (a
// `growing` x axis, which ends at a round number past the last point) draws its new points
// alone while its scales stay as they were.
const font = '12px system-ui, sans-serif';
const axisColour = '#555';
const gridColour = '#e4e4e4';
const margin = { top: 10, right: 58, bottom: 40, left: 58 };

// Ticks at 1, 2 or 5 times a power of ten, about `count` of them from lo to hi.
function ticks(lo, hi, count) {
  const raw = (hi - lo) / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw);
  const first = Math.ceil(lo / step) * step;
  const list = [];
  for (let t = first; t <= hi + step * 1e-9; t += step) list.push(Number(t.toPrecision(12)));
  return list;
}

// A round number at or above value: 1, 2 or 5 times a power of ten.
function roundAbove(value) {
  if (value <= 0) return 1;
  const power = 10 ** Math.floor(Math.log10(value));
  return [1, 2, 5, 10].map((m) => m * power).find((r) => r >= value);
}

// A scale's range from its series' values: from 0 to a round number above the largest.
function autoRange(values) {
  const finite = values.filter((v) => v !== null && Number.isFinite(v));
  const top = finite.length ? Math.max(...finite) : 0;
  if (top <= 0) return [0, 1];
  const step = ticks(0, top, 4)[1] || top;
  return [0, Math.ceil(top / step) * step];
}

// options: { height, x: { label, growing? }, left: { label }, right: { label, range?, ticks? },
//            series: [{ label, colour, axis: 'left'|'right', dash?, stepped? }] }
export function createLineChart(element, options) {
  const canvas = document.createElement('canvas');
  const legend = document.createElement('p');
  legend.className = 'chart-legend';
  for (const series of options.series) {
    const key = document.createElement('span');
    key.className = 'chart-key';
    key.style.setProperty('--colour', series.colour);
    if (series.dash) key.classList.add('dashed');
    key.textContent = series.label;
    legend.append(key);
  }
  element.append(canvas, legend);
  let width = 300;
  let data = { x: [], series: options.series.map(() => []) };
  let drawn = null;  // what the canvas shows: its scales, as text, and how many points

  function scales() {
    const xs = data.x;
    let x = [0, 1];
    if (xs.length > 1) {
      const span = xs[xs.length - 1] - xs[0];
      x = [xs[0], xs[0] + (options.x.growing ? roundAbove(span) : span)];
    }
    const side = (axis) => options.series.flatMap((s, i) => (s.axis === axis ? data.series[i] : []));
    return { x, left: options.left.range || autoRange(side('left')),
      right: options.right.range || autoRange(side('right')), width };
  }

  function placing(ranges) {
    const plot = { left: margin.left, top: margin.top, right: width - margin.right,
      bottom: options.height - margin.bottom };
    const along = (value, [lo, hi], from, to) => from + ((value - lo) / (hi - lo || 1)) * (to - from);
    return {
      plot,
      px: (x) => along(x, ranges.x, plot.left, plot.right),
      py: (axis, y) => along(y, ranges[axis], plot.bottom, plot.top),
    };
  }

  // The grid, the ticks, the axes and their labels, drawn whether or not there is data yet.
  function drawAxes(g, ranges, { plot, px, py }) {
    g.font = font;
    g.strokeStyle = gridColour;
    g.fillStyle = axisColour;
    g.lineWidth = 1;
    g.textAlign = 'right';
    g.textBaseline = 'middle';
    for (const t of options.left.ticks || ticks(ranges.left[0], ranges.left[1], 4)) {
      const y = Math.round(py('left', t)) + 0.5;
      g.beginPath();
      g.moveTo(plot.left, y);
      g.lineTo(plot.right, y);
      g.stroke();
      g.fillText(String(t), plot.left - 6, y);
    }
    g.textAlign = 'left';
    for (const t of options.right.ticks || ticks(ranges.right[0], ranges.right[1], 4))
      g.fillText(String(t), plot.right + 6, py('right', t));
    g.textAlign = 'center';
    g.textBaseline = 'top';
    if (data.x.length > 1) {
      const count = Math.max(2, Math.floor((plot.right - plot.left) / 80));
      for (const t of ticks(ranges.x[0], ranges.x[1], count)) g.fillText(String(t), px(t), plot.bottom + 5);
    }
    g.strokeStyle = axisColour;
    g.strokeRect(plot.left + 0.5, plot.top + 0.5, plot.right - plot.left, plot.bottom - plot.top);
    g.fillText(options.x.label, (plot.left + plot.right) / 2, plot.bottom + 22);
    g.textBaseline = 'middle';
    const sideLabel = (text, x, turn) => {
      g.save();
      g.translate(x, (plot.top + plot.bottom) / 2);
      g.rotate(turn);
      g.fillText(text, 0, 0);
      g.restore();
    };
    sideLabel(options.left.label, 12, -Math.PI / 2);
    sideLabel(options.right.label, width - 12, Math.PI / 2);
  }

  // The series' lines from point `from` on (from the point before it, to join them).
  function drawLines(g, { px, py }, from) {
    const xs = data.x;
    options.series.forEach((series, i) => {
      const ys = data.series[i];
      g.strokeStyle = series.colour;
      g.lineWidth = series.dash ? 1.5 : 2;
      g.setLineDash(series.dash || []);
      g.beginPath();
      let drawing = false;
      for (let k = Math.max(0, from - 1); k < xs.length; ++k) {
        if (ys[k] === null || ys[k] === undefined) {
          drawing = false;
          continue;
        }
        const y = py(series.axis, ys[k]);
        if (drawing && series.stepped) g.lineTo(px(xs[k]), py(series.axis, ys[k - 1]));
        if (drawing) g.lineTo(px(xs[k]), y);
        else g.moveTo(px(xs[k]), y);
        drawing = true;
      }
      g.stroke();
    });
    g.setLineDash([]);
  }

  function draw() {
    const ranges = scales();
    const key = JSON.stringify(ranges);
    const g = canvas.getContext('2d');
    const place = placing(ranges);
    if (drawn && drawn.key === key && data.x.length >= drawn.points) {
      drawLines(g, place, drawn.points);
      drawn.points = data.x.length;
      return;
    }
    drawn = { key, points: data.x.length };
    const ratio = window.devicePixelRatio || 1;
    // A new size only when it changed: setting it again would allocate the canvas afresh.
    const pixels = [Math.round(width * ratio), Math.round(options.height * ratio)];
    if (canvas.width !== pixels[0] || canvas.height !== pixels[1]) {
      [canvas.width, canvas.height] = pixels;
      canvas.style.width = `${width}px`;
      canvas.style.height = `${options.height}px`;
    }
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, width, options.height);
    drawAxes(g, ranges, place);
    drawLines(g, place, 0);
  }

  draw();
  return {
    // x: the x values; series: one array of y values (or null) a series. Arrays that only grew
    // since the last call may be the same ones.
    setData(x, series) {
      if (x !== data.x) drawn = null;
      data = { x, series };
      draw();
    },
    setWidth(newWidth) {
      if (Math.round(newWidth) === width) return;
      width = Math.round(newWidth);
      draw();
    },
  };
}
