// Simulated runs for the page, each in an instance of crossing.wasm of its own (compiled once):
// the program keeps its state in static storage, so a run gets a fresh instance, as the Linux
// executable gives each run of a sweep a process of its own, and the page's run keeps its state.
// Messages (options one a line in `lines`), and their answers with the time they took:
//   { lines }                      one run: its summary as crossing --simulate --json writes it
//                                  (or an error), and its series as --series writes it
//   { sweep: lines }               a sweep's number of runs, or why its options are refused
//   { sweep: lines, run }          run number `run` of the sweep: its summary's bytes
//   { sweep: lines, summaries }    the sweep's JSON from the bytes of all its runs' summaries
'use strict';
importScripts('crossing.js');

const compiled = fetch('crossing.wasm').then((response) => response.arrayBuffer())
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

function answer(module, data) {
  const call = (name, returns, types, values) => module.ccall(name, returns, types, values);
  if (data.sweep === undefined) {
    return {
      answer: call('webSimulate', 'string', ['string'], [data.lines]),
      series: call('webSeries', 'string', [], []),
    };
  }
  if (data.run !== undefined) {
    const at = call('webSweepRun', 'number', ['string', 'number'], [data.sweep, data.run]);
    const size = call('webSummaryBytes', 'number', [], []);
    return { run: data.run, bytes: module.HEAPU8.slice(at, at + size) };
  }
  if (data.summaries !== undefined) {
    const at = module._malloc(data.summaries.length);
    module.HEAPU8.set(data.summaries, at);
    const json = call('webSweep', 'string', ['string', 'number'], [data.sweep, at]);
    module._free(at);
    return { json };
  }
  const runs = call('webSweepRuns', 'number', ['string'], [data.sweep]);
  return runs < 0 ? { refusal: call('webRefusal', 'string', [], []) } : { runs };
}

onmessage = async ({ data }) => {
  const module = await freshInstance();
  const start = performance.now();
  const result = answer(module, data);
  result.milliseconds = performance.now() - start;
  postMessage(result, result.bytes ? [result.bytes.buffer] : []);
};
