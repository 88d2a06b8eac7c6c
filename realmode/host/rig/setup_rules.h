// The rules between the options that set crossing's PC up and ask the lab for runs: the
// defaults that one option gives another, the devices placed at their addresses, and which
// options need another and which rule each other out. The options given are known by their
// long names, so the rules see the executable's own (--json, --csv, --merge, --final-screen)
// as well.
#pragma once

#include <set>
#include <string>

#include "realmode/host/rig/crossing_setup.h"

// The long names of the options on the command line, as "sweep" or "red-runners".
using GivenOptions = std::set<std::string>;

// The defaults that hang on other options: the runs of a sweep's cell, or a precision's most,
// unless --runs says; no warm-up under SUMO; with a demand through the day, the steady rates
// its mean over the run (the rates a summary gives, and Webster's one plan is for).
void settleDefaults(PcSetup& pc, LabRequest& lab, const GivenOptions& given);

// Two devices may not share a register. The default board gives way to a real port at its
// address; a board placed with --board does not. The first overlap as a message, or "".
std::string placeDevices(PcSetup& pc, bool boardGiven);

// Options that need another, or that another rules out: the first rule broken, in order, as
// a message, or "". For a set-up whose defaults are settled and devices placed.
std::string checkOptionRules(const PcSetup& pc, const LabRequest& lab, const GivenOptions& given);
