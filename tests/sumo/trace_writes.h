// The data-register writes of a CSV trace, with their instants (the PC's seconds): read by the
// test support's trace reader in a unit of their own, apart from the lab's trace records.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<double, unsigned>> dataWritesOf(const std::string& tracePath);
