// Simulated runs for the page, in an instance of crossing.wasm of their own: a simulated run
// starts the program afresh, and the page's own run keeps its state. A message carries the
// options one a line; the answer is the summary as crossing --simulate --json writes it, or an
// error, with the time the run took.
'use strict';
importScripts('crossing.js');

const ready = createCrossing({ noInitialRun: true });
onmessage = async ({ data }) => {
  const module = await ready;
  const start = performance.now();
  const answer = module.ccall('webSimulate', 'string', ['string'], [data.lines]);
  postMessage({ answer, milliseconds: performance.now() - start });
};
