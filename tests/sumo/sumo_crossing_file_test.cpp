// A user's own SUMO crossing from its description: the default names where it names none, its
// files found from its folder, and what cannot be the board's crossing said at the start.
#include "realmode/host/lab/sumo_crossing_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/lab/sumo_traffic.h"

namespace {
namespace fs = std::filesystem;

// Gives each test its own copy of the crossing files, in a folder that TearDown deletes with
// whatever the test added. A test passes its description to read() and, where that succeeds, the
// filled scenario to openSumo.
class SumoCrossingFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = fs::path(testing::TempDir()) / ("sumo_crossing_" + std::to_string(getpid()));
    fs::create_directories(folder_);
    // The default crossing's files under names of the user's, and a light of four phases.
    fs::copy_file(SUMO_FOLDER "/crossing.net.xml", folder_ / "town.net.xml",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(SUMO_FOLDER "/crossing.det.xml", folder_ / "town.det.xml",
                  fs::copy_options::overwrite_existing);
    std::ifstream in(SUMO_FOLDER "/crossing.net.xml");
    std::stringstream net;
    net << in.rdbuf();
    std::string text = net.str();
    // Must match the network file's text to the letter: if find gave npos, replace would throw
    // std::out_of_range and the set-up would fail.
    const std::string phase = "<phase duration=\"30\" state=\"Gr\"/>";
    // The green phase stays and two 3-second phases follow it, which makes the light's two phases
    // four.
    text.replace(
        text.find(phase), phase.size(),
        phase + "<phase duration=\"3\" state=\"yr\"/><phase duration=\"3\" state=\"ry\"/>");
    std::ofstream(folder_ / "amber.net.xml") << text;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A description of those lines in the folder, read over the default scenario.
  bool read(const std::string& lines, SumoScenario& scenario, std::string& error) {
    // The temporary stream closes at the end of the statement, so the description is written out
    // before readSumoCrossing opens it.
    std::ofstream(folder_ / "crossing.txt") << lines;
    // Starting from the defaults lets a key left out keep its default, and no value carries over
    // from an earlier read.
    scenario = defaultSumoScenario(sumoStepSeconds, 1, SUMO_FOLDER);
    return readSumoCrossing((folder_ / "crossing.txt").string(), scenario, error);
  }

  fs::path folder_;
};

TEST_F(SumoCrossingFile, KeepsTheDefaultNamesAndFindsItsFilesFromItsFolder) {
  SumoScenario scenario;
  std::string error;
  ASSERT_TRUE(
      read("# the default crossing, renamed\nnetwork = town.net.xml\n"
           "additional = town.det.xml  # its loops\n",
           scenario, error))
      << error;
  // A bare name in the description comes out joined to the folder of crossing.txt, not to the
  // working directory.
  EXPECT_EQ(scenario.network, (folder_ / "town.net.xml").string());
  EXPECT_EQ(scenario.additionals, std::vector<std::string>{(folder_ / "town.det.xml").string()});
  // No line names the light, loops or routes, so these values can only come from
  // defaultSumoScenario.
  EXPECT_EQ(scenario.light, "C");
  EXPECT_EQ(scenario.loops[1], "NS");
  EXPECT_EQ(scenario.routes[0], (std::vector<std::string>{"LO_in", "LO_out"}));
  EXPECT_NE(openSumo(scenario, error, SUMO_LIBRARY), nullptr) << error;
}

TEST_F(SumoCrossingFile, TakesASumoConfigurationWithoutItsVehicles) {
  std::ofstream(folder_ / "town.sumocfg")
      << "<configuration><input><net-file value=\"town.net.xml\"/>"
         "<additional-files value=\"town.det.xml\"/>"
         "<route-files value=\"nowhere.rou.xml\"/></input></configuration>\n";
  SumoScenario scenario;
  std::string error;
  ASSERT_TRUE(read("configuration = town.sumocfg\n", scenario, error)) << error;
  // The configuration names the network and additionals itself, so the scenario holds neither.
  EXPECT_EQ(scenario.network, "");
  EXPECT_TRUE(scenario.additionals.empty());
  // Its routes' file is not there: the crossing opens only if they are left out.
  EXPECT_NE(openSumo(scenario, error, SUMO_LIBRARY), nullptr) << error;
}

TEST_F(SumoCrossingFile, SaysWhatCannotBeTheBoardsCrossing) {
  const std::string files = "network = town.net.xml\nadditional = town.det.xml\n";
  const struct {
    std::string lines;
    const char* said;
  } cases[] = {
      {"network town.net.xml\n", "line 1: not KEY = VALUE"},
      {files + "colour = red\n", "line 3: no key colour"},
      {"light = C\n", "one line 'network = FILE' or 'configuration = FILE'"},
      {files + "configuration = town.sumocfg\n", "one line 'network = FILE' or"},
      {"network = nowhere.net.xml\n", "no such file"},
      {files + "light = J7\n", "has no traffic light J7"},
      {files + "LO.loop = east_stop\n", "has no induction loop east_stop"},
      {files + "NS.route = NS_out\n", "the loop NS is not on the first edge of its road's route"},
      {files + "LO.route = LO_in NS_out\n",
       "the route of the loop LO does not lead from edge to edge"},
      {files + "LO.route = LO_in nowhere\n", "the route of the loop LO does not lead"},
      {"network = amber.net.xml\nadditional = town.det.xml\n",
       "has more than the two phases the board drives"},
  };
  for (const auto& c : cases) {
    SumoScenario scenario;
    std::string error;
    // A description that reads well goes on to openSumo, so a case passes whichever step refuses
    // it; if both accepted it, error would lack the text and the check below would fail.
    if (read(c.lines, scenario, error)) openSumo(scenario, error, SUMO_LIBRARY);
    EXPECT_NE(error.find(c.said), std::string::npos) << c.lines << ": " << error;
  }
  SumoScenario scenario = defaultSumoScenario(sumoStepSeconds, 1, SUMO_FOLDER);
  std::string error;
  EXPECT_FALSE(readSumoCrossing((folder_ / "none.txt").string(), scenario, error));
  EXPECT_NE(error.find("cannot read the SUMO crossing"), std::string::npos) << error;
}
}  // namespace
