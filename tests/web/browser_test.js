// crossing's web page in headless Chromium, served on 127.0.0.1 as a user serves it: the banner
// and menu cell for cell against the golden screen, a run with its lamps, countdown, counts and
// an infraction, the program's end, a simulated run's summary and series and a sweep's JSON
// against the Linux executable's, no error on the console, and screenshots at two window sizes as artefacts.
//   node browser_test.js WEB_DIR GOLDEN_MENU LINUX_CROSSING ARTEFACTS_DIR
// NODE_PATH must reach puppeteer-core (the npm folder of the web build).
'use strict';

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const assert = require('assert');
const puppeteer = require('puppeteer-core');

const [webDir, goldenMenu, linuxCrossing, artefactsDir] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const deadlineMs = 10000;
const simulateDeadlineMs = 60000;
// Where the run's fields stand on the screen (crossing/crossing_state.h).
const countdownAt = { row: 14, column: 32 };
const countLOAt = { row: 14, column: 50 };
const stampAt = { row: 14, column: 6 };
const simulated = { duration: '8h', traffic: 'LO=20,NS=4', seed: '1' };

let failures = 0;
async function check(name, body) {
  try {
    await body();
    console.log(`ok - ${name}`);
  } catch (error) {
    failures += 1;
    console.log(`not ok - ${name}\n  ${String(error.stack || error).replace(/\n/g, '\n  ')}`);
  }
}

// python3's static server on a free port, as the README serves the folder.
function serve(folder) {
  const server = spawn(process.env.PYTHON3 || 'python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
    '--directory', folder], { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the static server did not start')), deadlineMs);
    server.stdout.on('data', (chunk) => {
      const port = /port (\d+)/.exec(String(chunk));
      if (!port) return;
      clearTimeout(timer);
      resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the static server ended with ${code}`)));
  });
}

const screenText = (page) => page.$$eval('#screen .row', (rows) => rows.map((row) => row.textContent));
const cells = (rows, at, width) => rows[at.row].slice(at.column, at.column + width);

async function waitForScreen(page, predicate, what) {
  const deadline = Date.now() + deadlineMs;
  for (;;) {
    const rows = await screenText(page);
    if (predicate(rows)) return rows;
    if (Date.now() > deadline) throw new Error(`${what}; the screen:\n${rows.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

const attribute = (page, selector, name) =>
  page.$eval(selector, (element, key) => element.dataset[key], name);
async function waitForAttribute(page, selector, name, value) {
  await page.waitForFunction(
    (s, key, v) => document.querySelector(s).dataset[key] === v,
    { timeout: deadlineMs }, selector, name, value);
}

async function main() {
  fs.mkdirSync(artefactsDir, { recursive: true });
  const { server, url } = await serve(webDir);
  const browser = await puppeteer.launch({
    executablePath: chromium,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
  const consoleErrors = [];
  const open = async (query) => {
    const page = await browser.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') consoleErrors.push(`${query}: ${message.text()}`);
    });
    page.on('pageerror', (error) => consoleErrors.push(`${query}: ${error.message}`));
    page.on('requestfailed', (request) => consoleErrors.push(`${query}: ${request.url()} failed`));
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(url + query);
    return page;
  };
  try {
    const page = await open('');

    await check('the banner and menu equal the golden screen, cell for cell', async () => {
      const golden = fs.readFileSync(goldenMenu, 'utf8').split('\n').slice(0, 25);
      const rows = await waitForScreen(page, (r) => r.some((row) => row.startsWith('Selecione')),
        'no menu prompt');
      rows.forEach((row, i) => assert.strictEqual(row.trimEnd(), golden[i], `row ${i}`));
      for (const row of rows) assert.strictEqual([...row].length, 80);
    });

    await check('1 starts a run with road LO open and the countdown counting', async () => {
      await page.keyboard.press('1');
      await waitForAttribute(page, '#light-lo', 'state', 'open');
      assert.strictEqual(await attribute(page, '#light-ns', 'state'), 'closed');
      const first = await waitForScreen(page, (r) => /\d/.test(cells(r, countdownAt, 3)), 'no countdown');
      const start = Number(cells(first, countdownAt, 3));
      await waitForScreen(page, (r) => Number(cells(r, countdownAt, 3)) < start,
        `the countdown stays at ${start}`);
    });

    await check('a vehicle button and the a key each count a vehicle on road LO', async () => {
      await page.click('#vehicle-lo');
      await waitForScreen(page, (r) => cells(r, countLOAt, 3).trim() === '1', 'the button was not counted');
      assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
      await page.keyboard.press('a');
      await waitForScreen(page, (r) => cells(r, countLOAt, 3).trim() === '2', 'the a key was not counted');
    });

    await check('a vehicle on the closed road lights the infraction lamp and writes the stamp', async () => {
      await page.click('#vehicle-ns');
      await waitForAttribute(page, '#infraction', 'state', 'on');
      await waitForScreen(page, (r) => /^\d\d\/\d\d\/\d\d  \d\d:\d\d:\d\d$/.test(cells(r, stampAt, 18)),
        'no stamp west of the crossing');
      await page.screenshot({ path: path.join(artefactsDir, 'run-1280x900.png') });
      await page.setViewport({ width: 390, height: 844 });
      await page.screenshot({ path: path.join(artefactsDir, 'run-390x844.png'), fullPage: true });
      await page.setViewport({ width: 1280, height: 900 });
    });

    await check('q ends the run, 3 the program, and the page says so', async () => {
      await page.keyboard.press('q');
      await waitForScreen(page, (r) => r.some((row) => row.startsWith('Selecione')), 'no menu after q');
      await page.keyboard.press('3');
      await waitForAttribute(page, '#status', 'ended', 'true');
      const status = await page.$eval('#status', (element) => element.textContent);
      assert.match(status, /The program ended \(exit status 0\)/);
    });

    await check("the trace of the run downloads as CSV, with the run's writes and its end", async () => {
      await page.click('#download');
      const trace = await page.$eval('#download', async (link) => (await fetch(link.href)).text());
      const lines = trace.split('\n').filter((line) => line !== '' && !line.startsWith('#'));
      assert.match(lines[0], /^time_s,register,address,value,/);
      assert.ok(lines.some((line) => /,data,0x378,0x02,/.test(line)), 'no write that opens road LO');
      assert.ok(lines.some((line) => /,end,/.test(line)), 'no end of the program');
    });

    await check("the address's parameters set up the run and the lab", async () => {
      const lab = await open('?speed=10&traffic=LO=20,NS=4&seed=1&trace=vcd');
      await lab.waitForFunction(() => document.getElementById('panel').textContent.includes('Seed'),
        { timeout: deadlineMs });
      const panel = await lab.$eval('#panel', (element) => element.textContent);
      for (const line of ['Clock 10x real time', 'Vehicles/min  LO 20  NS 4', 'Seed 1'])
        assert.ok(panel.includes(line), `the panel lacks "${line}":\n${panel}`);
      // the page's panel flows: one blank line between the board's lines and the lab's, no gap
      assert.strictEqual(panel.split('\n').filter((line) => line === '').length, 1, panel);
      const fields = await lab.$eval('#setup', (form) =>
        [form.speed.value, form.lo.value, form.ns.value, form.seed.value, form.trace.value]);
      assert.deepStrictEqual(fields, ['10', '20', '4', '1', 'vcd']);
      await lab.keyboard.press('1');
      await waitForAttribute(lab, '#light-lo', 'state', 'open');
      await lab.click('#download');
      const trace = await lab.$eval('#download', async (link) => (await fetch(link.href)).text());
      assert.match(trace, /\$timescale/);
      await lab.close();
    });

    await check('the fields show what the program took from the address', async () => {
      const cases = [
        ['?traffic=lo=5', { speed: '1', lo: '5', ns: '0', seed: '', trace: 'csv' }, 'Vehicles/min  LO 5  NS 0'],
        ['?speed=2&speed=3', { speed: '3', lo: '0', ns: '0', seed: '', trace: 'csv' }, 'Clock 3x real time'],
        ['?traffic=NS=2,lo=1.5&seed=007&trace=VCD', { speed: '1', lo: '1.5', ns: '2', seed: '7', trace: 'vcd' },
          'Seed 7'],
      ];
      for (const [query, fields, line] of cases) {
        const lab = await open(query);
        await lab.waitForFunction((text) => document.getElementById('panel').textContent.includes(text),
          { timeout: deadlineMs }, line);
        const shown = await lab.$eval('#setup', (form) => ({ speed: form.speed.value, lo: form.lo.value,
          ns: form.ns.value, seed: form.seed.value, trace: form.trace.value }));
        assert.deepStrictEqual(shown, fields, query);
        await lab.close();
      }
    });

    await check('the duration fields take what --simulate takes, and the page says what it refuses', async () => {
      const lab = await open('');
      for (const [duration, answer] of [['1h30m', /^1h30m simulated/], ['1.5h', /^1.5h simulated/],
        ['90x', /^crossing: invalid length '90x' for '--simulate'/]]) {
        await lab.$eval('#simulate [name=duration]', (input, value) => { input.value = value; }, duration);
        await lab.$eval('#simulate-status', (element) => { element.textContent = ''; });
        await lab.click('#simulate button');
        await lab.waitForFunction(() => !/^(|Simulating…)$/.test(document.getElementById('simulate-status').textContent),
          { timeout: simulateDeadlineMs });
        assert.match(await lab.$eval('#simulate-status', (element) => element.textContent), answer, duration);
      }
      await lab.$eval('#setup [name=seed]', (input) => { input.value = '1'; });
      await lab.$eval('#simulate [name=duration]', (input) => { input.value = '1h'; });
      await lab.click('#simulate button');
      await lab.waitForFunction(() => document.getElementById('simulate-status').textContent.startsWith('crossing: '),
        { timeout: simulateDeadlineMs });
      assert.match(await lab.$eval('#simulate-status', (element) => element.textContent), /give road LO or road NS a rate too$/);
      await lab.close();
    });

    // On a phone: nothing wider than the page, the screen's characters legible (its own box
    // scrolls sideways, following the cursor), and every control there to be tapped.
    const noSidewaysScroll = async (phone, when) => {
      const { scroll, width } = await phone.evaluate(() =>
        ({ scroll: document.documentElement.scrollWidth, width: document.documentElement.clientWidth }));
      assert.ok(scroll <= width, `the page is ${scroll} px wide in ${width} px ${when}`);
    };
    const tapped = async (phone, selector) => {
      const hit = await phone.$eval(selector, (element) => {
        element.scrollIntoView({ block: 'center', inline: 'center' });
        const box = element.getClientRects()[0];  // a link's first line
        const at = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return { inside: box.left >= 0 && box.right <= document.documentElement.clientWidth,
          reached: at !== null && element.contains(at) };
      });
      assert.deepStrictEqual(hit, { inside: true, reached: true }, selector);
      await phone.tap(selector);
    };
    const phoneDone = (phone, id) => phone.waitForFunction((i) => document.getElementById(i).dataset.done === 'true',
      { timeout: simulateDeadlineMs }, id);
    for (const width of [390, 360]) {
      await check(`at ${width}×844 on a phone the page fits, the screen is legible and every control works`, async () => {
        const phone = await browser.newPage();
        phone.on('pageerror', (error) => consoleErrors.push(`phone: ${error.message}`));
        await phone.setViewport({ width, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
        await phone.goto(`${url}?traffic=LO=20,NS=4&seed=1`);
        await waitForScreen(phone, (r) => r.some((row) => row.startsWith('Selecione')), 'no menu');
        await noSidewaysScroll(phone, 'at the menu');
        const screenView = () => phone.$eval('#screen', (screen) => {
          const text = document.createRange();
          text.selectNodeContents(screen.querySelector('.row'));
          const cursor = screen.querySelector('.cursor').getBoundingClientRect();
          const box = screen.getBoundingClientRect();
          return { cellPx: text.getBoundingClientRect().width / 80,
            cursorShown: cursor.left >= box.left && cursor.right <= box.right };
        });
        const menu = await screenView();
        assert.ok(menu.cellPx >= 8, `a character is ${menu.cellPx} px wide`);
        assert.ok(menu.cursorShown, 'the cursor is out of view at the menu');
        await tapped(phone, '#keypad [data-key="1"]');
        await waitForAttribute(phone, '#light-lo', 'state', 'open');
        await tapped(phone, '#vehicle-lo');
        await tapped(phone, '#vehicle-ns');
        await waitForAttribute(phone, '#infraction', 'state', 'on');
        assert.ok((await screenView()).cursorShown, 'the cursor is out of view in the run');
        await tapped(phone, '#keypad [data-key="q"]');
        await waitForScreen(phone, (r) => r.some((row) => row.startsWith('Selecione')), 'no menu after q');
        for (const key of ['2', 'Escape', 'Enter', 'Backspace', '4', 'a', 's', '3'])
          await tapped(phone, `#keypad [data-key="${key}"]`);
        await phone.$eval('#simulate [name=duration]', (input) => { input.value = '8h'; });
        await tapped(phone, '#simulate button');
        await phoneDone(phone, 'summary');
        await tapped(phone, '#series-download');
        await tapped(phone, '#download');
        await noSidewaysScroll(phone, 'after Simulate');
        await phone.$eval('#sweep [name=runs]', (input) => { input.value = '1'; });
        await tapped(phone, '#sweep button');
        await phoneDone(phone, 'sweep-map');
        await noSidewaysScroll(phone, 'after Sweep');
        if (width === 390) {
          await phone.screenshot({ path: path.join(artefactsDir, 'lab-390x844.png'), fullPage: true });
          const navigated = phone.waitForNavigation();
          await tapped(phone, '#setup button');
          await navigated;
          await waitForScreen(phone, (r) => r.some((row) => row.startsWith('Selecione')), 'no menu after Start again');
        }
        await phone.close();
      });
    }

    await check('a bad parameter is named on the page instead of a run', async () => {
      const refusals = [
        ['?speed=500', /^crossing: .*speed/],
        ['?colour=red', /colour/],
        ['?trace=xyz', /^Unknown trace format 'xyz'/],
        // escaped as the command line escapes them, no raw control character on the page
        ['?speed=%0A%1B[31m', /^crossing: invalid speed '\\n\\e\[31m'/],
        ['?col%1Bour=red', /parameter in the address: col\\eour;/],
        // the program's words for an option the page has no field for, in the page's
        ['?seed=1', /seed: there is no traffic to repeat; give road LO or road NS a rate too$/],
      ];
      for (const [query, message] of refusals) {
        const lab = await open(query);
        await waitForAttribute(lab, '#status', 'ended', 'true');
        const status = await lab.$eval('#status', (element) => element.textContent);
        assert.match(status, message, query);
        assert.doesNotMatch(status, /[\x00-\x1f\x7f]/, query);
        await lab.close();
      }
    });

    await check('the simulate action gives the summary of crossing --simulate --json', async () => {
      const query = `?traffic=${simulated.traffic}&seed=${simulated.seed}`;
      const lab = await open(query);
      await lab.$eval('#simulate [name=duration]', (input, value) => { input.value = value; },
        simulated.duration);
      await lab.click('#simulate button');
      await lab.waitForFunction(() => document.getElementById('summary').dataset.done === 'true',
        { timeout: simulateDeadlineMs });
      const shown = JSON.parse(await lab.$eval('#summary-json', (element) => element.textContent));
      const linux = JSON.parse(execFileSync(linuxCrossing, ['--simulate', simulated.duration,
        '--traffic', simulated.traffic, '--seed', simulated.seed, '--json'], { encoding: 'utf8' }));
      assert.deepStrictEqual(shown, linux);
      // The command line's table, in the page: its rows beside the JSON's figures, the best
      // fixed plan marked, the baselines' columns, a bar for each policy.
      const shownTables = await lab.evaluate(() => {
        const rows = (selector) => [...document.querySelectorAll(`${selector} tr`)].map((row) =>
          [...row.cells].map((cell) => cell.textContent));
        return { roads: rows('#summary .summary-roads'), plans: rows('#summary .summary-plans'),
          best: [...document.querySelectorAll('#summary .summary-plans thead .best')].map((th) => th.textContent),
          bars: [...document.querySelectorAll('#summary-chart .bar-row')].map((row) => row.textContent) };
      });
      const row = (rows, heading) => rows.find((cells) => cells[0] === heading).slice(1);
      assert.deepStrictEqual(row(shownTables.roads, 'vehicles arrived'),
        [String(linux.roads.LO.arrived), String(linux.roads.NS.arrived)]);
      assert.deepStrictEqual(row(shownTables.roads, 'longest queue'),
        [String(linux.roads.LO.longest_queue), String(linux.roads.NS.longest_queue)]);
      const best = `${linux.best_fixed_plan.green_lo_s}/${linux.best_fixed_plan.green_ns_s}`;
      assert.deepStrictEqual(shownTables.best, [best]);
      assert.deepStrictEqual(shownTables.plans[0],
        ['plan (green LO/NS)', ...linux.fixed_plans.map((p) => `${p.green_lo_s}/${p.green_ns_s}`), 'Webster', 'actuated']);
      assert.strictEqual(row(shownTables.plans, 'mean wait of a vehicle (s)').at(-2),
        linux.webster_plan.mean_wait_s.toFixed(1));
      assert.strictEqual(shownTables.bars.length, linux.fixed_plans.length + 3);
      assert.ok(shownTables.bars.some((text) => text.startsWith(`fixed ${best} (best)`)), shownTables.bars.join('\n'));
      await lab.screenshot({ path: path.join(artefactsDir, 'simulated-1280x900.png'), fullPage: true });
      await lab.close();
    });

    await check("the simulated run's series is crossing --series's, drawn as a chart", async () => {
      const lab = await open(`?traffic=${simulated.traffic}&seed=${simulated.seed}`);
      await lab.$eval('#simulate [name=duration]', (input, value) => { input.value = value; },
        simulated.duration);
      await lab.click('#simulate button');
      await lab.waitForFunction(() => !document.getElementById('series-download').hidden,
        { timeout: simulateDeadlineMs });
      const shown = await lab.$eval('#series-download', async (link) => (await fetch(link.href)).text());
      const file = path.join(artefactsDir, 'series.csv');
      execFileSync(linuxCrossing, ['--simulate', simulated.duration, '--traffic', simulated.traffic,
        '--seed', simulated.seed, '--series', file]);
      const linux = fs.readFileSync(file, 'utf8');
      assert.strictEqual(shown, linux);
      const chart = await lab.$eval('#series-chart', (element) =>
        ({ rows: element.dataset.rows, canvas: element.querySelectorAll('canvas').length }));
      assert.deepStrictEqual(chart, { rows: String(linux.trim().split('\n').length - 1), canvas: 1 });
      await lab.close();
    });

    await check('a sweep in the page gives the JSON of crossing --sweep and its table of cells', async () => {
      const lab = await open('');
      const sweepOnPage = async (fields) => {
        await lab.$eval('#sweep', (form, f) => {
          form.grid.value = f.grid;
          form.duration.value = f.duration;
          form.runs.value = f.runs;
          document.querySelector('#setup [name=seed]').value = f.seed;
          document.getElementById('sweep-map').dataset.done = '';
        }, fields);
        await lab.click('#sweep button');
      };
      const sweepStatus = () => lab.$eval('#sweep-status', (element) => element.textContent);
      // A grid of a tiny step is refused at once, in the program's words; a sweep stopped
      // halfway says so; the page sweeps again after either.
      const refusedAt = Date.now();
      await sweepOnPage({ grid: 'LO=0..60/1e-300,NS=4', duration: '1h', runs: '1', seed: '1' });
      await lab.waitForFunction(() => document.getElementById('sweep-status').textContent.startsWith('crossing: '),
        { timeout: deadlineMs });
      assert.match(await sweepStatus(), /^crossing: invalid grid 'LO=0\.\.60\/1e-300,NS=4' for '--sweep' \(.* cells, more than 10000\)/);
      assert.ok(Date.now() - refusedAt < 2000, `refused after ${Date.now() - refusedAt} ms`);
      await sweepOnPage({ grid: 'LO=4..20/4,NS=4..20/4', duration: '24h', runs: '20', seed: '1' });
      await lab.waitForFunction(() => / of 500 runs$/.test(document.getElementById('sweep-status').textContent),
        { timeout: deadlineMs });
      await lab.click('#sweep-stop');
      await lab.waitForFunction(() => document.getElementById('sweep-status').textContent.startsWith('Stopped after '),
        { timeout: deadlineMs });
      assert.match(await sweepStatus(), /^Stopped after \d+ of 500 runs\.$/);
      assert.deepStrictEqual(await lab.$eval('#sweep', (form) => [form.querySelector('[type=submit]').disabled,
        document.getElementById('sweep-stop').hidden]), [false, true]);
      for (const fields of [{ grid: 'LO=4..12/8,NS=4..12/8', duration: '8h', runs: '1', seed: '5' },
        { grid: 'LO=0..12/12,NS=0..16/16', duration: '2h', runs: '3', seed: '1597955221456424465' }]) {
        await sweepOnPage(fields);
        await lab.waitForFunction(() => document.getElementById('sweep-map').dataset.done === 'true',
          { timeout: simulateDeadlineMs });
        const shown = JSON.parse(await lab.$eval('#sweep-json', (element) => element.textContent));
        const linux = JSON.parse(execFileSync(linuxCrossing, ['--simulate', fields.duration, '--sweep',
          fields.grid, '--runs', fields.runs, '--seed', fields.seed, '--json'], { encoding: 'utf8' }));
        assert.deepStrictEqual(shown, linux, fields.grid);
        const texts = await lab.$$eval('#sweep-map tbody td', (cells) => cells.map((cell) => cell.textContent));
        assert.deepStrictEqual(texts, linux.cells.map((cell) => cell.text), fields.grid);
      }
      await lab.screenshot({ path: path.join(artefactsDir, 'sweep-1280x900.png'), fullPage: true });
      await sweepOnPage({ grid: 'LO=9..1/1,NS=1..2/1', duration: '8h', runs: '1', seed: '1' });
      await lab.waitForFunction(() => document.getElementById('sweep-status').textContent.startsWith('crossing: '),
        { timeout: deadlineMs });
      await lab.close();
    });

    await check('the page logs no error on the console', async () => {
      assert.deepStrictEqual(consoleErrors, []);
    });
  } finally {
    await browser.close();
    server.kill();
  }
  if (failures > 0) process.exitCode = 1;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
