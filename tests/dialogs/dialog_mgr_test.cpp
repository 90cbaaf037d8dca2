// The dialog manager: requests and updates, which levels are shown when, start delays and
// time-outs, kept nodes, and the routing of keys to the current dialog.
#include "dialog_fixture.h"

#include <string>
#include <vector>

namespace
{

using DialogMgr = DialogTest;

// 34 is the highest type accepted, so 35 and -1 test the values just past both ends. A refused
// request leaves no node behind, which is why the state reads 0.
TEST_F(DialogMgr, TypesOutsideZeroTo34AreRefused)
{
    for (int type : {35, -1, 1000}) {
        StdoutCapture out;
        request(1, type);
        EXPECT_EQ(out.take(), "tav_dialog_create: layer iDlgTypeID " + std::to_string(type) + " error!\r\n");
        EXPECT_EQ(tav_mgr_dialog_get_state(type), 0);
    }
    EXPECT_EQ(tav_mgr_dialog_get_current_type(), 0);
}

// The current type uses 0 for "no dialog", so a shown dialog of type 0 cannot be told from none:
// the key is handed back with 1, although a dialog without callback or duration would otherwise
// swallow it.
TEST_F(DialogMgr, TypeZeroIsQueuedButCountsAsNoDialogForKeys)
{
    request(1, 0);
    EXPECT_EQ(tav_mgr_dialog_get_state(0), DLG_STATE_SHOW);
    EXPECT_EQ(tav_mgr_dialog_key_handle(28, 1), 1);
}

TEST_F(DialogMgr, ARequestIsLoggedWithItsTimes)
{
    lvgl_test::set_tick(5000);
    StdoutCapture out;
    request(2, 5, 4, "Hello", 300, 2000, nullptr, nullptr, 0x1F);
    const std::string lines = out.take();
    // The duration counts from the delayed start, not from the request: 5000 + 300 = 5300 and 5300
    // + 2000 = 7300. Finding the text at position 0 checks only how the log begins, so further
    // lines may follow.
    EXPECT_EQ(
        lines.rfind("tav_mgr_dialog_param_node_find pNode == NULL \n"
                    "tav_mgr_dialog_node_create:5, user:Hello, str:0, data:0x1f, timestar:5300 timeend:7300  "
                    "eLaystatus = 1 \r\n",
                    0),
        0u)
        << lines;
}

// The field keeps at most 39 bytes of text. Fourteen letters take 42 bytes and lose one whole
// letter. With the leading "a", thirteen letters take 40 bytes; a cut at 39 would leave two bytes
// of the last letter, so that letter goes entirely and 1 + 36 = 37 bytes remain.
TEST_F(DialogMgr, TextIsCutToItsFieldWithoutSplittingALetter)
{
    struct Case {
        const char *text;
        const char *kept;
    };
    const std::string thirteen = "此段文字恰好十三个汉字组成"; // 13 letters of 3 bytes: 39 bytes
    const std::string fourteen = thirteen + "啊";
    const std::string a_thirteen = "a" + thirteen;
    const std::string a_twelve = "a" + thirteen.substr(0, 36);
    const std::string forty(40, 'x');
    const std::string thirty_nine(39, 'x');
    const Case cases[] = {
        {"Files", "Files"},
        {thirteen.c_str(), thirteen.c_str()},
        {fourteen.c_str(), thirteen.c_str()},
        {a_thirteen.c_str(), a_twelve.c_str()},
        {forty.c_str(), thirty_nine.c_str()},
        {nullptr, "iDlgTypeID_34"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kept);
        request(1, 34, DLG_STYLE_CUSTOM, c.text);
        lv_obj_t *label = lv_obj_get_child(tav_mgr_dialog_get_obj(34), 0);
        EXPECT_STREQ(lv_label_get_text(label), c.kept);
        // Without this delete the next request would only update the queued node, and its label
        // would keep the old text until a later pass.
        tav_mgr_dialog_delete(34);
    }
}

struct LevelCase {
    int first_level;  // requested and shown first
    int second_level; // requested afterwards, due at once
    int second_state; // after the pass that the second request runs
    bool second_is_current;
};

// Both requests use the default style 4, which makes no widget, so the cases depend on levels and
// queue state alone.
TEST_F(DialogMgr, AShownDialogOfLevel2Or3HoldsTheScreenForItsLevel)
{
    const LevelCase cases[] = {
        {1, 3, DLG_STATE_SHOW, true},  // a level-1 dialog holds nothing
        {1, 2, DLG_STATE_SHOW, true},  //
        {1, 1, DLG_STATE_SHOW, true},  //
        {2, 3, DLG_STATE_WAIT, false}, // level 3 waits behind a shown level 2
        {2, 2, DLG_STATE_SHOW, true},  //
        {2, 1, DLG_STATE_WAIT, false}, //
        {3, 2, DLG_STATE_WAIT, false}, //
        {3, 1, DLG_STATE_WAIT, false}, //
        {3, 3, DLG_STATE_SHOW, true},  //
        {1, 4, DLG_STATE_WAIT, false}, // levels other than 1 to 3 are never shown
        {1, 0, DLG_STATE_WAIT, false}, //
    };
    for (const LevelCase &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.first_level) + " then " + std::to_string(c.second_level));
        request(c.first_level, 10);
        ASSERT_EQ(tav_mgr_dialog_get_state(10), DLG_STATE_SHOW);
        request(c.second_level, 11);
        EXPECT_EQ(tav_mgr_dialog_get_state(10), DLG_STATE_SHOW);
        EXPECT_EQ(tav_mgr_dialog_get_state(11), c.second_state);
        EXPECT_EQ(tav_mgr_dialog_get_current_type(), c.second_is_current ? 11 : 10);

        // Once the first goes, a waiting dialog of levels 1 to 3 comes on at that pass.
        tav_mgr_dialog_delete(10);
        // No schedule call is needed before these checks, because the delete runs a pass itself.
        // Levels 0 and 4 stay waiting even with nothing else on screen, and the current type falls
        // back to 0.
        const bool can_show = c.second_level >= 1 && c.second_level <= 3;
        EXPECT_EQ(tav_mgr_dialog_get_state(11), can_show ? DLG_STATE_SHOW : DLG_STATE_WAIT);
        EXPECT_EQ(tav_mgr_dialog_get_current_type(), can_show ? 11 : 0);
        clear_queue();
    }
}

TEST_F(DialogMgr, OfDialogsShownInOnePassTheLastInQueueOrderIsCurrent)
{
    // The equal delays make all three due in the same pass. The last one queued, 12, is neither
    // the highest nor the lowest type, so an order by type number would give a different current
    // dialog.
    request(2, 20, 4, nullptr, 1000);
    request(2, 5, 4, nullptr, 1000);
    request(2, 12, 4, nullptr, 1000);
    lvgl_test::advance_tick(1000);
    tav_mgr_dialog_schedule();
    for (int type : {20, 5, 12}) {
        EXPECT_EQ(tav_mgr_dialog_get_state(type), DLG_STATE_SHOW) << type;
    }
    EXPECT_EQ(tav_mgr_dialog_get_current_type(), 12);
}

TEST_F(DialogMgr, ADelayedDialogComesOnAtTheFirstPassAfterItsDelay)
{
    tav_mgr_dialog_start();
    request(1, 6, 4, nullptr, 2000);
    EXPECT_EQ(tav_mgr_dialog_get_state(6), DLG_STATE_WAIT);
    lvgl_test::run_for(1995);
    EXPECT_EQ(tav_mgr_dialog_get_state(6), DLG_STATE_WAIT);
    // The periodic pass comes every 500 ms, so this stretch, from 1995 to 2495 ms after the
    // request, is long enough to contain one pass after the dialog falls due.
    lvgl_test::run_for(500);
    EXPECT_EQ(tav_mgr_dialog_get_state(6), DLG_STATE_SHOW);

    // Without the timer nothing moves until the next request or delete.
    tav_mgr_dialog_stop();
    // The pass run by this request comes before the 100 ms are over, and with the timer stopped no
    // other follows, so the dialog keeps waiting long after it is due.
    request(1, 7, 4, nullptr, 100);
    lvgl_test::run_for(1000);
    EXPECT_EQ(tav_mgr_dialog_get_state(7), DLG_STATE_WAIT);
}

// Walks LVGL's timer list, where passing null yields the first timer. It counts every timer of
// that period, whoever made it, so callers compare against a count taken beforehand.
int timers_with_period(uint32_t period)
{
    int n = 0;
    for (lv_timer_t *t = lv_timer_get_next(nullptr); t != nullptr; t = lv_timer_get_next(t)) {
        n += t->period == period ? 1 : 0;
    }
    return n;
}

TEST_F(DialogMgr, ASecondStartKeepsOnePeriodicPass)
{
    const int before = timers_with_period(500);
    tav_mgr_dialog_start();
    tav_mgr_dialog_start();
    EXPECT_EQ(timers_with_period(500), before + 1);
    tav_mgr_dialog_stop();
    EXPECT_EQ(timers_with_period(500), before);
    tav_mgr_dialog_stop(); // stopping again is harmless
}

// A state_after of 0 means that the node has left the queue.
struct TimeoutCase {
    const char *name;
    int duration;
    int callback; // -1: none, else what the callback returns
    int state_after;
};

// The time-out callback is a plain function pointer, so its result and its record pass through
// globals that each test must set before the time-out falls due.
int g_timeout_result;
std::vector<std::vector<int>> g_timeouts; // type, str, duration of each call

// Returning 0 asks the manager to keep the dialog on screen, while 1 lets it be removed. The str
// argument is the value given in the request, which makes it possible to check that it arrives
// unchanged.
int record_timeout(DlgNode *node, int str, int duration)
{
    g_timeouts.push_back({node->iDlgTypeID, str, duration});
    return g_timeout_result;
}

TEST_F(DialogMgr, TimeOutsRemoveOrKeepTheDialog)
{
    const TimeoutCase cases[] = {
        {"no callback", 3000, -1, 0},
        {"callback returns 1", 3000, 1, 0},
        {"callback returns 0: kept", 3000, 0, DLG_STATE_KEPT},
        {"no duration: never", 0, 0, DLG_STATE_SHOW},
    };
    tav_mgr_dialog_start();
    for (const TimeoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        g_timeouts.clear();
        g_timeout_result = c.callback;
        tav_mgr_dialog_node_create(1, 34, DLG_STYLE_CUSTOM, "Bar", 0, 255, 77, 0, c.duration, 0,
                                   c.callback < 0 ? nullptr : record_timeout, nullptr);
        lv_obj_t *bar = tav_mgr_dialog_get_obj(34);
        lvgl_test::run_for(2995);
        EXPECT_EQ(tav_mgr_dialog_get_state(34), DLG_STATE_SHOW);
        // A whole hour goes by so that a repeated time-out would show: a kept dialog must not have
        // its callback run again, and a duration of 0 must never run out.
        lvgl_test::run_for(3600 * 1000, 250);
        EXPECT_EQ(tav_mgr_dialog_get_state(34), c.state_after);
        if (c.callback >= 0 && c.duration != 0) {
            EXPECT_EQ(g_timeouts, (std::vector<std::vector<int>>{{34, 77, 3000}}));
        } else {
            EXPECT_TRUE(g_timeouts.empty());
        }
        // A kept or lasting dialog stays on screen; the others took their widget with them.
        EXPECT_EQ(top_children(), c.state_after != 0 ? 1u : 0u);
        if (c.state_after != 0) {
            EXPECT_TRUE(visible(bar));
        }
        // The only dialog still shown here has neither a duration nor a key callback, so it
        // swallows the key. In the other cases the dialog is kept or gone, no dialog is current,
        // and the key comes back as 1.
        EXPECT_EQ(tav_mgr_dialog_key_handle(28, 1), c.state_after == DLG_STATE_SHOW ? 0 : 1);
        clear_queue();
    }
}

TEST_F(DialogMgr, DelaysAndTimeOutsHoldAcrossTheTickWrap)
{
    // Requested 500 ms before the millisecond tick wraps to 0: shown 1 s later, gone 3 s after that.
    lvgl_test::set_tick(0xFFFFFFFFu - 499u);
    // The start wraps around to tick 500 and the end to 3500. While the tick is still near its
    // maximum, a plain "now >= start" would show the dialog at once, so the times have to be
    // compared by their difference.
    request(1, 6, 4, nullptr, 1000, 3000);
    tav_mgr_dialog_schedule();
    EXPECT_EQ(tav_mgr_dialog_get_state(6), DLG_STATE_WAIT);
    lvgl_test::advance_tick(999);
    tav_mgr_dialog_schedule();
    EXPECT_EQ(tav_mgr_dialog_get_state(6), DLG_STATE_WAIT);
    lvgl_test::advance_tick(1);
    tav_mgr_dialog_schedule();
    EXPECT_EQ(tav_mgr_dialog_get_state(6), DLG_STATE_SHOW);
    lvgl_test::advance_tick(2999);
    tav_mgr_dialog_schedule();
    EXPECT_EQ(tav_mgr_dialog_get_state(6), DLG_STATE_SHOW);
    lvgl_test::advance_tick(1);
    tav_mgr_dialog_schedule();
    EXPECT_EQ(tav_mgr_dialog_get_state(6), 0);
}

// The level-3 dialog holds the screen, so the level-1 dialog cannot come on. Its time still runs
// from its requested start, and at 2000 ms it is removed without ever having been shown.
TEST_F(DialogMgr, AWaitingDialogCanTimeOutUnseen)
{
    request(3, 30);
    request(1, 31, 4, nullptr, 0, 2000);
    EXPECT_EQ(tav_mgr_dialog_get_state(31), DLG_STATE_WAIT);
    lvgl_test::advance_tick(2000);
    tav_mgr_dialog_schedule();
    EXPECT_EQ(tav_mgr_dialog_get_state(31), 0);
    EXPECT_EQ(tav_mgr_dialog_get_current_type(), 30);
}

TEST_F(DialogMgr, AKeptDialogStaysUntilDeletedAndIsNotShownAgainByAnUpdate)
{
    g_timeout_result = 0;
    request(2, 9, DLG_STYLE_NORMAL, "Kept", 0, 1000, record_timeout);
    lv_obj_t *toast = tav_mgr_dialog_get_obj(9);
    lvgl_test::advance_tick(1000);
    tav_mgr_dialog_schedule();
    ASSERT_EQ(tav_mgr_dialog_get_state(9), DLG_STATE_KEPT);
    EXPECT_TRUE(visible(toast));
    // No dialog is shown any more: the current dialog is gone, keys go to the work.
    EXPECT_EQ(tav_mgr_dialog_get_current_type(), 0);

    // The update gives the kept node a fresh start and duration, and both have passed 5000 ms
    // later. The node must nevertheless stay kept, neither shown again nor timed out a second
    // time.
    request(2, 9, DLG_STYLE_NORMAL, "Again", 0, 1000, record_timeout);
    lvgl_test::advance_tick(5000);
    tav_mgr_dialog_schedule();
    EXPECT_EQ(tav_mgr_dialog_get_state(9), DLG_STATE_KEPT);
    EXPECT_EQ(tav_mgr_dialog_get_obj(9), toast);
    EXPECT_EQ(tav_mgr_dialog_get_current_type(), 0);

    tav_mgr_dialog_delete(9);
    EXPECT_EQ(tav_mgr_dialog_get_state(9), 0);
    EXPECT_EQ(top_children(), 0u);
    // Only after the delete does a request of this type make a new node, which starts out like any
    // other and is shown in the request's own pass.
    request(2, 9, DLG_STYLE_NORMAL, "Anew");
    EXPECT_EQ(tav_mgr_dialog_get_state(9), DLG_STATE_SHOW);
}

int other_key(int, int)
{
    return 0;
}

TEST_F(DialogMgr, ASecondRequestOfATypeUpdatesItsNode)
{
    request(1, 34, DLG_STYLE_CUSTOM, "First", 0, 0);
    lv_obj_t *bar = tav_mgr_dialog_get_obj(34);
    ASSERT_EQ(tav_mgr_dialog_get_state(34), DLG_STATE_SHOW);

    lvgl_test::set_tick(10000);
    StdoutCapture out;
    tav_mgr_dialog_node_create(3, 34, DLG_STYLE_NORMAL, "Second", 0, 255, 0, 500, 1000, 0, nullptr,
                               other_key);
    const std::string lines = out.take();
    // Same node, same state, same widget, and no pass ran.
    EXPECT_NE(lines.find("same node"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("tav_dialog"), std::string::npos) << lines;
    EXPECT_EQ(tav_mgr_dialog_get_state(34), DLG_STATE_SHOW);
    EXPECT_EQ(tav_mgr_dialog_get_obj(34), bar);
    EXPECT_EQ(top_children(), 1u);

    // The new fields hold from the next pass: its text, its key callback, its timing (restarted
    // from the update: shown again from 10500, gone at 11500).
    tav_mgr_dialog_schedule();
    // The tick is still 10000 and the new start is 10500, so this pass leaves the widget alone
    // even though the node's state already reads as shown.
    EXPECT_STREQ(lv_label_get_text(lv_obj_get_child(bar, 0)), "First"); // before its new start
    lvgl_test::set_tick(10500);
    tav_mgr_dialog_schedule();
    EXPECT_STREQ(lv_label_get_text(lv_obj_get_child(bar, 0)), "Second");
    // The 0 proves that the new callback is in use: a dialog with a duration but no callback would
    // hand the key back with 1.
    EXPECT_EQ(tav_mgr_dialog_key_handle(103, 1), 0);
    lvgl_test::set_tick(11499);
    tav_mgr_dialog_schedule();
    EXPECT_EQ(tav_mgr_dialog_get_state(34), DLG_STATE_SHOW);
    lvgl_test::set_tick(11500);
    tav_mgr_dialog_schedule();
    EXPECT_EQ(tav_mgr_dialog_get_state(34), 0);
}

std::vector<std::vector<int>> g_keys;

int record_key(int code, int value)
{
    g_keys.push_back({code, value});
    return 1;
}

// Deletes the dialog whose key is being handled, so the node is already out of the queue when
// control returns to the key handler. This works only for type 15.
int delete_on_key(int code, int value)
{
    g_keys.push_back({code, value});
    tav_mgr_dialog_delete(15);
    return 0;
}

// The result is what the key handler returns to its caller: 0 when the dialog took the key, 1 when
// the key is left for others.
struct KeyCase {
    const char *name;
    bool dialog;
    DlgKeyFn on_key;
    int duration;
    int result;
};

// record_key returns 1, yet the handler gives 0, so having a callback decides the result and not
// what the callback returns. Without a callback the duration decides: a timed dialog lets keys
// through, a lasting one swallows them.
TEST_F(DialogMgr, KeysGoToTheCurrentDialog)
{
    const KeyCase cases[] = {
        {"no dialog", false, nullptr, 0, 1},
        {"key callback", true, record_key, 0, 0},
        {"key callback and a duration", true, record_key, 5000, 0},
        {"no callback, a duration", true, nullptr, 5000, 1},
        {"no callback, no duration: swallowed", true, nullptr, 0, 0},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        g_keys.clear();
        if (c.dialog) {
            request(1, 15, 4, nullptr, 0, c.duration, nullptr, c.on_key);
        }
        StdoutCapture out;
        EXPECT_EQ(tav_mgr_dialog_key_handle(108, 2), c.result);
        const std::string lines = out.take();
        if (c.on_key != nullptr) {
            EXPECT_EQ(g_keys, (std::vector<std::vector<int>>{{108, 2}}));
            EXPECT_EQ(lines, "iDlgTypeID = 15, key = [108,2]\r\n");
        } else {
            EXPECT_TRUE(g_keys.empty());
            EXPECT_EQ(lines, "");
        }
        clear_queue();
    }
}

TEST_F(DialogMgr, RemovingTheLastShownDialogHandsKeysBackInThatPass)
{
    // Both dialogs are level 2, so neither blocks the other, and 16 becomes current because it is
    // shown last.
    request(2, 15, 4, nullptr, 0, 0, nullptr, delete_on_key);
    request(2, 16, 4, nullptr, 0, 0);
    EXPECT_EQ(tav_mgr_dialog_get_current_type(), 16);
    tav_mgr_dialog_delete(16);
    // The pass of the delete shows 15 again: it is current now.
    EXPECT_EQ(tav_mgr_dialog_get_current_type(), 15);

    // A key callback may delete its own dialog; the current dialog is zeroed by that pass.
    g_keys.clear();
    EXPECT_EQ(tav_mgr_dialog_key_handle(28, 1), 0);
    EXPECT_EQ(tav_mgr_dialog_get_state(15), 0);
    EXPECT_EQ(tav_mgr_dialog_get_current_type(), 0);
    EXPECT_EQ(tav_mgr_dialog_key_handle(28, 0), 1);
    // The single entry shows that the second key, sent after the dialog had deleted itself, no
    // longer reached the callback.
    EXPECT_EQ(g_keys, (std::vector<std::vector<int>>{{28, 1}}));
}

// Serves only as an address to compare; the tick never moves in that test, so no time-out falls
// due.
int forwarded_timeout(DlgNode *, int, int)
{
    return 1;
}

// Every field of a request reaches the node, each in its own place: the values differ from
// one another, so a field dropped or passed in another's place shows.
TEST_F(DialogMgr, ARequestStructReachesEveryFieldOfTheNode)
{
    lvgl_test::set_tick(1000);
    tav_mgr_dialog_request({.iDlgLevel = 2,
                            .iDlgTypeID = 21,
                            .iDlgStyle = 4,
                            .user = "Forwarded",
                            .u8Extra = 0x5A,
                            .u8BgOpa = 0xA5,
                            .str = 77,
                            .iStartDelay = 1234,
                            .iDuration = 5678,
                            .data = 0x1F2E,
                            .pfnTimeout = forwarded_timeout,
                            .pfnKey = other_key});
    DlgNode node{};
    ASSERT_EQ(tav_mgr_dialog_get_node(21, &node), 0);
    EXPECT_EQ(node.iDlgLevel, 2);
    EXPECT_EQ(node.iDlgTypeID, 21);
    EXPECT_EQ(node.iDlgStyle, 4);
    EXPECT_STREQ(node.user, "Forwarded");
    EXPECT_EQ(node.u8Extra, 0x5A);
    EXPECT_EQ(node.u8BgOpa, 0xA5);
    EXPECT_EQ(node.str, 77);
    EXPECT_EQ(node.iStartDelay, 1234);
    // The stored start is absolute, 1000 + 1234 = 2234. The tick is still 1000, which is why the
    // state below is waiting.
    EXPECT_EQ(node.timestar, 1000u + 1234u);
    EXPECT_EQ(node.iDuration, 5678);
    EXPECT_EQ(node.data, 0x1F2E);
    EXPECT_EQ(node.pfnTimeout, forwarded_timeout);
    EXPECT_EQ(node.pfnKey, other_key);
    EXPECT_EQ(node.eLaystatus, DLG_STATE_WAIT);

    // Fields left out are zero: no text gives the type's name, no time-out, no callbacks.
    tav_mgr_dialog_request({.iDlgLevel = 1, .iDlgTypeID = 22});
    // The same struct is filled again, so the zero duration and null callbacks must overwrite what
    // type 21 left in it. A type that is not queued gives -1 instead.
    ASSERT_EQ(tav_mgr_dialog_get_node(22, &node), 0);
    EXPECT_STREQ(node.user, "iDlgTypeID_22");
    EXPECT_EQ(node.iDuration, 0);
    EXPECT_EQ(node.pfnTimeout, nullptr);
    EXPECT_EQ(node.pfnKey, nullptr);
    EXPECT_EQ(tav_mgr_dialog_get_node(23, &node), -1);
}

TEST_F(DialogMgr, DeletingATypeThatIsNotQueuedDoesNothing)
{
    request(1, 3 + 10, 4);
    // Capturing starts after the request, so the empty output covers the delete alone: no hide is
    // logged, and dialog 13 stays as it was.
    StdoutCapture out;
    tav_mgr_dialog_delete(14);
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(tav_mgr_dialog_get_state(13), DLG_STATE_SHOW);
}

} // namespace
