// Fuzz target of velox-sim's scenario reader: one input is the text of a scenario file. The
// reader must come back with steps or one error naming the file and the line; the steps it
// gives must hold what their kind needs, and every time must lie within its range.
#include "field_table.h"
#include "scenario.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr int kMaxTimeMs = 3600 * 1000;

[[noreturn]] void finding()
{
    __builtin_trap();
}

void check_step(const ScenarioStep &s, int last_line)
{
    if (s.line <= last_line) {
        finding();
    }
    if (s.ms < 0 || s.ms > kMaxTimeMs) {
        finding();
    }
    switch (s.kind) {
    case StepKind::Set:
        if (s.field == nullptr || s.bytes.size() != s.field->width) {
            finding();
        }
        break;
    case StepKind::ExpectCmd:
    case StepKind::ExpectNoCmd:
    case StepKind::Capture:
        if (s.text.empty()) {
            finding();
        }
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string content(reinterpret_cast<const char *>(data), size);
    std::vector<ScenarioStep> steps;
    std::string error;
    const bool ok = sim_parse_scenario(content, "fuzz.scn", steps, error);
    if (!ok) {
        if (error.rfind("fuzz.scn:", 0) != 0) {
            finding();
        }
        return 0;
    }
    int last_line = 0;
    for (const ScenarioStep &s : steps) {
        check_step(s, last_line);
        last_line = s.line;
    }
    // A time the reader accepts reads the same again when written in milliseconds.
    for (const ScenarioStep &s : steps) {
        int again = -1;
        if (s.kind == StepKind::Wait &&
            (!sim_parse_time(std::to_string(s.ms) + "ms", again) || again != s.ms)) {
            finding();
        }
    }
    return 0;
}
