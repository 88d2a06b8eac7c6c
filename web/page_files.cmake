# The files of the page's static folder: its own sources and the program (crossing.js and
# crossing.wasm). The page's build copies them, the host build's install takes them from there.
set(crossing_page_sources index.html crossing.css main.js screen.js keys.js board.js setup.js
    run.js line-chart.js live-chart.js simulation.js summary.js sweep.js elements.js worker-messages.js lab-worker.js)
set(crossing_page_program_files crossing.js crossing.wasm)
