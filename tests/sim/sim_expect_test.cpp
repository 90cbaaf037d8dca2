// velox-sim's expectations against records on the real queue: expect-cmd and expect-id
// take records in the order they came, expect-no-cmd sees a record that came before its
// line ran, and the records kept for expectations are bounded.
#include "command_queue.h"
#include "queue_reader.h"
#include "scenario.h"
#include "tav_carimpl_cmd.h"
#include "tav_ui_msg_to_velox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A record as the user interface sends it: a text command, or another identifier.
struct Sent {
    std::uint32_t id;
    std::string text;
};

Sent cmd(const std::string &text)
{
    return {VELOX_CMD_TEXT_ID, text};
}

class SimExpect : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        open();
    }
    void TearDown() override
    {
        close();
    }
    // The reader with an empty backlog on a new queue, and the user interface's end of it.
    static void open()
    {
        ASSERT_EQ(fresh_command_queue(sim_queue_key_path()), "");
        std::string error;
        ASSERT_TRUE(sim_queue_start(error)) << error;
        tav_ui_msg_to_velox_deinit();
        ASSERT_EQ(tav_ui_msg_to_velox_init(), 0);
    }
    static void close()
    {
        tav_ui_msg_to_velox_deinit();
        sim_queue_stop(true);
    }
    static void send(const Sent &r)
    {
        ASSERT_EQ(
            tav_ui_msg_to_velox_sendmsg(r.id, 0, 0, r.text.c_str(), static_cast<int>(r.text.size() + 1), 0),
            0);
    }
    // Runs the scenario and returns its status; the reason of a failure goes to error.
    static int run(const std::string &scenario, std::string &error)
    {
        std::vector<ScenarioStep> steps;
        if (!sim_parse_scenario(scenario, "t.scn", steps, error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        error.clear();
        return sim_run_scenario(steps, "t.scn", false, error);
    }
};

TEST_F(SimExpect, ExpectationsTakeRecordsInTheOrderTheyCame)
{
    struct Case {
        const char *what;
        std::vector<Sent> sent;
        const char *scenario;
        const char *error; // empty: the scenario passes
    };
    const Case cases[] = {
        {"in order",
         {cmd("ui_mode 1"), cmd("SetColorKeyEn 1"), cmd("SetAlphaEn 0 187")},
         "expect-cmd 5s ui_mode 1\nexpect-cmd 5s SetColorKeyEn 1\nexpect-cmd 5s SetAlphaEn 0 187\n",
         ""},
        {"a taken record is gone",
         {cmd("ui_mode 1")},
         "expect-cmd 5s ui_mode 1\nexpect-cmd 200ms ui_mode 1\n",
         "t.scn:2: expectation not met: no command \"ui_mode 1\" on the queue within 200 ms"},
        {"two records meet two expectations",
         {cmd("ui_mode 1"), cmd("ui_mode 1")},
         "expect-cmd 5s ui_mode 1\nexpect-cmd 5s ui_mode 1\n",
         ""},
        {"a record before the taken one is gone",
         {cmd("ui_mode 1"), cmd("ui_mode 8")},
         "expect-cmd 5s ui_mode 8\nexpect-cmd 200ms ui_mode 1\n",
         "t.scn:2: expectation not met: no command \"ui_mode 1\" on the queue within 200 ms"},
        {"expect-id takes in the same order",
         {cmd("ui_mode 1"), {0x01020304, ""}},
         "expect-id 5s 0x01020304\nexpect-cmd 200ms ui_mode 1\n",
         "t.scn:2: expectation not met: no command \"ui_mode 1\" on the queue within 200 ms"},
        {"no command that did not come",
         {cmd("ui_mode 8")},
         "expect-cmd 5s ui_mode 8\nexpect-no-cmd ui_mode 1 300ms\n",
         ""},
        {"no command, but it came",
         {cmd("ui_mode 1")},
         "expect-no-cmd ui_mode 1 5s\n",
         "t.scn:1: expectation not met: command \"ui_mode 1\" came on the queue (none expected within 5000 "
         "ms)"},
        // The record is already kept when the line starts: it still counts.
        {"no command, but it came before the line",
         {cmd("ui_mode 8"), cmd("ui_mode 1")},
         "expect-cmd 5s ui_mode 8\nwait 300ms\nexpect-no-cmd \"ui_mode 1\" 100ms\n",
         "t.scn:3: expectation not met: command \"ui_mode 1\" came on the queue (none expected within 100 "
         "ms)"},
        {"no command, and only earlier ones came",
         {cmd("ui_mode 1"), cmd("ui_mode 8")},
         "expect-cmd 5s ui_mode 8\nexpect-no-cmd ui_mode 1 300ms\n",
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        close();
        open();
        for (const auto &r : c.sent) {
            send(r);
        }
        std::string error;
        EXPECT_EQ(run(c.scenario, error), std::string(c.error).empty() ? 0 : 1);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(SimExpect, KeptRecordsAreBoundedOldestDroppedFirst)
{
    const std::size_t total = SIM_QUEUE_BACKLOG_LIMIT + 5;
    for (std::size_t i = 0; i < total; ++i) {
        send(cmd("n " + std::to_string(i)));
    }
    auto text_is = [](std::size_t i) {
        const std::string text = "n " + std::to_string(i);
        return [text](const QueueRecord &r) { return r.text == text; };
    };
    QueueRecord found;
    ASSERT_TRUE(sim_queue_expect(text_is(total - 1), 10000, found, QueueTake::No)) << "all records were read";
    EXPECT_FALSE(sim_queue_expect(text_is(4), 0, found, QueueTake::No)) << "the five oldest are dropped";
    EXPECT_TRUE(sim_queue_expect(text_is(5), 0, found, QueueTake::No));
}

} // namespace
