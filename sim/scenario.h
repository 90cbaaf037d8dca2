// Scenario files: one command per line, run in order.
//
//   # comment                      blank lines and lines starting with # are ignored
//   set FIELD VALUE                write a field of the status record
//   reset                          write a record of zeros
//   event NAME|ID [WORD]           send an event (WORD: the record's third word, default 0)
//   key NAME|CODE press|release|repeat
//   raw HEX                        send these bytes as one record, unchecked (testing)
//   wait TIME                      TIME: 500, 500ms, 2s or 1.5s
//   expect-cmd TIME TEXT           a text command TEXT (rest of the line, quotes optional)
//                                  must come on the queue within TIME
//   expect-id TIME NAME|ID         a record with this identifier must come within TIME
//   expect-no-cmd TEXT [TIME]      no text command TEXT may come within TIME (default 1s);
//                                  a TIME after an unquoted TEXT needs its unit (500ms, 2s),
//                                  so that "expect-no-cmd ui_mode 1" means the command "ui_mode 1"
//
// Expectations look at the records that came after the record the last expectation
// took, whether they came before the line runs or while it waits: expect-cmd and
// expect-id take the first match and every record before it, so a later expectation
// matches only records after it; expect-no-cmd takes nothing.
//   capture FILE.png               write the framebuffer to a PNG file
#ifndef VELOX_SIM_SCENARIO_H
#define VELOX_SIM_SCENARIO_H

#include "field_table.h"

#include <cstdint>
#include <string>
#include <vector>

enum class StepKind { Set, Reset, Event, Key, Raw, Wait, ExpectCmd, ExpectId, ExpectNoCmd, Capture };

constexpr int SIM_EXPECT_NO_CMD_DEFAULT_MS = 1000;

struct ScenarioStep {
    int line = 0;
    std::string source; // the line as written
    StepKind kind = StepKind::Reset;
    const FieldInfo *field = nullptr;
    std::vector<std::uint8_t> bytes; // field value or raw record
    std::uint32_t id = 0;
    std::uint32_t word2 = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;
    int ms = 0;
    std::string text;
};

// Parses a whole scenario; on the first bad line returns false with
// "<name>:<line>: <reason>" in error.
bool sim_parse_scenario(const std::string &content, const std::string &name, std::vector<ScenarioStep> &steps,
                        std::string &error);

// A time such as 500, 500ms, 2s or 1.5s, in milliseconds (0 to one hour).
bool sim_parse_time(const std::string &text, int &ms);

// Runs the steps (the queue reader must be running for expectations), printing each line
// first when echo is set. Returns 0, or 1 at the first step that fails, with
// "<name>:<line>: <reason>" in error.
int sim_run_scenario(const std::vector<ScenarioStep> &steps, const std::string &name, bool echo,
                     std::string &error);

// Runs one step as sim_run_scenario does; false with the reason when it fails.
bool sim_run_step(const ScenarioStep &step, std::string &reason);

#endif
