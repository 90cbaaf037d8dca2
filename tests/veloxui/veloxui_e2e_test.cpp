// End-to-end: every scenario of the scenarios folder played against the real veloxui and
// velox-sim on the relocated root (see e2e_runner.h for the scenario lines).
#include "e2e_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// The folder is read when the test program runs, so a new .scn file becomes a test without a
// change here.
std::vector<std::string> scenario_names()
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(VELOX_E2E_SCENARIO_DIR)) {
        if (entry.path().extension() == ".scn") {
            names.push_back(entry.path().stem().string());
        }
    }
    // directory_iterator gives no fixed order; sorting keeps the test order the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

class Scenario : public ::testing::TestWithParam<std::string>
{
};

TEST_P(Scenario, Plays)
{
    const std::string name = GetParam();
    E2eConfig config;
    config.root = VELOX_ROOT_DIR;
    config.sim = VELOX_SIM_BINARY;
    config.veloxui = VELOXUI_BINARY;
    config.tavset = TAVSET_BINARY;
    config.reference_dir = VELOX_E2E_REFERENCE_DIR;
    config.work_dir = std::filesystem::path(TEST_WORK_DIR) / name;
    config.start_time = "2024-03-05 07:08:00";
    const char *update = std::getenv("VELOX_GOLDEN_UPDATE");
    // Only the first character counts: "1" or "10" updates the references, while unset, empty or
    // "0" compares against them.
    config.update_references = update != nullptr && update[0] == '1';
    std::filesystem::remove_all(config.work_dir);

    E2eRun run(config);
    ASSERT_TRUE(run.start_sim()) << run.error();
    const bool played = run.play_file(std::filesystem::path(VELOX_E2E_SCENARIO_DIR) / (name + ".scn"));
    // Copied before stop(), because error() returns a reference to a member that later calls may
    // change.
    const std::string play_error = run.error();
    const bool stopped = run.stop();
    // EXPECT rather than ASSERT, so a failed scenario and an early end of veloxui are both
    // reported.
    EXPECT_TRUE(played) << play_error << "\nveloxui and velox-sim logs: " << config.work_dir.string();
    EXPECT_TRUE(stopped) << run.error() << "\n" << run.ui_output();
}

// The file stem becomes the test name, boot.scn giving Scenarios/Scenario.Plays/boot, so gtest
// accepts only letters, digits and underscores in it.
INSTANTIATE_TEST_SUITE_P(Scenarios, Scenario, ::testing::ValuesIn(scenario_names()),
                         [](const ::testing::TestParamInfo<std::string> &p) { return p.param; });

} // namespace
