#include "bootdump/disk_status.h"

#include "realmode/diskette_status.h"
#include "realmode/dollar_text.h"
#include "realmode/realmode.h"

namespace {
// The statuses that have a text, and the texts one after another in the same order, each a
// DollarText; the catch-all text last. Without a pointer a text the table takes a quarter of
// the bytes it would.
constexpr uint8_t describedStatuses[] = {
    diskette::invalidFunction, diskette::addressMarkNotFound, diskette::writeProtected,
    diskette::sectorNotFound,  diskette::dmaOverrun,          diskette::dmaBoundary,
    diskette::crcError,        diskette::controllerFailure,   diskette::seekFailed,
    diskette::timeout,
};
constexpr char statusTexts[] =
    "Funcao invalida $"                          // invalidFunction
    "Address mark nao encontrado $"              // addressMarkNotFound
    "Tentativa de escrita em disco protegido $"  // writeProtected
    "Setor nao encontrado $"                     // sectorNotFound
    "Falha no controlador de DMA $"              // dmaOverrun
    "Buffer estourou fronteira $"                // dmaBoundary
    "Setor com erro $"                           // crcError
    "Falha no controlador de disco $"            // controllerFailure
    "Trilha nao encontrada $"                    // seekFailed
    "Timeout $"                                  // timeout
    "Fudeu! $";                                  // any other status

constexpr int textCount(const char* texts) {
  int count = 0;
  for (; *texts != 0; ++texts) count += *texts == dollarTextEnd;
  return count;
}
static_assert(textCount(statusTexts) == sizeof describedStatuses + 1, "a text a status, then one");
}  // namespace

void describeDiskStatus(uint8_t status) {
  const char* text = statusTexts;
  for (uint8_t described : describedStatuses) {
    if (described == status) break;
    while (*text++ != dollarTextEnd) {
    }
  }
  writeText(text);
}
