/*
 * Runs the console dialogue as nested loops that take one key at a time. mainMenu returns once
 * runSimulation has ended, so that programMain can write the banner again. configMenu gets back to
 * mainMenu by a plain return, and the port chosen in selectPort reaches the simulation through
 * crossingState.
 */
#include "crossing/menus.h"

#include "crossing/crossing_state.h"
#include "crossing/date_time_dialog.h"
#include "crossing/phase_cycle.h"
#include "realmode/board_protocol.h"
#include "realmode/parallel_ports.h"
#include "realmode/realmode.h"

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
const char portText[] =
    "\r\nSelecionar Porta Paralela\r\n\r\n1: LPT1\r\n2: LPT2\r\n3: LPT3\r\n4: LPT4\r\n$";

// The 4 are the two line breaks of two bytes each, the 2 the '$' and the literal's closing 0.
static_assert(sizeof descriptionText == 149 + 4 + 2, "149 characters between two line breaks");

const uint8_t keyStartSignal = '1';
const uint8_t keyConfiguration = '2';
const uint8_t keyLeave = '3';
const uint8_t keyDateTime = '1';
const uint8_t keySelectPort = '2';
const uint8_t keyBack = '3';
const uint8_t exitSuccess = 0;

// The data registers of LPT1 to LPT4, chosen by the keys "1" to "4"; each status register is
// the one after its data register.
const uint8_t firstPortKey = '1';
const uint16_t dataPorts[] = {parallel_ports::lpt1, parallel_ports::lpt2, parallel_ports::lpt3,
                              parallel_ports::lpt4};
const uint8_t portCount = sizeof dataPorts / sizeof dataPorts[0];
}  // namespace

const char invalidText[] = "\r\nFoi digitada uma opcao invalida\r\n$";

void showBanner() {
  writeText(titleText);
  writeText(descriptionText);
  writeText(creditsText);
}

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
      // The loop repeats just the prompt, so the menu has to be written again after the
      // configuration texts.
      writeText(menuText);
    } else if (key == keyLeave) {
      terminate(exitSuccess);
    } else {
      writeText(invalidText);
    }
  }
}

void configMenu() {
  for (;;) {
    writeText(configText);
    uint8_t key = readKeyNoEcho();
    if (key == keyDateTime) {
      dateTimeDialog();
    } else if (key == keySelectPort) {
      // A port choice, even a rejected one, ends the configuration; the date and time dialogue
      // comes back to this menu.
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
  // Keys below "1" wrap round in the cast, so one comparison rejects both sides: "0" gives 255 and
  // "5" gives 4, while "3" gives 2, LPT3. A rejected key leaves the ports as they were.
  uint8_t port = static_cast<uint8_t>(readKeyNoEcho() - firstPortKey);
  if (port >= portCount) return writeText(invalidText);
  crossingState.dataPort = dataPorts[port];
  crossingState.statusPort = dataPorts[port] + board::statusRegister;
}
