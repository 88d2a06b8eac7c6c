/*
 * Builds a SumoScenario from a text of KEY = VALUE lines. readSumoCrossing cuts the text into
 * lines, checks their form and passes each pair to take, which stores it in a working copy of the
 * caller's scenario. The copy is assigned back only after every line and every named file has
 * passed, so a failure leaves the caller's scenario as it was.
 */
#include "realmode/host/lab/sumo_crossing_file.h"

#include <errno.h>
#include <string.h>

#include <filesystem>

#include "realmode/host/text/message_text.h"
#include "realmode/host/text/printable_text.h"
#include "realmode/host/text/text_pieces.h"
#include "realmode/host/text/translate.h"
#include "realmode/host/text/whole_file.h"

namespace {
namespace fs = std::filesystem;

// Where each key's value goes; the file's folder for its files.
bool take(SumoScenario& s, const std::string& key, const std::string& value,
          const fs::path& folder) {
  // An absolute name replaces the folder, as path's operator/ does; a relative one such as
  // ../town.net.xml is joined to it and its dots are folded away.
  auto file = [&](const std::string& name) { return (folder / name).lexically_normal().string(); };
  const char* roads[sumoRoads] = {"LO", "NS"};
  if (key == "network") {
    s.network = file(value);
  } else if (key == "configuration") {
    s.configuration = file(value);
  } else if (key == "additional") {
    // Repeated lines add files here, whereas for the other keys the last line wins.
    s.additionals.push_back(file(value));
  } else if (key == "light") {
    s.light = value;
  } else {
    for (int road = 0; road < sumoRoads; ++road) {
      if (key == std::string(roads[road]) + ".loop") {
        s.loops[road] = value;
        return true;
      }
      if (key == std::string(roads[road]) + ".route") {
        s.routes[road] = wordsOf(value);
        return true;
      }
    }
    return false;
  }
  return true;
}
}  // namespace

bool readSumoCrossing(const std::string& path, SumoScenario& scenario, std::string& error) {
  std::string text;
  if (!readWholeFile(path, text)) {
    error = formatted(_("cannot read the SUMO crossing %s: %s"), printableText(path).c_str(),
                      strerror(errno));
    return false;
  }
  const fs::path folder = fs::path(path).parent_path();
  SumoScenario read = scenario;
  // The defaults for files are dropped first: a default network kept beside a configuration line
  // would fail the test below that exactly one of them is set.
  read.network.clear();
  read.configuration.clear();
  read.additionals.clear();
  int number = 0;
  for (std::string line : piecesOf(text, '\n')) {
    ++number;
    // Without a # find gives npos and substr keeps the whole line; "light = J7 # east" becomes
    // "light = J7".
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    const std::string key = equals == std::string::npos ? "" : trimmed(line.substr(0, equals));
    const std::string value = equals == std::string::npos ? "" : trimmed(line.substr(equals + 1));
    if (key.empty() || value.empty()) {
      error = formatted(_("%s, line %d: not KEY = VALUE"), printableText(path).c_str(), number);
      return false;
    }
    if (!take(read, key, value, folder)) {
      error = formatted(_("%s, line %d: no key %s (the keys: 'network', 'configuration', "
                          "'additional', 'light', 'LO.loop', 'LO.route', 'NS.loop', 'NS.route')"),
                        printableText(path).c_str(), number, printableText(key).c_str());
      return false;
    }
  }
  // The two are equal when both are empty or both are set, and either case is refused.
  if (read.network.empty() == read.configuration.empty()) {
    error = formatted(_("%s: one line 'network = FILE' or 'configuration = FILE'"),
                      printableText(path).c_str());
    return false;
  }
  // Said here: SUMO's window would only show it in its own messages.
  std::vector<std::string> files = read.additionals;
  files.push_back(read.network.empty() ? read.configuration : read.network);
  for (const std::string& file : files) {
    std::error_code failure;
    if (!fs::is_regular_file(file, failure)) {
      error = formatted(_("%s: no such file %s"), printableText(path).c_str(),
                        printableText(file).c_str());
      return false;
    }
  }
  scenario = read;
  return true;
}
