// The SUMO library's crossing: libsumo's simulation in this process, its light set by the board
// or run by one of SUMO's own programs, each road's vehicles added on their instants, and what a
// step did read off the loops, lanes and vehicles. Built a second time with CROSSING_SUMO_GUI
// as crossing_sumo_gui.so: the same crossing in SUMO's own window, a sumo-gui process driven
// through libtraci's socket (the same calls, in its namespace).
#include "realmode/host/lab/sumo_crossing.h"

#if CROSSING_SUMO_GUI
#include <libsumo/libtraci.h>
#else
#include <libsumo/libsumo.h>
#endif
#include <stdio.h>
#include <string.h>

#include <memory>
#include <set>
#include <unordered_map>

#include "realmode/host/text/translate.h"

namespace {
using namespace libsumo;            // the TraCI types
using namespace LIBSUMO_NAMESPACE;  // the calls: libsumo's or libtraci's

#if CROSSING_SUMO_GUI
// SUMO's window, running from the start and gone at the end.
const std::vector<std::string> sumoProgram = {"sumo-gui", "--start", "--quit-on-end"};

// libtraci starts the process through the shell (popen) with its words joined: each one
// quoted, so that a file's name is never read as more words or as a command.
std::vector<std::string> startWords(std::vector<std::string> words) {
  for (std::string& word : words) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    word = quoted + "'";
  }
  return words;
}
#else
const std::vector<std::string> sumoProgram = {"sumo"};

// libsumo takes the words as they are.
std::vector<std::string> startWords(std::vector<std::string> words) { return words; }
#endif

constexpr const char* roadIds[sumoRoads] = {"LO", "NS"};
constexpr const char* vehicleType = "DEFAULT_VEHTYPE";

// A message with one value in it.
std::string said(const char* pattern, const std::string& value) {
  char text[512];
  snprintf(text, sizeof text, pattern, value.c_str());
  return text;
}

bool contains(const std::vector<std::string>& ids, const std::string& id) {
  for (const std::string& each : ids)
    if (each == id) return true;
  return false;
}

// SUMO takes a seed of 31 bits: both halves of the lab's 64 folded into it.
uint64_t sumoSeed(uint64_t seed) { return (seed ^ (seed >> 32)) & 0x7FFFFFFF; }

// The one crossing a process may hold at a time: libsumo's simulation is global.
bool opened = false;

class LibsumoCrossing : public SumoCrossing {
 public:
  explicit LibsumoCrossing(const SumoScenario& scenario) : scenario_(scenario) {}
  ~LibsumoCrossing() override {
    if (started_) Simulation::close();
    opened = false;
  }

  bool start(std::string& error) {
    std::vector<std::string> command = sumoProgram;
    if (!scenario_.configuration.empty())  // its network and loops, none of its vehicles
      command.insert(command.end(),
                     {"--configuration-file", scenario_.configuration, "--route-files", ""});
    if (!scenario_.network.empty())
      command.insert(command.end(), {"--net-file", scenario_.network});
    command.insert(
        command.end(),
        {"--step-length", std::to_string(scenario_.stepSeconds), "--seed",
         std::to_string(sumoSeed(scenario_.seed)),
         // No schemas on Debian's package, no outputs, no messages but errors.
         "--xml-validation", "never", "--xml-validation.net", "never", "--no-step-log", "true",
         "--no-warnings", "true", "--duration-log.disable", "true", "--verbose", "false",
         // A queue that reaches the start of its lane keeps its vehicles waiting to enter,
         // and a vehicle held up long is never taken off the road.
         "--time-to-teleport", "-1", "--max-depart-delay", "-1",
         // Positions moved by the mean of a step's two speeds, not its end speed: a queue then
         // discharges as it would in continuous time, whatever the step (sumo_traffic.h).
         "--step-method.ballistic", "true"});
    if (!scenario_.additionals.empty()) {
      std::string files;
      for (const std::string& file : scenario_.additionals)
        files += (files.empty() ? "" : ",") + file;
      command.insert(command.end(), {"--additional-files", files});
    }
    try {
      Simulation::start(startWords(command));
      started_ = true;
    } catch (const std::exception& e) {
      error = said(_("SUMO cannot load the crossing: %s"), e.what());
      return false;
    }
    return findRoads(error);
  }

  void setGreen(bool lo, bool ns) override {
    const bool green[sumoRoads] = {lo, ns};
    std::string state(linkRoad_.size(), 'r');
    for (size_t link = 0; link < linkRoad_.size(); ++link)
      if (linkRoad_[link] >= 0 && green[linkRoad_[link]]) state[link] = 'G';
    if (state == state_) return;
    TrafficLight::setRedYellowGreenState(scenario_.light, state);
    state_ = state;
  }

  bool useProgram(const SumoProgram& program, std::string& error) override {
    std::vector<std::shared_ptr<TraCIPhase>> phases;
    for (int road = 0; road < sumoRoads; ++road) {
      std::string state(linkRoad_.size(), 'r');
      for (size_t link = 0; link < linkRoad_.size(); ++link)
        if (linkRoad_[link] == road) state[link] = 'G';
      if (program.actuated)
        phases.push_back(std::make_shared<TraCIPhase>(
            program.greenSeconds[road], state, program.minGreenSeconds, program.maxGreenSeconds));
      else
        phases.push_back(std::make_shared<TraCIPhase>(program.greenSeconds[road], state));
    }
    TraCILogic logic(program.actuated ? "actuated" : "static",
                     program.actuated ? TRAFFICLIGHT_TYPE_ACTUATED : TRAFFICLIGHT_TYPE_STATIC, 0,
                     phases);
    if (program.actuated) logic.subParameter["max-gap"] = std::to_string(program.passingSeconds);
    try {
      TrafficLight::setProgramLogic(scenario_.light, logic);
    } catch (const std::exception& e) {
      error = said(_("SUMO refuses the light's program: %s"), e.what());
      return false;
    }
    ownProgram_ = true;
    state_ = TrafficLight::getRedYellowGreenState(scenario_.light);
    return true;
  }

  void addVehicle(int road, double departSeconds, double askedSeconds) override {
    std::string id = std::string(roadIds[road]) + "." + std::to_string(added_[road]++);
    Vehicle::add(id, roadIds[road], vehicleType, std::to_string(departSeconds), "first", "base",
                 "max");
    requestedAt_[id] = askedSeconds;
  }

  void step(SumoStep& result) override {
    const std::string lightDuringStep = state_;
    Simulation::step();
    result.seconds = Simulation::getTime();
    for (int road = 0; road < sumoRoads; ++road) {
      result.crossed[road].clear();
      for (const TraCIVehicleData& data : InductionLoop::getVehicleData(loopOf(road))) {
        // Each of the board's vehicles once, in the step it reached the loop.
        auto asked = requestedAt_.find(data.id);
        if (asked == requestedAt_.end()) continue;
        const double delay = data.entryTime - asked->second - freeDriveSeconds_[road];
        requestedAt_.erase(asked);
        result.crossed[road].push_back({data.entryTime, delay, !greenIn(lightDuringStep, road)});
      }
      result.halting[road] = 0;
      for (const std::string& lane : lanes_[road])
        result.halting[road] += Lane::getLastStepHaltingNumber(lane);
      result.departed[road] = 0;
    }
    for (const std::string& id : Simulation::getDepartedIDList())
      for (int road = 0; road < sumoRoads; ++road)
        if (id.compare(0, strlen(roadIds[road]) + 1, std::string(roadIds[road]) + ".") == 0)
          ++result.departed[road];
    result.emergencyBrakings = 0;
    std::set<std::string> braking;
    if (Simulation::getEmergencyStoppingVehiclesNumber() > 0)
      for (const std::string& id : Simulation::getEmergencyStoppingVehiclesIDList()) {
        braking.insert(id);
        if (braking_.count(id) == 0) ++result.emergencyBrakings;
      }
    braking_ = std::move(braking);
    if (ownProgram_) state_ = TrafficLight::getRedYellowGreenState(scenario_.light);
  }

  double seconds() const override { return Simulation::getTime(); }
  bool green(int road) const override { return greenIn(state_, road); }

 private:
  const std::string& loopOf(int road) const { return scenario_.loops[road]; }

  bool greenIn(const std::string& state, int road) const {
    for (size_t link = 0; link < linkRoad_.size() && link < state.size(); ++link)
      if (linkRoad_[link] == road && (state[link] == 'G' || state[link] == 'g')) return true;
    return false;
  }

  // Each road's route, loop and links of the light; false with error when one is missing.
  bool findRoads(std::string& error) {
    try {
      if (!contains(TrafficLight::getIDList(), scenario_.light)) {
        error = said(_("the SUMO network has no traffic light %s"), scenario_.light);
        return false;
      }
      // The board drives two phases, a green of each road: a light of more cannot be its.
      const std::vector<TraCILogic> programs = TrafficLight::getAllProgramLogics(scenario_.light);
      for (const TraCILogic& program : programs)
        if (program.programID == TrafficLight::getProgram(scenario_.light) &&
            program.phases.size() > 2) {
          error = said(_("the traffic light %s has more than the two phases the board drives"),
                       scenario_.light);
          return false;
        }
      const std::vector<std::string> loops = InductionLoop::getIDList();
      const auto links = TrafficLight::getControlledLinks(scenario_.light);
      linkRoad_.assign(links.size(), -1);
      for (int road = 0; road < sumoRoads; ++road) {
        if (!contains(loops, loopOf(road))) {
          error = said(_("the SUMO network has no induction loop %s"), loopOf(road));
          return false;
        }
        const std::string loopLane = InductionLoop::getLaneID(loopOf(road));
        const std::string edge = Lane::getEdgeID(loopLane);
        if (scenario_.routes[road].empty() || scenario_.routes[road].front() != edge) {
          error = said(_("the loop %s is not on the first edge of its road's route"), loopOf(road));
          return false;
        }
        if (!connected(scenario_.routes[road])) {
          error = said(_("the route of the loop %s does not lead from edge to edge"), loopOf(road));
          return false;
        }
        Route::add(roadIds[road], scenario_.routes[road]);
        for (size_t link = 0; link < links.size(); ++link)
          for (const TraCILink& each : links[link])
            if (Lane::getEdgeID(each.fromLane) == edge) linkRoad_[link] = road;
        for (int lane = 0; lane < Edge::getLaneNumber(edge); ++lane)
          lanes_[road].push_back(edge + "_" + std::to_string(lane));
        freeDriveSeconds_[road] =
            InductionLoop::getPosition(loopOf(road)) / Lane::getMaxSpeed(loopLane);
      }
      for (int road = 0; road < sumoRoads; ++road)
        if (!controls(road)) {
          error = said(_("the traffic light %s controls no link of a road"), scenario_.light);
          return false;
        }
    } catch (const std::exception& e) {
      error = said(_("SUMO cannot find the crossing's roads: %s"), e.what());
      return false;
    }
    setGreen(false, false);
    return true;
  }

  // Whether a vehicle can drive the route: a lane of each edge leads to the next edge.
  static bool connected(const std::vector<std::string>& route) {
    for (size_t i = 0; i + 1 < route.size(); ++i) {
      bool leads = false;
      for (int lane = 0; lane < Edge::getLaneNumber(route[i]) && !leads; ++lane)
        for (const TraCIConnection& link : Lane::getLinks(route[i] + "_" + std::to_string(lane)))
          leads = leads || Lane::getEdgeID(link.approachedLane) == route[i + 1];
      if (!leads) return false;
    }
    return true;
  }

  bool controls(int road) const {
    for (int each : linkRoad_)
      if (each == road) return true;
    return false;
  }

  SumoScenario scenario_;
  bool started_ = false;
  bool ownProgram_ = false;
  std::vector<int> linkRoad_;  // each link's road, -1 for neither
  std::vector<std::string> lanes_[sumoRoads];
  double freeDriveSeconds_[sumoRoads] = {0, 0};
  std::string state_;
  int64_t added_[sumoRoads] = {0, 0};
  std::unordered_map<std::string, double> requestedAt_;
  std::set<std::string> braking_;
};
}  // namespace

extern "C" SumoCrossing* openSumoCrossing(const SumoScenario& scenario, std::string& error) {
  if (opened) {
    error = _("SUMO already runs a crossing in this process");
    return nullptr;
  }
  opened = true;
  auto crossing = std::make_unique<LibsumoCrossing>(scenario);
  if (!crossing->start(error)) return nullptr;
  return crossing.release();
}
