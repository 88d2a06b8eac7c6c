// A small line chart on a canvas, for the lab's two charts: x along the bottom, a left axis and
// a right one, each series a line on one of them (dashed, or in steps), a legend beneath. It
// draws only when it is given data or a size, never on its own.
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

// A scale's range from its series' values: from 0 to a round number above the largest.
function autoRange(values) {
  const finite = values.filter((v) => v !== null && Number.isFinite(v));
  const top = finite.length ? Math.max(...finite) : 0;
  if (top <= 0) return [0, 1];
  const step = ticks(0, top, 4)[1] || top;
  return [0, Math.ceil(top / step) * step];
}

// options: { height, x: { label }, left: { label }, right: { label, range?, ticks? },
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

  function draw() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(options.height * ratio);
    canvas.style.width = `${width}px`;
    canvas.style.height = `${options.height}px`;
    const g = canvas.getContext('2d');
    g.scale(ratio, ratio);
    g.font = font;
    const plot = { left: margin.left, top: margin.top, right: width - margin.right,
      bottom: options.height - margin.bottom };
    const xs = data.x;
    const xRange = xs.length > 1 ? [xs[0], xs[xs.length - 1]] : [0, 1];
    const side = (axis) => options.series.map((s, i) => (s.axis === axis ? data.series[i] : [])).flat();
    const ranges = {
      left: options.left.range || autoRange(side('left')),
      right: options.right.range || autoRange(side('right')),
    };
    const px = (x) => plot.left + ((x - xRange[0]) / (xRange[1] - xRange[0] || 1)) * (plot.right - plot.left);
    const py = (axis, y) => plot.bottom - ((y - ranges[axis][0]) / (ranges[axis][1] - ranges[axis][0] || 1)) *
      (plot.bottom - plot.top);

    // The grid and the axes, drawn whether or not there is data yet.
    g.strokeStyle = gridColour;
    g.fillStyle = axisColour;
    g.lineWidth = 1;
    g.textAlign = 'right';
    g.textBaseline = 'middle';
    const leftTicks = options.left.ticks || ticks(ranges.left[0], ranges.left[1], 4);
    for (const t of leftTicks) {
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
    const xTicks = xs.length > 1 ? ticks(xRange[0], xRange[1], Math.max(2, Math.floor((plot.right - plot.left) / 80))) : [];
    for (const t of xTicks) g.fillText(String(t), px(t), plot.bottom + 5);
    g.strokeStyle = axisColour;
    g.strokeRect(plot.left + 0.5, plot.top + 0.5, plot.right - plot.left, plot.bottom - plot.top);
    g.fillText(options.x.label, (plot.left + plot.right) / 2, plot.bottom + 22);
    const sideLabel = (text, x, turn) => {
      g.save();
      g.translate(x, (plot.top + plot.bottom) / 2);
      g.rotate(turn);
      g.fillText(text, 0, 0);
      g.restore();
    };
    g.textBaseline = 'middle';
    sideLabel(options.left.label, 12, -Math.PI / 2);
    sideLabel(options.right.label, width - 12, Math.PI / 2);

    options.series.forEach((series, i) => {
      const ys = data.series[i];
      g.strokeStyle = series.colour;
      g.lineWidth = series.dash ? 1.5 : 2;
      g.setLineDash(series.dash || []);
      g.beginPath();
      let drawing = false;
      xs.forEach((x, k) => {
        if (ys[k] === null || ys[k] === undefined) {
          drawing = false;
          return;
        }
        const y = py(series.axis, ys[k]);
        if (!drawing) g.moveTo(px(x), y);
        else if (series.stepped) {
          g.lineTo(px(x), py(series.axis, ys[k - 1]));
          g.lineTo(px(x), y);
        } else g.lineTo(px(x), y);
        drawing = true;
      });
      g.stroke();
    });
    g.setLineDash([]);
  }

  draw();
  return {
    // x: the x values; series: one array of y values (or null) a series.
    setData(x, series) {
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
