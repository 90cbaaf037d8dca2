// Timers and posted calls: when they run, in which order, and what a callback may do to the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "lvgl_test_support.h"

namespace
{

// Drives the LVGL timer list with a hand-moved tick, so each run depends on numbers in the test
// and not on real time. Tests create timers or posted calls, move the tick, call the handler and
// then compare the callbacks' log with the expected order. The callbacks are plain functions, so
// they reach that log through file-level or static pointers and vectors, which a fixture's SetUp
// must set or clear first. The timer list is shared by the whole process, so the base fixture
// demands an empty list at the start and empties it at the end.
struct Recorder {
    std::vector<std::string> runs;
};

/* Timers made by a test; deleted at its end if still there. */
class Timers : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The tick must be set before a timer is created, because a period counts from the tick at
        // creation.
        lvgl_test::set_tick(10000);
        ASSERT_EQ(lv_timer_get_next(nullptr), nullptr) << "a timer of another test is left over";
    }

    void TearDown() override
    {
        // Deleting the head until none is left avoids stepping on from a freed timer. It also runs
        // before the fixture's members are destroyed, so no timer outlives the names it points to.
        while (lv_timer_get_next(nullptr) != nullptr) {
            lv_timer_del(lv_timer_get_next(nullptr));
        }
    }

    // The timer keeps a pointer to the stored name as its user data. Only TimerRuns points current
    // at a recorder, so timers made here belong in tests of that fixture.
    lv_timer_t *make(const char *name, uint32_t period)
    {
        names.emplace_back(name);
        return lv_timer_create(record_cb, period, &names.back());
    }

    static void record_cb(lv_timer_t *t)
    {
        current->runs.push_back(*static_cast<std::string *>(t->user_data));
    }

    static int count_timers()
    {
        int n = 0;
        for (lv_timer_t *t = lv_timer_get_next(nullptr); t != nullptr; t = lv_timer_get_next(t)) {
            n++;
        }
        return n;
    }

    Recorder rec;
    // A deque, because adding at its end leaves references to earlier elements valid. A vector
    // could move the strings and leave older timers with dangling user data.
    std::deque<std::string> names;
    static Recorder *current;
};

Recorder *Timers::current = nullptr;

class TimerRuns : public Timers
{
  protected:
    void SetUp() override
    {
        Timers::SetUp();
        current = &rec;
    }
};

TEST_F(TimerRuns, RunsOncePerPeriodAndNotBefore)
{
    make("a", 100);
    lvgl_test::advance_tick(99);
    lv_timer_handler();
    EXPECT_TRUE(rec.runs.empty());
    lvgl_test::advance_tick(1);
    lv_timer_handler();
    // The second call at the same tick shows that a timer which has just run is not due again.
    lv_timer_handler();
    EXPECT_EQ(rec.runs.size(), 1u);
    lvgl_test::advance_tick(100);
    lv_timer_handler();
    EXPECT_EQ(rec.runs.size(), 2u);
}

TEST_F(TimerRuns, HandlerReturnsTheTimeToTheNextDueTimer)
{
    EXPECT_EQ(lv_timer_handler(), LV_NO_TIMER_READY);
    make("a", 100);
    lv_timer_t *b = make("b", 30);
    EXPECT_EQ(lv_timer_handler(), 30u);
    lvgl_test::advance_tick(20);
    EXPECT_EQ(lv_timer_handler(), 10u);
    lv_timer_pause(b);
    // With b paused only a counts: 20 of its 100 have passed, so 80 remain.
    EXPECT_EQ(lv_timer_handler(), 80u);
    lv_timer_resume(b);
    // The pause did not restart b's period: 20 before it and 10 after make 30, so b runs now. Of
    // a's period 70 remain, so b's new 30 is the smaller.
    lvgl_test::advance_tick(10);
    EXPECT_EQ(lv_timer_handler(), 30u) << "b ran and starts a new period";
    EXPECT_EQ(rec.runs, std::vector<std::string>{"b"});
}

TEST_F(TimerRuns, TimersDueTogetherRunNewestFirst)
{
    make("first", 10);
    make("second", 10);
    make("third", 10);
    lvgl_test::advance_tick(10);
    lv_timer_handler();
    EXPECT_EQ(rec.runs, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(TimerRuns, ReadyRunsOnTheNextHandlerAndPeriodChangesApply)
{
    lv_timer_t *a = make("a", 1000);
    // Makes the timer due although the tick has not moved and its period is 1000. The new period
    // of 50 then counts from that run.
    lv_timer_ready(a);
    lv_timer_handler();
    EXPECT_EQ(rec.runs.size(), 1u);
    lv_timer_set_period(a, 50);
    lvgl_test::advance_tick(50);
    lv_timer_handler();
    EXPECT_EQ(rec.runs.size(), 2u);
}

TEST_F(TimerRuns, RepeatCountEndsAndDeletesTheTimer)
{
    lv_timer_t *a = make("a", 10);
    lv_timer_set_repeat_count(a, 3);
    lvgl_test::run_for(100, 10);
    EXPECT_EQ(rec.runs.size(), 3u);
    EXPECT_EQ(count_timers(), 0);
}

TEST_F(TimerRuns, ElapsedTimeIsRightAcrossTheWrapOfTheTick)
{
    // 0xFFFFFFF0 + 0x20 wraps to 0x10, yet the unsigned difference is still 0x20. A plain
    // comparison of the two ticks would take the timer as not yet due.
    lvgl_test::set_tick(0xFFFFFFF0u);
    const uint32_t start = lv_tick_get();
    make("a", 0x20);
    lvgl_test::advance_tick(0x20);
    EXPECT_EQ(lv_tick_elaps(start), 0x20u);
    lv_timer_handler();
    EXPECT_EQ(rec.runs.size(), 1u);
}

/* Callbacks that change the timer list while the handler walks it. */
struct ListChanges {
    std::vector<std::string> runs;
    lv_timer_t *victim = nullptr;
    lv_timer_t *created = nullptr;
    int self_runs = 0;
};

ListChanges *changes = nullptr;

void deletes_victim(lv_timer_t *)
{
    changes->runs.emplace_back("killer");
    if (changes->victim != nullptr) {
        lv_timer_del(changes->victim);
        // Cleared so that a later run of this callback does not delete the same timer twice.
        changes->victim = nullptr;
    }
}

// User data is a C string here, not the std::string that record_cb expects, so the two callbacks
// can't be swapped.
void named(lv_timer_t *t)
{
    changes->runs.emplace_back(static_cast<const char *>(t->user_data));
}

void creates_timer(lv_timer_t *)
{
    changes->runs.emplace_back("creator");
    // Creates one timer only, however often the callback runs, which keeps the counts in the test
    // exact.
    if (changes->created == nullptr) {
        changes->created = lv_timer_create(named, 50, const_cast<char *>("created"));
    }
}

void deletes_itself(lv_timer_t *t)
{
    changes->self_runs++;
    lv_timer_del(t);
}

void reenters_handler(lv_timer_t *)
{
    changes->runs.emplace_back("reenter");
    EXPECT_EQ(lv_timer_handler(), 1u) << "a nested handler does nothing";
}

class TimerListChanges : public Timers
{
  protected:
    void SetUp() override
    {
        Timers::SetUp();
        changes = &ch;
    }
    ListChanges ch;
};

TEST_F(TimerListChanges, ATimerDeletedByAnotherCallbackNeverRuns)
{
    /* Newest first: the killer runs before its victim in the same pass. */
    ch.victim = lv_timer_create(named, 10, const_cast<char *>("victim"));
    lv_timer_create(named, 10, const_cast<char *>("bystander"));
    // Created last, so it runs first. Its victim is the oldest and would have come after the
    // bystander; two timers remain.
    lv_timer_create(deletes_victim, 10, nullptr);
    lvgl_test::advance_tick(10);
    lv_timer_handler();
    EXPECT_EQ(ch.runs, (std::vector<std::string>{"killer", "bystander"}));
    EXPECT_EQ(count_timers(), 2);
}

TEST_F(TimerListChanges, ATimerCreatedInACallbackWaitsItsPeriodAndOthersRunOnce)
{
    lv_timer_create(named, 10, const_cast<char *>("older"));
    lv_timer_create(creates_timer, 10, nullptr);
    lvgl_test::advance_tick(10);
    lv_timer_handler();
    EXPECT_EQ(ch.runs, (std::vector<std::string>{"creator", "older"}));
    ASSERT_NE(ch.created, nullptr);
    lvgl_test::advance_tick(50);
    ch.runs.clear();
    lv_timer_handler();
    // Only "created" is counted, because the other two timers are due again by now and also log a
    // run.
    EXPECT_EQ(std::count(ch.runs.begin(), ch.runs.end(), "created"), 1);
}

TEST_F(TimerListChanges, ATimerMayDeleteItselfWhileRunning)
{
    lv_timer_create(deletes_itself, 10, nullptr);
    lv_timer_create(named, 10, const_cast<char *>("other"));
    lvgl_test::run_for(50, 10);
    EXPECT_EQ(ch.self_runs, 1);
    // Five steps of 10 give five runs, so the deletion beside it neither skips nor repeats the
    // other timer.
    EXPECT_EQ(std::count(ch.runs.begin(), ch.runs.end(), "other"), 5);
    EXPECT_EQ(count_timers(), 1);
}

TEST_F(TimerListChanges, TheHandlerIsNotReentered)
{
    lv_timer_create(reenters_handler, 10, nullptr);
    lvgl_test::advance_tick(10);
    lv_timer_handler();
    EXPECT_EQ(ch.runs, std::vector<std::string>{"reenter"});
}

/* Posted calls. */
std::vector<int> async_order;

void async_record(void *p)
{
    async_order.push_back(*static_cast<int *>(p));
}

int chain_left = 0;
// Logs the counter before lowering it, so a start value of 3 gives 3, 2, 1 and the last call posts
// nothing.
void async_chain(void *)
{
    async_order.push_back(chain_left);
    if (--chain_left > 0) {
        lv_async_call(async_chain, nullptr);
    }
}

class AsyncCall : public Timers
{
  protected:
    void SetUp() override
    {
        Timers::SetUp();
        async_order.clear();
    }
};

TEST_F(AsyncCall, RunsOnceOnTheNextHandlerNewestFirst)
{
    int one = 1;
    int two = 2;
    EXPECT_EQ(lv_async_call(async_record, &one), LV_RES_OK);
    EXPECT_EQ(lv_async_call(async_record, &two), LV_RES_OK);
    EXPECT_TRUE(async_order.empty()) << "nothing runs before the handler";
    lv_timer_handler();
    // The posted pointers refer to locals of the test, so the handler has to run before the test
    // returns.
    EXPECT_EQ(async_order, (std::vector<int>{2, 1}));
    lv_timer_handler();
    EXPECT_EQ(async_order.size(), 2u);
    EXPECT_EQ(count_timers(), 0);
}

TEST_F(AsyncCall, ACallPostedFromACallRunsInTheSameHandlerRun)
{
    chain_left = 3;
    ASSERT_EQ(lv_async_call(async_chain, nullptr), LV_RES_OK);
    lv_timer_handler();
    EXPECT_EQ(async_order, (std::vector<int>{3, 2, 1}));
}

TEST_F(AsyncCall, NullCallbackIsRefusedAndCancelRemovesPendingCalls)
{
    EXPECT_EQ(lv_async_call(nullptr, nullptr), LV_RES_INV);
    int one = 1;
    ASSERT_EQ(lv_async_call(async_record, &one), LV_RES_OK);
    EXPECT_EQ(lv_async_call_cancel(async_record, &one), LV_RES_OK);
    // Cancel looks for the pair of callback and data. The first cancel removed it, so the second
    // finds nothing.
    EXPECT_EQ(lv_async_call_cancel(async_record, &one), LV_RES_INV);
    lv_timer_handler();
    EXPECT_TRUE(async_order.empty());
}

} // namespace
