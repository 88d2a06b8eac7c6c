// Figures of crossing's web page in headless Chromium, served on 127.0.0.1 by python3's static
// server: the bytes it downloads (gzip), the time from navigation to the menu, the renderer's
// processor time during a run against a bare page's on the same schedule, the layouts and style
// recalculations a second, a typed key to the changed cell, 8 h simulated in the page, and the
// sweep form's grid swept in the page. The figures that have a floor are printed beside it.
// Prints figures; asserts nothing.
//   node page_figures.js WEB_DIR      (NODE_PATH reaching puppeteer-core, as for the test)
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const webDir = process.argv[2];
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const clockTicksPerSecond = 100;  // Linux's USER_HZ, the unit of /proc/PID/stat's times
const runSeconds = 20;
const cpuRounds = 3;  // the page and the bare page in turn, so that both meet the same load
const downloadFloorBytes = 150 * 1024;
const rendererFloorRatio = 1.2;
// The bare page: an 80x25 screen of text that wakes as the program does in a run (each of the
// BIOS's 18.2 ticks a second) and changes one cell a second, as the countdown does.
const barePage = `<!doctype html><meta charset="utf-8"><pre id="screen">${(' '.repeat(80) + '\n').repeat(25)}</pre>
<script>
const cell = document.createTextNode('0');
document.getElementById('screen').prepend(cell);
let ticks = 0;
(function tick() {
  if (++ticks % 18 === 0) cell.data = String((ticks / 18) % 10);
  setTimeout(tick, 1000 / 18.2);
})();
</script>`;
const menuLoads = 5;
const keyPresses = 20;
const simulations = 3;
const sweepsEach = 3;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function serve(folder) {
  const server = spawn(process.env.PYTHON3 || 'python3', ['-u', '-m', 'http.server', '0',
    '--bind', '127.0.0.1', '--directory', folder], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve) => {
    server.stdout.on('data', (chunk) => {
      const port = /port (\d+)/.exec(String(chunk));
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
    });
  });
}

// The processor time, in seconds, of every renderer process that descends from the browser's.
function rendererSeconds(browserPid) {
  const processes = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const renderer = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes('--type=renderer');
      processes.set(Number(entry), {
        parent: Number(fields[1]),
        renderer,
        seconds: (Number(fields[11]) + Number(fields[12])) / clockTicksPerSecond,
      });
    } catch {
      // the process has ended meanwhile
    }
  }
  const descends = (pid) => {
    for (let at = pid; processes.has(at); at = processes.get(at).parent)
      if (processes.get(at).parent === browserPid) return true;
    return false;
  };
  let total = 0;
  for (const [pid, process] of processes) if (process.renderer && descends(pid)) total += process.seconds;
  return total;
}

function downloadBytes() {
  let plain = 0;
  let gzip = 0;
  for (const name of fs.readdirSync(webDir)) {
    const file = path.join(webDir, name);
    if (!fs.statSync(file).isFile()) continue;
    const bytes = fs.readFileSync(file);
    plain += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { plain, gzip };
}

async function main() {
  const bytes = downloadBytes();
  console.log(`page download: ${bytes.plain} bytes, ${bytes.gzip} bytes gzip (level 9); ` +
    `floor: under ${downloadFloorBytes} bytes gzip`);

  const { server, url } = await serve(webDir);
  const browser = await puppeteer.launch({
    executablePath: chromium,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    // The instant the menu's prompt is on the screen, and each key's way to the screen.
    await page.evaluateOnNewDocument(() => {
      window.figures = { menuAt: null, keyAt: null, latencies: [], frames: [] };
      new MutationObserver(() => {
        const screen = document.getElementById('screen');
        const now = performance.now();
        if (window.figures.menuAt === null && screen && screen.textContent.includes('Selecione'))
          window.figures.menuAt = now;
        if (window.figures.keyAt !== null) {
          window.figures.latencies.push(now - window.figures.keyAt);
          const keyAt = window.figures.keyAt;
          requestAnimationFrame(() => window.figures.frames.push(performance.now() - keyAt));
          window.figures.keyAt = null;
        }
      }).observe(document, { childList: true, subtree: true, characterData: true });
      document.addEventListener('keydown', () => { window.figures.keyAt = performance.now(); }, true);
    });

    const menuTimes = [];
    for (let i = 0; i < menuLoads; ++i) {
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.figures.menuAt !== null, { timeout: 10000 });
      menuTimes.push(await page.evaluate(() => window.figures.menuAt));
    }
    console.log(`navigation to the menu on the screen: median ${median(menuTimes).toFixed(0)} ms ` +
      `of ${menuLoads} loads (${menuTimes.map((t) => t.toFixed(0)).join(', ')})`);

    // The renderer's processor time over runSeconds of what the page is doing now, with the
    // layouts and style recalculations it made meanwhile.
    const pid = browser.process().pid;
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const counts = async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics
      .filter((m) => ['LayoutCount', 'RecalcStyleCount'].includes(m.name)).map((m) => [m.name, m.value]));
    const measure = async () => {
      const before = rendererSeconds(pid);
      const countsBefore = await counts();
      await sleep(runSeconds * 1000);
      const countsAfter = await counts();
      return { seconds: rendererSeconds(pid) - before,
        layouts: (countsAfter.LayoutCount - countsBefore.LayoutCount) / runSeconds,
        styles: (countsAfter.RecalcStyleCount - countsBefore.RecalcStyleCount) / runSeconds };
    };
    const startRun = async (query) => {
      await page.goto(`${url}${query}`, { waitUntil: 'load' });
      await page.waitForFunction(() => window.figures.menuAt !== null, { timeout: 10000 });
      await page.keyboard.press('1');
      await sleep(1000);
    };
    const share = (seconds) => `${((100 * seconds) / runSeconds).toFixed(2)}% of a core`;
    const pageRuns = [];
    const bares = [];
    for (let round = 0; round < cpuRounds; ++round) {
      await startRun('?speed=1');
      pageRuns.push(await measure());
      await page.setContent(barePage);
      await sleep(1000);
      bares.push(await measure());
    }
    const total = (list) => list.reduce((sum, m) => sum + m.seconds, 0);
    console.log(`renderer processor time during a run at speed 1: ${pageRuns.map((m) => share(m.seconds)).join(', ')}; ` +
      `the bare page: ${bares.map((m) => share(m.seconds)).join(', ')}; ratio ` +
      `${(total(pageRuns) / total(bares)).toFixed(2)} (${runSeconds} s each, ${cpuRounds} rounds); floor: ${rendererFloorRatio}`);
    console.log(`during the run at speed 1: ${pageRuns.map((m) => m.layouts.toFixed(1)).join(', ')} layouts and ` +
      `${pageRuns.map((m) => m.styles.toFixed(1)).join(', ')} style recalculations a second; the bare page ` +
      `${bares.map((m) => m.layouts.toFixed(1)).join(', ')} and ${bares.map((m) => m.styles.toFixed(1)).join(', ')}`);
    for (const query of ['?speed=1&traffic=LO=20,NS=4&seed=1', '?speed=100']) {
      await startRun(query);
      const m = await measure();
      console.log(`renderer processor time during a run, ${query.slice(1)}: ${share(m.seconds)} ` +
        `(${m.seconds.toFixed(2)} s in ${runSeconds} s)`);
    }

    // The a key in a run changes road LO's count on the screen.
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.figures.menuAt !== null, { timeout: 10000 });
    await page.keyboard.press('1');
    await sleep(500);
    await page.evaluate(() => { window.figures.latencies = []; window.figures.frames = []; });
    for (let i = 0; i < keyPresses; ++i) {
      await page.keyboard.press('a');
      await page.waitForFunction((n) => window.figures.frames.length >= n, { timeout: 5000 }, i + 1);
      await sleep(50);
    }
    const { latencies, frames } = await page.evaluate(() => window.figures);
    console.log(`a typed key to the changed cell: median ${median(latencies).toFixed(2)} ms, ` +
      `longest ${Math.max(...latencies).toFixed(2)} ms; to the next frame after it: median ` +
      `${median(frames).toFixed(2)} ms, longest ${Math.max(...frames).toFixed(2)} ms (${keyPresses} keys)`);

    await page.goto(`${url}?traffic=LO=20,NS=4&seed=1`, { waitUntil: 'load' });
    const runs = [];
    for (let i = 0; i < simulations; ++i) {
      await page.evaluate(() => { document.getElementById('summary').dataset.done = 'false'; });
      await page.click('#simulate button');
      await page.waitForFunction(() => document.getElementById('summary').dataset.done === 'true',
        { timeout: 60000 });
      const status = await page.$eval('#simulate-status', (element) => element.textContent);
      runs.push(Number(/in ([\d.]+) s/.exec(status)[1]));
    }
    console.log(`8 h simulated in the page (LO=20,NS=4, seed 1): ${runs.map((s) => s.toFixed(2)).join(' s, ')} s`);

    // The sweep form's own grid, seed 1: the first sweep starts the workers.
    await page.$eval('#setup [name=seed]', (input) => { input.value = '1'; });
    const grid = await page.$eval('#sweep [name=grid]', (input) => input.value);
    for (const runsACell of ['1', '5']) {
      const sweeps = [];
      let workers = '';
      for (let i = 0; i < sweepsEach; ++i) {
        await page.$eval('#sweep', (form, n) => {
          form.runs.value = n;
          document.getElementById('sweep-map').dataset.done = 'false';
        }, runsACell);
        await page.click('#sweep button');
        await page.waitForFunction(() => document.getElementById('sweep-map').dataset.done === 'true',
          { timeout: 120000 });
        const status = await page.$eval('#sweep-status', (element) => element.textContent);
        sweeps.push(Number(/in ([\d.]+) s/.exec(status)[1]));
        workers = /(\d+) workers/.exec(status)[1];
      }
      console.log(`sweep ${grid}, 8 h a cell, ${runsACell} run(s) a cell, seed 1, in the page ` +
        `(${workers} workers): ${sweeps.map((s) => s.toFixed(2)).join(' s, ')} s`);
    }
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
