// The work manager: transitions of the work table, the "ui_mode" numbers sent to the
// recorder, the latest-request rule and the look-ups of the shown work.
#include "le_codec.h"
#include "lvgl_test_support.h"
#include "private_queue.h"
#include "stdout_capture.h"
#include "tav_pos_mgr.h"
#include "tav_ui_work.h"
#include "velox_lvgl_lock.h"
#include "work_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Drives the work manager with short scripts of requests and compares the callbacks, queue
// messages and row states that result. A request only posts work; the change happens when the
// timer handler runs, so run() issues a step and then runs the handler once. The fixture swaps in
// a recording table whose callbacks write to a log, while the "ui_mode" commands are read from a
// private queue. Both must be emptied after the preparing steps, or their traces would count for
// the step under test. The last test repeats this with requests from a second thread.
enum class Op { Open, Close, GoHome, OpenTwice };

struct Step {
    Op op;
    int id = 0;
    int second_id = 0; // OpenTwice: the later request
};

Step open(int id)
{
    return {Op::Open, id};
}
Step close(int id)
{
    return {Op::Close, id};
}
Step go_home()
{
    // Both ids stay 0 and run() does not read them for this operation.
    return {Op::GoHome};
}
Step open_twice(int first, int second)
{
    return {Op::OpenTwice, first, second};
}

// Issues one step through the public calls and lets it take effect before returning, so the steps
// of a script never overlap. OpenTwice is the exception within a step: two requests are pending
// when the handler runs.
void run(const Step &s)
{
    switch (s.op) {
    case Op::Open:
        tav_ui_open(s.id);
        break;
    case Op::Close:
        tav_ui_close(s.id);
        break;
    case Op::GoHome:
        tav_ui_go_home();
        break;
    case Op::OpenTwice:
        // Both posted before the main loop runs.
        tav_ui_open(s.id);
        // The second id overwrites the first in the request word, but both posted callbacks still
        // run. With 2 and then 6, both open 6: the first creates and shows it, the second hides
        // and shows it again, and row 2 is never touched.
        tav_ui_open(s.second_id);
        break;
    }
    // Runs the posted callbacks; without it the table and the queue would stay as they were.
    lv_timer_handler();
}

struct TransitionCase {
    const char *name;
    std::vector<Step> before; // brings the table to the starting state
    Step step;
    // The exact callback log, order included; an empty list means that no callback may run.
    std::vector<std::string> calls;
    std::vector<int> ui_modes; // numbers of the "ui_mode" commands sent, in order
    const char *rows;          // state of each row: '-' none, 'S' shown, 'H' hidden
    // Follows the row that is shown, with 8 (WORK_ID_NONE) when there is none. It can differ from
    // last_opened: opening and closing 1 leaves 8 here and 1 there.
    int current_id;            // tav_ui_get_current_work_id
    int last_opened;           // lvgl_CurrentStateId
};

// GoogleTest finds this by its name and prints the case name in messages instead of the raw bytes
// of the struct.
void PrintTo(const TransitionCase &c, std::ostream *os)
{
    *os << c.name;
}

// Gives one letter per row in table order, so position equals row index: "-H----S" is row 1 hidden
// and row 6 shown. It also checks the link between created and state on the way.
std::string row_states()
{
    std::string out;
    const UiWork *table = tav_ui_work_table();
    for (int i = 0; i < TAV_UI_WORK_COUNT; ++i) {
        // Read once, so the check and the letter below judge the same value.
        const int state = table[i].state.load();
        // created is 1 exactly while the row is shown or hidden.
        EXPECT_EQ(table[i].created, state == WORK_STATE_NONE ? 0 : 1) << "row " << i;
        out += state == WORK_STATE_SHOWN ? 'S' : state == WORK_STATE_HIDDEN ? 'H' : '-';
    }
    return out;
}

class WorkManager : public PrivateQueue
{
  protected:
    // The numbers of the "ui_mode" commands on the queue.
    std::vector<int> sent_ui_modes()
    {
        std::vector<int> modes;
        ReceivedQueueMsg m;
        // Takes messages of type 3, the type that the program's own trace line shows for
        // "ui_mode", until none is left.
        while (take(m, 3)) {
            // The length counts the terminator: "ui_mode 8" is sent as 10 bytes, so text ends in a
            // zero byte.
            const std::uint32_t len = le_get_u32(m.body.data() + TAV_QMSG_OFF_PARAM_LEN);
            const std::string text(reinterpret_cast<const char *>(m.body.data() + TAV_QMSG_OFF_PARAM), len);
            // A search backwards from position 0 can match only there, so this is a test for the
            // prefix.
            EXPECT_EQ(text.rfind("ui_mode ", 0), 0u) << text;
            EXPECT_EQ(text.back(), '\0') << "the terminator is sent";
            // The prefix has 8 characters. The conversion stops at the terminator that is still in
            // the string, so "8" plus a zero byte gives 8.
            modes.push_back(std::stoi(text.substr(8)));
        }
        return modes;
    }

    // Being a member, it puts the recording table in place before a test body starts and gives the
    // former table back afterwards.
    WorkRecorder recorder_;
};

class WorkTransitions : public WorkManager, public ::testing::WithParamInterface<TransitionCase>
{
};

TEST_P(WorkTransitions, CallsSendsAndStates)
{
    const TransitionCase &c = GetParam();
    for (const Step &s : c.before) {
        // Each preparing step is fully handled before the next one, so {open(1), open(6)} really
        // passes through a shown row 1.
        run(s);
    }
    // Drops the calls and commands of the preparing steps; the comparisons below then see the
    // tested step alone.
    WorkRecorder::take();
    sent_ui_modes();

    run(c.step);
    EXPECT_EQ(WorkRecorder::take(), c.calls);
    EXPECT_EQ(sent_ui_modes(), c.ui_modes);
    EXPECT_EQ(row_states(), c.rows);
    EXPECT_EQ(tav_ui_get_current_work_id(), c.current_id);
    EXPECT_EQ(lvgl_CurrentStateId, c.last_opened);
}

using Calls = std::vector<std::string>;
using Modes = std::vector<int>;

// Ids 0 to 6 are row numbers, while the modes are the wire numbers: 0 sends 5, 5 sends 6 and 6
// sends 8. Opening 1 after 6 sends nothing, but after 2 it sends 1. Ids 7 and 8 hide the shown row
// and leave lvgl_CurrentStateId alone. Closing calls hide before destroy even on a hidden row, and
// the next opening calls init again. Going home destroys the created rows in table order, then
// creates row 1 and sends 1; it also leaves lvgl_CurrentStateId alone, which is why
// go_home_from_hud ends with 1 and 6.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkTransitions,
    ::testing::Values(
        TransitionCase{"first_opening",
                       {},
                       open(1),
                       Calls{"home.init", "home.show", "home.update_language"},
                       Modes{1},
                       "-S-----",
                       1,
                       1},
        TransitionCase{"hud_from_home",
                       {open(1)},
                       open(6),
                       Calls{"home.hide", "hud.init", "hud.show", "hud.update_language"},
                       Modes{8},
                       "-H----S",
                       6,
                       6},
        TransitionCase{"home_from_hud_is_not_told",
                       {open(1), open(6)},
                       open(1),
                       Calls{"hud.hide", "home.show", "home.update_language"},
                       Modes{},
                       "-S----H",
                       1,
                       1},
        TransitionCase{"home_from_another_work_is_told",
                       {open(1), open(2)},
                       open(1),
                       Calls{"browser.hide", "home.show", "home.update_language"},
                       Modes{1},
                       "-SH----",
                       1,
                       1},
        TransitionCase{"shown_work_opened_again",
                       {open(6)},
                       open(6),
                       Calls{"hud.hide", "hud.show", "hud.update_language"},
                       Modes{8},
                       "------S",
                       6,
                       6},
        TransitionCase{"factory_sends_6",
                       {},
                       open(5),
                       Calls{"factory.init", "factory.show", "factory.update_language"},
                       Modes{6},
                       "-----S-",
                       5,
                       5},
        TransitionCase{"user_guide_sends_5",
                       {},
                       open(0),
                       Calls{"user_guide.init", "user_guide.show", "user_guide.update_language"},
                       Modes{5},
                       "S------",
                       0,
                       0},
        TransitionCase{
            "id_7_shows_nothing", {open(1)}, open(7), Calls{"home.hide"}, Modes{}, "-H-----", 8, 1},
        TransitionCase{"id_8_shows_nothing", {open(6)}, open(8), Calls{"hud.hide"}, Modes{}, "------H", 8, 6},
        TransitionCase{"latest_request_wins",
                       {},
                       open_twice(2, 6),
                       Calls{"hud.init", "hud.show", "hud.update_language", "hud.hide", "hud.show",
                             "hud.update_language"},
                       Modes{8, 8},
                       "------S",
                       6,
                       6},
        TransitionCase{"close_never_opened", {open(1)}, close(2), Calls{}, Modes{}, "-S-----", 1, 1},
        TransitionCase{"close_unknown_id", {open(1)}, close(7), Calls{}, Modes{}, "-S-----", 1, 1},
        TransitionCase{"close_shown_leaves_none",
                       {open(1)},
                       close(1),
                       Calls{"home.hide", "home.destroy"},
                       Modes{},
                       "-------",
                       8,
                       1},
        TransitionCase{"close_hidden",
                       {open(1), open(6)},
                       close(1),
                       Calls{"home.hide", "home.destroy"},
                       Modes{},
                       "------S",
                       6,
                       6},
        TransitionCase{"open_after_close_inits_again",
                       {open(1), close(1)},
                       open(1),
                       Calls{"home.init", "home.show", "home.update_language"},
                       Modes{1},
                       "-S-----",
                       1,
                       1},
        TransitionCase{"go_home_from_hud",
                       {open(1), open(6)},
                       go_home(),
                       Calls{"home.hide", "home.destroy", "hud.hide", "hud.destroy", "home.init", "home.show",
                             "home.update_language"},
                       Modes{1},
                       "-S-----",
                       1,
                       6},
        TransitionCase{"go_home_at_start",
                       {},
                       go_home(),
                       Calls{"home.init", "home.show", "home.update_language"},
                       Modes{1},
                       "-S-----",
                       1,
                       8},
        TransitionCase{"open_after_go_home_inits_again",
                       {open(6), go_home()},
                       open(6),
                       Calls{"home.hide", "hud.init", "hud.show", "hud.update_language"},
                       Modes{8},
                       "-H----S",
                       6,
                       6}),
    [](const ::testing::TestParamInfo<TransitionCase> &p) { return std::string(p.param.name); });

TEST_F(WorkManager, LookUpsFollowTheShownWork)
{
    // Nothing is shown yet, so the look-ups must give null and callers have to test for it.
    EXPECT_EQ(tav_ui_get_current_work_id(), WORK_ID_NONE);
    EXPECT_EQ(tav_ui_get_current_work_key_cb(), nullptr);
    EXPECT_EQ(get_current_work_update_language_cb(), nullptr);

    run(open(2));
    const UiWork *browser = &tav_ui_work_table()[2];
    // Compares the pointers themselves: the look-up must hand out the callback of the shown row,
    // not a wrapper.
    EXPECT_EQ(tav_ui_get_current_work_key_cb(), browser->key);
    EXPECT_EQ(get_current_work_update_language_cb(), browser->update_language);
    // Removes the lines logged by the opening, so that only the key call is left to compare.
    WorkRecorder::take();
    tav_ui_get_current_work_key_cb()(139, 1);
    EXPECT_EQ(WorkRecorder::take(), (std::vector<std::string>{"browser.key 139 1"}));

    // No row has id 7, so this hides row 2 without showing another, and the look-ups must return
    // to null.
    run(open(7));
    EXPECT_EQ(tav_ui_get_current_work_key_cb(), nullptr);
    EXPECT_EQ(get_current_work_update_language_cb(), nullptr);
}

TEST_F(WorkManager, OpenedWorkGetsTheCurrentPositions)
{
    run(open(3));
    PosParms expected{};
    // Asks the position manager itself for the expected block, so the test holds no positions of
    // its own that could go out of date.
    tav_pos_mgr_get_pos_parms(&expected);
    const PosParms got = WorkRecorder::last_parms();
    // Compares the block as bytes, so a member added to PosParms is covered without a change here.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);
}

TEST_F(WorkManager, RequestIsReadWhenTheCallbackRuns)
{
    // Starts before the request, so the exact text below also shows that tav_ui_open prints
    // nothing itself.
    StdoutCapture out;
    tav_ui_open(2);
    // Writes only the request word and posts nothing. The single pending callback must therefore
    // open 4, and the 2 is lost.
    lvgl_open_stateID.store(4); // a later request before the main loop ran
    lv_timer_handler();
    // One callback line and one command: a value fixed at the time of the request would show 2
    // here.
    EXPECT_EQ(out.take(), "[tav_ui_open_cb] open_stateID=4\ncmd:ui_mode  szCmdParam:4 \r\n"
                          ">>ui_fifo_msg:ui_mode 4\ntype:3,id=3010001\n");
    EXPECT_EQ(tav_ui_get_current_work_id(), 4);
}

TEST_F(WorkManager, NothingHappensBeforeTheMainLoopRuns)
{
    tav_ui_open(1);
    // The request alone must change no state and call no callback, because callers may be on a
    // thread that must not touch LVGL.
    EXPECT_EQ(tav_ui_get_current_work_id(), WORK_ID_NONE);
    EXPECT_TRUE(WorkRecorder::take().empty());
    lv_timer_handler();
    EXPECT_EQ(tav_ui_get_current_work_id(), 1);
}

// Pages are opened from the recorder's receive thread while the main loop runs its timers
// (under the library lock, as the program's main loop does).
class ThreadsWorkManager : public WorkManager
{
};

TEST_F(ThreadsWorkManager, OpenFromAnotherThread)
{
    // Creates row 1 before the thread starts, so the final state has a known hidden row however
    // the two threads interleave.
    run(open(1));
    // At most 41 openings can pile up between two timer runs, each sending one command:
    // fewer than the queue holds, so no send blocks the main loop.
    std::thread requester([] {
        for (int i = 0; i < 40; ++i) {
            // Alternates 6 and 1 and ends with 1 (i = 39), so the extra request for 6 after the
            // loop must be the one that counts.
            tav_ui_open(i % 2 == 0 ? 6 : 1);
        }
        tav_ui_open(6);
    });
    for (int i = 0; i < 400; ++i) {
        // Runs the timers under the library lock, which the plain lv_timer_handler of the other
        // tests does not take.
        velox_lvgl_timer_handler();
        sent_ui_modes(); // keep the queue from filling up
    }
    // The rounds above may finish before the requester does. After the join no request can follow,
    // so one more run handles whatever is still pending.
    requester.join();
    velox_lvgl_timer_handler();
    EXPECT_EQ(tav_ui_get_current_work_id(), 6) << "the latest request wins";
    EXPECT_EQ(row_states(), "-H----S");
}

} // namespace
