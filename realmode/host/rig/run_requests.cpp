/*
 * Turns the set-up and the lab's wishes into the structures that the lab runs from. A sweep needs
 * both its settings and a request to model its runs on, and both are built here from the same
 * set-up and seed.
 */
#include "realmode/host/rig/run_requests.h"

#include "realmode/host/rig/crossing_lab_program.h"

RunRequest runRequest(const PcSetup& pc, const LabRequest& lab, uint64_t seed) {
  // The values go by position, so their order must follow the structure's fields. SUMO gets no
  // warm-up, whatever the lab's figure says.
  return RunRequest{crossingLabProgram(),
                    pc.traffic,
                    pc.boardBase,
                    lab.simulateMicroseconds,
                    seed,
                    pc.traffic.model == TrafficModel::sumo ? 0 : lab.warmUpMicroseconds};
}

SweepSettings sweepSettings(const PcSetup& pc, const LabRequest& lab, uint64_t seed) {
  SweepSettings settings{{lab.rates[trafficLO], lab.rates[trafficNS]},
                         lab.simulateMicroseconds,
                         lab.runs,
                         lab.precision,
                         seed,
                         pc.traffic.redRunnerShare,
                         pc.traffic.model,
                         pc.traffic.lostMicroseconds,
                         lab.shareIndex,
                         lab.shareCount,
                         runRequest(pc, lab, seed).warmUpMicroseconds};
  return settings;
}

std::vector<RunRequest> sweepRequests(const PcSetup& pc, const LabRequest& lab, uint64_t seed) {
  // Different arguments pick the lab's function of the same name, not this one again.
  return sweepRequests(sweepSettings(pc, lab, seed), runRequest(pc, lab, seed));
}

std::vector<RunRequest> sweepCellRequests(const PcSetup& pc, const LabRequest& lab, uint64_t seed) {
  return sweepCellRequests(sweepSettings(pc, lab, seed), runRequest(pc, lab, seed));
}
