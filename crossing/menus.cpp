/*
 * Runs the console dialogue between simulation runs, mostly as a loop that writes a text, reads
 * one key and branches on it. The main menu leads to a run or to the configuration menu, which in
 * turn leads to the date and time dialogue or the port choice. What passes from here to a run is
 * the pair of port registers in crossingState. The compile-time checks tie the port menu's text,
 * its keys and its register table together, so a change to one of them alone stops the build.
 */
#include "crossing/menus.h"

#include "crossing/crossing_state.h"
#include "crossing/date_time_dialog.h"
#include "crossing/phase_cycle.h"
#include "realmode/board_protocol.h"
#include "realmode/dollar_text.h"
#include "realmode/parallel_ports.h"
#include "realmode/realmode.h"
#include "realmode/run_keys.h"

namespace {
const char titleText[] = "Semaforo Adaptativo - projeto de controle de trafego (versao 1.0)\r\n$";
const char descriptionText[] =
    "\r\nTem como objetivo o controle de um semaforo, registrando o fluxo de uma via e eventuais "
    "infracoes cometidas e tambem visa otimizar o trafego no local\r\n$";
const char creditsText[] =
    "\r\nProfessor: Fulano de Tal\r\n"
    "Integrantes: Aluno Um, Aluno Dois, Aluno Tres, Aluno Quatro\r\n$";
const char menuText[] = "\r\nMenu:\r\n\r\n1: Iniciar Simulacao\r\n2: Configuracoes\r\n3: Sair\r\n$";
const char promptText[] = "\r\nSelecione sua opcao (1, 2 ou 3)\r\n$";
const char startedText[] = "\r\nSinal iniciado...\r\n$";
const char configText[] =
    "\r\nConfiguracoes\r\n\r\n1: Modificar Data e Hora\r\n2: Selecionar Porta Paralela\r\n"
    "3: Voltar\r\n$";
constexpr char portText[] =
    "\r\nSelecionar Porta Paralela\r\n\r\n1: LPT1\r\n2: LPT2\r\n3: LPT3\r\n4: LPT4\r\n$";

// The 4 are the two CR LF pairs, the 2 are the '$' and the terminating zero.
static_assert(sizeof descriptionText == 149 + 4 + 2, "149 characters between two line breaks");

const uint8_t keyStartSignal = menuKeys::startSignal;
const uint8_t keyConfiguration = menuKeys::configuration;
const uint8_t keyLeave = menuKeys::leave;
const uint8_t keyDateTime = menuKeys::dateTime;
const uint8_t keySelectPort = menuKeys::selectPort;
const uint8_t keyBack = menuKeys::back;
const uint8_t exitSuccess = 0;

// The ports to choose from: the key of each, its label in portText, its two registers.
struct PortRow {
  uint8_t key;
  const char* label;
  uint16_t dataPort;    // the lights
  uint16_t statusPort;  // the sensors
};

constexpr PortRow portTable[] = {
    {menuKeys::firstPort, "LPT1", parallel_ports::lpt1,
     parallel_ports::lpt1 + board::statusRegister},
    {menuKeys::firstPort + 1, "LPT2", parallel_ports::lpt2,
     parallel_ports::lpt2 + board::statusRegister},
    {menuKeys::firstPort + 2, "LPT3", parallel_ports::lpt3,
     parallel_ports::lpt3 + board::statusRegister},
    {menuKeys::firstPort + 3, "LPT4", parallel_ports::lpt4,
     parallel_ports::lpt4 + board::statusRegister},
};
constexpr uint8_t portCount = sizeof portTable / sizeof portTable[0];

// portText offers the rows in order, each as its key, ": ", its label and a line break.
constexpr bool offersRowsInOrder() {
  const char* at = portText;
  // Skips the heading up to the row's key. Stopping at the '$' keeps the scan inside the text when
  // a key is missing, and the next test then fails.
  for (const PortRow& row : portTable) {
    while (*at != dollarTextEnd && *at != row.key) ++at;
    if (*at++ != row.key || *at++ != ':' || *at++ != ' ') return false;
    for (const char* label = row.label; *label != 0; ++label)
      if (*at++ != *label) return false;
    if (*at++ != '\r' || *at++ != '\n') return false;
  }
  // The '$' must follow the last row's line break directly, so an extra line in the text without a
  // row in the table fails too.
  return *at == dollarTextEnd;
}
static_assert(offersRowsInOrder(), "portText lists portTable");

// At run time a key's place in the table and the data register stand for the whole row: the
// keys follow one another, and each status register is the one after its data register.
constexpr bool rowFollowsFromDataPort() {
  for (uint8_t i = 0; i < portCount; ++i)
    if (portTable[i].key != portTable[0].key + i ||
        portTable[i].statusPort != portTable[i].dataPort + board::statusRegister)
      return false;
  return true;
}
static_assert(rowFollowsFromDataPort(), "a row is its key's place and its data register");
const uint8_t firstPortKey = portTable[0].key;
// Indexed by key minus firstPortKey. The entries are written out one by one, so a fifth row in
// portTable needs a fifth entry here, or its register would be 0.
const uint16_t portDataRegisters[portCount] = {portTable[0].dataPort, portTable[1].dataPort,
                                               portTable[2].dataPort, portTable[3].dataPort};
}  // namespace

const char invalidText[] = "\r\nFoi digitada uma opcao invalida\r\n$";

void showBanner() {
  writeText(titleText);
  writeText(descriptionText);
  writeText(creditsText);
}

// An invalid key repeats only the prompt, while coming back from the configuration writes the
// whole menu again.
void mainMenu() {
  writeText(menuText);
  for (;;) {
    writeText(promptText);
    uint8_t key = readKeyNoEcho();
    if (key == keyStartSignal) {
      writeText(startedText);
      runSimulation();
      return;
    }
    if (key == keyConfiguration) {
      configMenu();
      writeText(menuText);
    } else if (key == keyLeave) {
      terminate(exitSuccess);
    } else {
      writeText(invalidText);
    }
  }
}

// The date and time dialogue comes back to this menu, but the port choice leaves it, even when the
// port key was invalid.
void configMenu() {
  for (;;) {
    writeText(configText);
    uint8_t key = readKeyNoEcho();
    if (key == keyDateTime) {
      dateTimeDialog();
    } else if (key == keySelectPort) {
      selectPort();
      return;
    } else if (key == keyBack) {
      return;
    } else {
      writeText(invalidText);
    }
  }
}

void selectPort() {
  writeText(portText);
  // The subtraction wraps in 8 bits, so one comparison rejects keys on both sides of the range:
  // '3' gives 2 and picks LPT3, '0' gives 255 and '5' gives 4, both refused with the state left as
  // it was.
  uint8_t port = static_cast<uint8_t>(readKeyNoEcho() - firstPortKey);
  if (port >= portCount) return writeText(invalidText);
  // Both registers change together, so lights and sensors stay on the same port.
  crossingState.dataPort = portDataRegisters[port];
  crossingState.statusPort = portDataRegisters[port] + board::statusRegister;
}
