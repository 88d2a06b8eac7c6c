// The keys and the vehicle buttons, for the program: a queue that the front end reads
// (browser_frontend.cpp), with the program woken when something is put in it.
// The front end's input codes beyond the 256 key codes.
const inputVehicleLO = 256;
const inputVehicleNS = 257;
const namedKeys = { Enter: 0x0d, Backspace: 0x08, Escape: 0x1b };
const functionKeys = { F1: inputVehicleLO, F2: inputVehicleNS };
const noInput = -1;

// program(): the running module or null; focusScreen: where typing goes on after a button.
export function createKeys({ program, focusScreen }) {
  const inputs = [];
  let ended = false;

  function send(input) {
    const module = program();
    if (ended || !module) return;
    inputs.push(input);
    if (module.wakeProgram) module.wakeProgram();
  }

  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.target.closest && event.target.closest('input, select, textarea')) return;
    let input;
    if (event.key in functionKeys) input = functionKeys[event.key];
    else if (event.key in namedKeys) input = namedKeys[event.key];
    else if (event.key.length === 1 && event.key.charCodeAt(0) < 0x80) input = event.key.charCodeAt(0);
    else return;
    // Enter and space still work a focused button, link or disclosure.
    const activates = event.key === 'Enter' || event.key === ' ';
    if (activates && event.target.closest && event.target.closest('button, a, summary')) return;
    event.preventDefault();
    send(input);
  });

  // On a touch screen, with no keyboard, the program's keys as buttons.
  for (const button of document.querySelectorAll('#keypad button')) {
    const key = button.dataset.key;
    button.addEventListener('click', () => {
      send(key in namedKeys ? namedKeys[key] : key.charCodeAt(0));
      focusScreen();
    });
  }

  for (const [id, input] of [['vehicle-lo', inputVehicleLO], ['vehicle-ns', inputVehicleNS]]) {
    document.getElementById(id).addEventListener('click', () => {
      send(input);
      focusScreen();  // the keys keep going to the program
    });
  }

  return {
    nextInput: () => (inputs.length ? inputs.shift() : noInput),
    // The program has ended: nothing more goes to it.
    end() {
      ended = true;
    },
  };
}
