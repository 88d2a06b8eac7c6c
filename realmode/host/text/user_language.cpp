#include "realmode/host/text/user_language.h"

#include <locale.h>

#include <filesystem>
#include <system_error>

#include "realmode/host/text/translate.h"

#if CROSSING_GETTEXT
namespace {
namespace fs = std::filesystem;

// Where the catalogues are, found from the executable's own place.
fs::path catalogueFolder() {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path folder = executable.parent_path();
  for (const fs::path& candidate : {folder / ".." / "share" / "locale", folder / "locale"})
    if (fs::is_directory(candidate, error)) return candidate;
  return {};
}
}  // namespace

void useUsersLanguage() {
  // The two categories the host uses, the character set and the messages; the others stay the
  // C locale's (numbers among them), and loading them would cost a tenth of the start-up.
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  const fs::path folder = catalogueFolder();
  if (!folder.empty()) bindtextdomain(textDomain, folder.c_str());
  textdomain(textDomain);
}
#else
void useUsersLanguage() { setlocale(LC_ALL, ""); }
#endif
