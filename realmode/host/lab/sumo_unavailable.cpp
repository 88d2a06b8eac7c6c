// sumo_library.h in a build without SUMO (the web page's, the fuzz targets', or one whose
// machine had no libsumocpp or was configured with CROSSING_WITH_SUMO off): there is no board
// library to load, so every crossing on SUMO is refused with the same message, before a user's
// own crossing file is read. The default crossing's folder and scenario are not built either.
#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/text/translate.h"

namespace {
std::string notBuilt() {
  return _("this crossing is built without SUMO: --model sumo is not available");
}
}  // namespace

std::string sumoLibraryPath() { return {}; }

std::string sumoGuiLibraryPath() { return {}; }

bool sumoScenarioOf(const TrafficOptions&, uint64_t, SumoScenario&, std::string& error) {
  error = notBuilt();
  return false;
}

std::unique_ptr<SumoCrossing> openSumo(const SumoScenario&, std::string& error,
                                       const std::string&) {
  error = notBuilt();
  return nullptr;
}
