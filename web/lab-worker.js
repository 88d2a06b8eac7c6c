// The lab's module worker: simulated runs and a sweep's runs for the page (worker-messages.js
// says what it is asked), each in an instance of crossing.wasm of its own, compiled once: the
// program keeps its state in static storage, so a run gets a fresh instance, as the Linux
// executable gives each run of a sweep a process of its own, and the page's run keeps its state.
import createCrossing from './crossing.js';
import { kinds } from './worker-messages.js';

const compiled = fetch(new URL('./crossing.wasm', import.meta.url))
  .then((response) => response.arrayBuffer())
  .then((bytes) => WebAssembly.compile(bytes));

function freshInstance() {
  return createCrossing({
    noInitialRun: true,
    instantiateWasm(imports, received) {
      compiled.then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => received(instance));
      return {};
    },
  });
}

const answers = {
  [kinds.simulate]: (call, { lines }) => ({
    answer: call('webSimulate', 'string', ['string'], [lines]),
    series: call('webSeries', 'string', [], []),
  }),
  [kinds.sweepRuns]: (call, { lines }) => {
    const runs = call('webSweepRuns', 'number', ['string'], [lines]);
    return runs < 0 ? { refusal: call('webRefusal', 'string', [], []) } : { runs };
  },
  [kinds.sweepRun]: (call, { lines, run }, module) => {
    const at = call('webSweepRun', 'number', ['string', 'number'], [lines, run]);
    if (at === 0) throw new Error(call('webRefusal', 'string', [], []));
    const size = call('webSummaryBytes', 'number', [], []);
    return { run, bytes: module.HEAPU8.slice(at, at + size) };
  },
  [kinds.sweepJoin]: (call, { lines, summaries }, module) => {
    const at = module._malloc(summaries.length);
    module.HEAPU8.set(summaries, at);
    const json = call('webSweep', 'string', ['string', 'number'], [lines, at]);
    module._free(at);
    return { json };
  },
};

// A run that fails (a C++ exception out of the program, which reaches here as its number) is
// answered as an error, so that the page is not left waiting; the next message gets a fresh
// instance anyway.
function failure(error) {
  return error instanceof Error ? error.message : 'the program stopped with a C++ exception';
}

onmessage = async ({ data: { id, message } }) => {
  try {
    const module = await freshInstance();
    const call = (name, returns, types, values) => module.ccall(name, returns, types, values);
    const start = performance.now();
    const answer = answers[message.kind](call, message, module);
    answer.milliseconds = performance.now() - start;
    postMessage({ id, answer }, answer.bytes ? [answer.bytes.buffer] : []);
  } catch (error) {
    postMessage({ id, error: failure(error) });
  }
};
