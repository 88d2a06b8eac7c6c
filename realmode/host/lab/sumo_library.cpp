/*
 * Finds the SUMO library and the default crossing's files relative to the running executable, and
 * opens crossings through the library's factory. openSumo asks factoryAt for the entry of a
 * library path; the static map there keeps the outcome of the first attempt, good or bad, for the
 * life of the process. sumoScenarioOf builds the scenario to open, laying a user's description
 * over the defaults.
 */
#include "realmode/host/lab/sumo_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <system_error>

#include "realmode/host/lab/sumo_crossing_file.h"
#include "realmode/host/lab/sumo_traffic.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* libraryName = "crossing_sumo.so";
constexpr const char* guiLibraryName = "crossing_sumo_gui.so";

// The first of the installed place (under the prefix of bin/) and the build's (beside the
// executable) that exists; the build's when neither does.
std::string found(const fs::path& installed, const fs::path& built) {
  std::error_code error;
  const fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
  // With the executable in /usr/bin, an installed path share/x is tried as /usr/share/x, then the
  // built path inside /usr/bin. The error_code overloads make a failed lookup count as absent
  // instead of throwing.
  for (const fs::path& candidate : {folder / ".." / installed, folder / built})
    if (fs::exists(candidate, error)) return candidate.lexically_normal();
  return folder / built;
}

struct Factory {
  OpenSumoCrossing open = nullptr;
  std::string failure;
};

// The factory of the library at that path, opened once.
const Factory& factoryAt(const std::string& path) {
  static std::map<std::string, Factory> factories;
  auto known = factories.find(path);
  if (known != factories.end()) return known->second;
  // The entry is made before loading, so a failure is remembered too and later calls return the
  // same message without trying again. References into a std::map stay valid as others are added.
  Factory& factory = factories[path];
  // The handle is never closed, since the factory pointer and the crossings it makes need the
  // library's code to stay loaded.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    factory.failure = formatted(
        _("SUMO is not available on this machine (%s): install the crossing-tools-sumo package"),
        dlerror());
    return factory;
  }
  factory.open = reinterpret_cast<OpenSumoCrossing>(dlsym(library, openSumoCrossingSymbol));
  if (factory.open == nullptr)
    factory.failure = formatted(_("%s is not crossing's SUMO library"), path.c_str());
  return factory;
}
}  // namespace

std::string sumoLibraryPath() {
  return found(fs::path(CROSSING_LIBDIR) / CROSSING_PACKAGE_NAME / libraryName, libraryName);
}

std::string sumoGuiLibraryPath() {
  return found(fs::path(CROSSING_LIBDIR) / CROSSING_PACKAGE_NAME / guiLibraryName, guiLibraryName);
}

std::string defaultSumoFolder() {
  return found(fs::path("share") / CROSSING_PACKAGE_NAME / "sumo", "sumo");
}

SumoScenario defaultSumoScenario(double stepSeconds, uint64_t seed, const std::string& folder) {
  SumoScenario scenario;
  scenario.network = (fs::path(folder) / "crossing.net.xml").string();
  scenario.additionals = {(fs::path(folder) / "crossing.det.xml").string()};
  scenario.stepSeconds = stepSeconds;
  scenario.seed = seed;
  return scenario;
}

bool sumoScenarioOf(const TrafficOptions& options, uint64_t seed, SumoScenario& scenario,
                    std::string& error) {
  scenario = defaultSumoScenario(sumoStepSeconds, seed);
  return options.sumoCrossing.empty() || readSumoCrossing(options.sumoCrossing, scenario, error);
}

std::unique_ptr<SumoCrossing> openSumo(const SumoScenario& scenario, std::string& error,
                                       const std::string& library) {
  const Factory& factory = factoryAt(library);
  // This also clears an old message when the library did load, as failure is then empty; the
  // factory may set its own.
  error = factory.failure;
  if (factory.open == nullptr) return nullptr;
  return std::unique_ptr<SumoCrossing>(factory.open(scenario, error));
}
