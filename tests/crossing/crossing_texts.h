// The program's console texts as the operator sees them, for comparing console output.
#pragma once

#include <string>

namespace texts {
// Expected console texts that the tests join into whole transcripts and compare byte for byte, so
// the line ends inside each constant are part of the expectation.
inline const std::string menu =
    "\r\nMenu:\r\n\r\n1: Iniciar Simulacao\r\n2: Configuracoes\r\n3: Sair\r\n";
inline const std::string prompt = "\r\nSelecione sua opcao (1, 2 ou 3)\r\n";
inline const std::string invalid = "\r\nFoi digitada uma opcao invalida\r\n";
inline const std::string started = "\r\nSinal iniciado...\r\n";
inline const std::string config =
    "\r\nConfiguracoes\r\n\r\n1: Modificar Data e Hora\r\n2: Selecionar Porta Paralela\r\n"
    "3: Voltar\r\n";
inline const std::string ports =
    "\r\nSelecionar Porta Paralela\r\n\r\n1: LPT1\r\n2: LPT2\r\n3: LPT3\r\n4: LPT4\r\n";
inline const std::string description =
    "\r\nTem como objetivo o controle de um semaforo, registrando o fluxo de uma via e eventuais "
    "infracoes cometidas e tambem visa otimizar o trafego no local\r\n";
// Ends in a blank without a line end, because the run writes the level digit straight after it, as
// in "nivel 3".
inline const std::string header = "Politica de escalonamento nivel ";
}  // namespace texts
