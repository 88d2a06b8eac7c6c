#include "bootdump/disk_status.h"

#include "realmode/diskette_status.h"
#include "realmode/realmode.h"

namespace {
struct StatusText {
  uint8_t status;
  const char* text;  // a DollarText
};

const StatusText statusTexts[] = {
    {diskette::invalidFunction, "Funcao invalida $"},
    {diskette::addressMarkNotFound, "Address mark nao encontrado $"},
    {diskette::writeProtected, "Tentativa de escrita em disco protegido $"},
    {diskette::sectorNotFound, "Setor nao encontrado $"},
    {diskette::dmaOverrun, "Falha no controlador de DMA $"},
    {diskette::dmaBoundary, "Buffer estourou fronteira $"},
    {diskette::crcError, "Setor com erro $"},
    {diskette::controllerFailure, "Falha no controlador de disco $"},
    {diskette::seekFailed, "Trilha nao encontrada $"},
    {diskette::timeout, "Timeout $"},
};
const char unknownStatusText[] = "Fudeu! $";
}  // namespace

void describeDiskStatus(uint8_t status) {
  for (const StatusText& row : statusTexts) {
    if (row.status == status) {
      writeText(row.text);
      return;
    }
  }
  writeText(unknownStatusText);
}
