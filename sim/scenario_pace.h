// Paced runs: a scenario's sending lines over and over at a fixed number a second, for
// a set time (the soak of the user interface), with counts of what was sent.
#ifndef VELOX_SIM_SCENARIO_PACE_H
#define VELOX_SIM_SCENARIO_PACE_H

#include "scenario.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PaceCounts {
    long long steps = 0;                       // steps run, failed ones included
    long long failed = 0;                      // steps that failed (not counted below)
    long long not_run = 0;                     // steps due in the time that could not start in it
    long long keys = 0;                        // key records sent
    long long record_writes = 0;               // set and reset lines written to the status record
    long long raw = 0;                         // raw records sent
    std::map<std::uint32_t, long long> events; // events sent, by identifier
    long long max_late_ms = 0;                 // the most a step started after its time
    double seconds = 0;                        // from the first step's time to the end
    std::string first_failure;                 // "<line>: <reason>" of the first failed step
};

constexpr int SIM_PACE_MAX_RATE = 10000;

// True when every step sends or writes (set, reset, event, key, raw): a paced run keeps
// its own time, so waits, expectations and captures have no place in it. Otherwise false
// with "<name>:<line>: <reason>" for the first other line, or for an empty scenario.
bool sim_pace_check(const std::vector<ScenarioStep> &steps, const std::string &name, std::string &error);

// Runs the steps in turn, starting over after the last, `rate` steps a second for `ms`
// milliseconds: step i is due i / rate seconds after the start, and a step that is late
// runs at once, so none is skipped while the time lasts. The run ends at the latest one
// second after its time (a receiver that stopped reading holds each send up to the message
// library's timeout): the steps that were due but not started by then are counted as not run. A failed step
// is counted and the run goes on. A stop signal ends the run early. Returns 0 when all rate * ms / 1000 steps
// ran and succeeded, 1 otherwise. The steps must have passed sim_pace_check.
int sim_pace_scenario(const std::vector<ScenarioStep> &steps, int rate, int ms, PaceCounts &counts);

#endif
