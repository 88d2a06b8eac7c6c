// The set-up of a run: the address's parameters as crossing's command line, and the lab's form
// that shows them and gives the options of the page's run and of simulated ones. The fields
// show what the program took (showSetup, from its own option parser), so that they and the
// run agree: the last of a repeated parameter, the roads' names in either case.
// The address's parameters and crossing's options: what a shared link may set up.
const optionOfParameter = {
  speed: '--speed',
  traffic: '--traffic',
  'red-runners': '--red-runners',
  seed: '--seed',
};
// The trace's formats, by the file's ending as the program tells them (in either case).
const traceFiles = { csv: '/crossing-trace.csv', vcd: '/crossing-trace.vcd' };
const defaults = { speed: 1, lo: 0, ns: 0, redRunners: 0.02, seed: '', trace: 'csv' };

export function createSetup(form, search) {
  const params = new URLSearchParams(search);
  const last = (name) => params.getAll(name).at(-1);
  const trace = last('trace');
  const traceFormat = trace === undefined ? defaults.trace : trace.toLowerCase();

  // The options of the address, the last of each parameter, in their order; and what the page
  // cannot run: parameters it does not know, a trace format it has not.
  function commandLine() {
    const args = [];
    const unknown = [];
    for (const name of new Set(params.keys())) {
      if (name === 'trace') continue;
      if (!(name in optionOfParameter)) unknown.push(name);
      else args.push(optionOfParameter[name], last(name));
    }
    const badTrace = traceFiles[traceFormat] === undefined ? trace : null;
    if (!badTrace) args.push('--trace', traceFiles[traceFormat]);
    return { args, unknown, badTrace };
  }

  function fill(values) {
    form.speed.value = values.speed;
    form.lo.value = values.lo;
    form.ns.value = values.ns;
    form.redRunners.value = values.redRunners;
    form.seed.value = values.seed;
  }

  // Until the program has read them, the address's values as given (a refused one stays there
  // to be mended).
  const rates = {};
  for (const part of (last('traffic') || '').split(',')) {
    const [road, rate] = part.split('=');
    if (road) rates[road.toUpperCase()] = rate;
  }
  fill({
    speed: last('speed') ?? defaults.speed,
    lo: rates.LO ?? defaults.lo,
    ns: rates.NS ?? defaults.ns,
    redRunners: last('red-runners') ?? defaults.redRunners,
    seed: last('seed') ?? defaults.seed,
  });
  form.trace.value = traceFiles[traceFormat] ? traceFormat : defaults.trace;

  // The lab's fields as the options of a run: the same for the page's run and a simulated one.
  function options() {
    const chosen = [];
    if (Number(form.speed.value) !== 1) chosen.push(['speed', form.speed.value]);
    if (Number(form.lo.value) > 0 || Number(form.ns.value) > 0) {
      chosen.push(['traffic', `LO=${form.lo.value},NS=${form.ns.value}`]);
      chosen.push(['red-runners', form.redRunners.value]);
    }
    if (form.seed.value.trim() !== '') chosen.push(['seed', form.seed.value.trim()]);
    return chosen;
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const next = new URLSearchParams(options());
    if (form.trace.value !== defaults.trace) next.set('trace', form.trace.value);
    location.search = next.toString();
  });

  return {
    commandLine,
    options,
    traceFile: traceFiles[traceFormat],
    knownParameters: [...Object.keys(optionOfParameter), 'trace'],
    // The set-up as the program took it (main_web.cpp's setupFields).
    showSetup(fields) {
      fill({ speed: fields.speed, lo: fields.lo, ns: fields.ns, redRunners: fields.red_runners,
        seed: fields.seed });
    },
    seed: () => form.seed.value.trim(),
    setSeed(seed) {
      form.seed.value = seed;
    },
    redRunners: () => form.redRunners.value,
  };
}
