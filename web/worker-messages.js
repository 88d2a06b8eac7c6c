// What the page asks the lab's workers (lab-worker.js), and how: each question a message with a
// number, each answer with the same number, so that a worker may be asked again before it has
// answered. Options go one a line (optionLines of elements.js).
//   simulate(lines)               one run: its summary as crossing --simulate --json writes it
//                                 (or an error), and its series as --series writes it
//   sweepRuns(lines)              a sweep's number of runs, or why its options are refused
//   sweepRun(lines, run)          run number `run` of the sweep: its summary's bytes
//   sweepJoin(lines, summaries)   the sweep's JSON from the bytes of all its runs' summaries
// Every answer carries the milliseconds its work took; a failed one is an error instead.
export const kinds = {
  simulate: 'simulate',
  sweepRuns: 'sweep-runs',
  sweepRun: 'sweep-run',
  sweepJoin: 'sweep-join',
};

export const messages = {
  simulate: (lines) => ({ kind: kinds.simulate, lines }),
  sweepRuns: (lines) => ({ kind: kinds.sweepRuns, lines }),
  sweepRun: (lines, run) => ({ kind: kinds.sweepRun, lines, run }),
  sweepJoin: (lines, summaries) => ({ kind: kinds.sweepJoin, lines, summaries }),
};

// A module worker of the lab, asked one message at a time or several.
export class LabWorker {
  constructor() {
    this.worker = new Worker(new URL('./lab-worker.js', import.meta.url), { type: 'module' });
    this.pending = new Map();
    this.next = 0;
    this.ended = null;  // why it was terminated
    this.worker.onmessage = ({ data }) => {
      const waiting = this.pending.get(data.id);
      this.pending.delete(data.id);
      if (!waiting) return;
      if (data.error !== undefined) waiting.reject(new Error(data.error));
      else waiting.resolve(data.answer);
    };
    this.worker.onerror = (event) => {
      const error = new Error(event.message || 'a worker of the lab failed');
      for (const waiting of this.pending.values()) waiting.reject(error);
      this.pending.clear();
    };
  }

  ask(message) {
    if (this.ended !== null) return Promise.reject(new Error(this.ended));
    const id = this.next++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.worker.postMessage({ id, message });
    });
  }

  // Ends the worker at once; what it was asked is rejected with `reason`.
  terminate(reason) {
    this.worker.terminate();
    this.ended = reason;
    const error = new Error(reason);
    for (const waiting of this.pending.values()) waiting.reject(error);
    this.pending.clear();
  }
}
