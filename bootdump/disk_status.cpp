#include "bootdump/disk_status.h"

#include "realmode/realmode.h"

namespace {
struct StatusText {
  uint8_t status;
  const char* text;  // a DollarText
};

const StatusText statusTexts[] = {
    {0x01, "Funcao invalida $"},                          // invalid function or parameter
    {0x02, "Address mark nao encontrado $"},              // address mark not found
    {0x03, "Tentativa de escrita em disco protegido $"},  // write-protected diskette
    {0x04, "Setor nao encontrado $"},                     // sector not found
    {0x08, "Falha no controlador de DMA $"},              // DMA overrun
    {0x09, "Buffer estourou fronteira $"},                // transfer across a 64 KB boundary
    {0x10, "Setor com erro $"},                           // CRC error on read
    {0x20, "Falha no controlador de disco $"},            // controller failure
    {0x40, "Trilha nao encontrada $"},                    // seek failed
    {0x80, "Timeout $"},                                  // time-out, drive not ready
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
