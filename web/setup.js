// The set-up of a run: the address's parameters as crossing's command line, and the lab's form
// that shows them and gives the options of the page's run and of simulated ones.
// The address's parameters and crossing's options: what a shared link may set up.
const optionOfParameter = {
  speed: '--speed',
  traffic: '--traffic',
  'red-runners': '--red-runners',
  seed: '--seed',
};
const traceFiles = { csv: '/crossing-trace.csv', vcd: '/crossing-trace.vcd' };

function trafficOf(text) {
  const rates = { LO: 0, NS: 0 };
  for (const part of (text || '').split(',')) {
    const [road, rate] = part.split('=');
    if (road in rates) rates[road] = Number(rate) || 0;
  }
  return rates;
}

export function createSetup(form, search) {
  const params = new URLSearchParams(search);
  const traceFormat = params.get('trace') === 'vcd' ? 'vcd' : 'csv';

  // The options of the address, in their order, and the parameters the page does not know.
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

  function fill() {
    const rates = trafficOf(params.get('traffic'));
    form.speed.value = params.get('speed') || 1;
    form.lo.value = rates.LO;
    form.ns.value = rates.NS;
    form.redRunners.value = params.get('red-runners') || 0.02;
    form.seed.value = params.get('seed') || '';
    form.trace.value = traceFormat;
  }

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
    if (form.trace.value === 'vcd') next.set('trace', 'vcd');
    location.search = next.toString();
  });

  fill();
  return {
    commandLine,
    options,
    traceFile: traceFiles[traceFormat],
    knownParameters: [...Object.keys(optionOfParameter), 'trace'],
    seed: () => form.seed.value.trim(),
    setSeed(seed) {
      form.seed.value = seed;
    },
    redRunners: () => form.redRunners.value,
  };
}
