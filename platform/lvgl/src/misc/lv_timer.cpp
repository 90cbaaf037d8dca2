// Timers. The list is kept newest first; lv_timer_handler walks it from the
// start and starts over whenever a callback created or deleted a timer, so a
// callback may change the list freely (also delete its own timer).
#include "lv_timer.h"
#include "lv_log.h"
#include "lv_new.hpp"

#include <algorithm>
#include <deque>
#include <memory>

namespace
{

// Owns the timers and runs the due ones from lv_timer_handler, which also works out the wait until
// the next is due and the share of idle time. The list holds the only owning pointers, so erasing
// an entry destroys the timer and leaves callers' raw pointers dangling. Creating and deleting set
// shared flags, through which the handler learns that a callback changed the list. Nothing here
// locks, so calls must come from one thread or be serialised by the caller.
std::deque<std::unique_ptr<lv_timer_t>> &timer_list()
{
    static std::deque<std::unique_ptr<lv_timer_t>> list;
    return list;
}

bool timers_enabled = true;
bool timer_created = false;
bool timer_deleted = false;
// Set for the whole handler run, to turn away calls made from inside a callback.
bool handler_running = false;

/* Share of time spent in the handler over the last measuring period. */
constexpr uint32_t idle_period_ms = 500;
// Percentage from the last completed period; it reads 0 until the first one ends.
uint8_t idle_last = 0;
uint32_t busy_time = 0;
uint32_t idle_period_start = 0;

// Stops at 0 instead of wrapping: with a period of 500, 200 ms elapsed leaves 300, and 700 ms
// elapsed leaves 0.
uint32_t time_remaining(const lv_timer_t *timer)
{
    const uint32_t elapsed = lv_tick_elaps(timer->last_run);
    return elapsed >= timer->period ? 0 : timer->period - elapsed;
}

// Compares addresses without reading through the argument. Null means either the last timer or one
// that is not listed.
lv_timer_t *timer_after(const lv_timer_t *timer)
{
    auto &list = timer_list();
    for (size_t i = 0; i < list.size(); i++) {
        if (list[i].get() == timer) {
            return i + 1 < list.size() ? list[i + 1].get() : nullptr;
        }
    }
    return nullptr;
}

bool is_listed(const lv_timer_t *timer)
{
    auto &list = timer_list();
    return std::any_of(list.begin(), list.end(), [timer](const auto &t) { return t.get() == timer; });
}

/* Runs the timer if it is due; true when it ran. */
bool exec_timer(lv_timer_t *timer)
{
    if (timer->paused) {
        return false;
    }
    bool ran = false;
    if (time_remaining(timer) == 0) {
        // Remembered before the decrement, so the last permitted run (1 becoming 0) still calls
        // back, while a count already at 0 does not. The value -1 is neither decremented nor
        // deleted.
        const int32_t repeats_before = timer->repeat_count;
        if (timer->repeat_count > 0) {
            timer->repeat_count--;
        }
        // Stamped before the callback, so the period counts from the start of the run and a
        // restarted pass does not find this timer due again at once, unless its period is 0 or has
        // already gone by.
        timer->last_run = lv_tick_get();
        if (timer->timer_cb != nullptr && repeats_before != 0) {
            timer->timer_cb(timer);
        }
        ran = true;
    }
    /* After a deletion the timer itself may be gone: do not touch it. */
    if (!timer_deleted && timer->repeat_count == 0) {
        lv_timer_del(timer);
    }
    return ran;
}

} // namespace

extern "C" {

void _lv_timer_core_init(void)
{
    // Destroys any timers left from earlier use; pointers to them become invalid.
    timer_list().clear();
    timers_enabled = true;
    idle_period_start = lv_tick_get();
}

uint32_t lv_timer_handler(void)
{
    /* A callback that calls the handler again gets nothing done. */
    if (handler_running) {
        return 1;
    }
    if (!timers_enabled) {
        return 1;
    }
    handler_running = true;
    const uint32_t handler_start = lv_tick_get();

    lv_timer_t *act = nullptr;
    do {
        // Cleared at the start of each pass, so only changes made during this pass can cause
        // another restart.
        timer_deleted = false;
        timer_created = false;
        act = timer_list().empty() ? nullptr : timer_list().front().get();
        while (act != nullptr) {
            // Fetched before running, because act may be destroyed by the call and could not be
            // looked up afterwards.
            lv_timer_t *next = timer_after(act);
            if (exec_timer(act) && (timer_created || timer_deleted)) {
                /* The list changed under us: start again from its head. */
                break;
            }
            if (timer_deleted && next != nullptr && !is_listed(next)) {
                break;
            }
            act = next;
        }
    } while (act != nullptr);

    // Computed after the callbacks, so timers they created or changed count too. It stays
    // LV_NO_TIMER_READY if the list is empty or all are paused.
    uint32_t time_till_next = LV_NO_TIMER_READY;
    for (const auto &t : timer_list()) {
        if (!t->paused) {
            time_till_next = std::min(time_till_next, time_remaining(t.get()));
        }
    }

    busy_time += lv_tick_elaps(handler_start);
    const uint32_t idle_period_time = lv_tick_elaps(idle_period_start);
    if (idle_period_time >= idle_period_ms) {
        // With 125 ms busy in a 500 ms period, 125 * 100 / 500 = 25, so idle is 75. The period is
        // checked only here and can run longer than 500 ms, hence the division by the measured
        // time.
        const uint32_t busy_pct = busy_time * 100 / idle_period_time;
        idle_last = static_cast<uint8_t>(busy_pct > 100 ? 0 : 100 - busy_pct);
        busy_time = 0;
        idle_period_start = lv_tick_get();
    }

    handler_running = false;
    return time_till_next;
}

uint32_t lv_timer_handler_run_in_period(uint32_t ms)
{
    // One timestamp shared by all callers, whatever ms they pass.
    static uint32_t last_tick = 0;
    if (lv_tick_elaps(last_tick) >= ms) {
        last_tick = lv_tick_get();
        return lv_timer_handler();
    }
    return 1;
}

lv_timer_t *lv_timer_create_basic(void)
{
    // Has no callback yet; add one with lv_timer_set_cb. Until then it comes due every 500 ms
    // without effect.
    return lv_timer_create(nullptr, 500, nullptr);
}

lv_timer_t *lv_timer_create(lv_timer_cb_t timer_xcb, uint32_t period, void *user_data)
{
    std::unique_ptr<lv_timer_t> timer = lv_new_record<lv_timer_t>();
    if (timer == nullptr) {
        return nullptr;
    }
    timer->period = period;
    timer->timer_cb = timer_xcb;
    timer->repeat_count = -1;
    timer->paused = 0;
    // Counting from now puts the first run one full period away; lv_timer_ready brings it forward.
    timer->last_run = lv_tick_get();
    timer->user_data = user_data;
    // Taken before the move below, which leaves the unique_ptr empty.
    lv_timer_t *raw = timer.get();
    if (!lv_grow([&] { timer_list().push_front(std::move(timer)); })) {
        return nullptr;
    }
    timer_created = true;
    // cppcheck-suppress returnDanglingLifetime ; the list it was moved into owns it now
    return raw;
}

// Searches by address, so a pointer that is not listed only logs a warning. The flag is set only
// on a real removal.
void lv_timer_del(lv_timer_t *timer)
{
    auto &list = timer_list();
    auto it = std::find_if(list.begin(), list.end(), [timer](const auto &t) { return t.get() == timer; });
    if (it == list.end()) {
        LV_LOG_WARN("deleting a timer that does not exist");
        return;
    }
    list.erase(it);
    timer_deleted = true;
}

// A paused timer is skipped before its repeat count is looked at, so it is not removed even at 0.
void lv_timer_pause(lv_timer_t *timer)
{
    timer->paused = 1;
}

// last_run is kept, so a timer paused for longer than its period is due at once; call
// lv_timer_reset for a full wait.
void lv_timer_resume(lv_timer_t *timer)
{
    timer->paused = 0;
}

void lv_timer_set_cb(lv_timer_t *timer, lv_timer_cb_t timer_cb)
{
    timer->timer_cb = timer_cb;
}

// Applies to the period already under way: 400 ms in, a change from 500 to 300 makes the timer
// due.
void lv_timer_set_period(lv_timer_t *timer, uint32_t period)
{
    timer->period = period;
}

void lv_timer_ready(lv_timer_t *timer)
{
    // At tick 1000 with period 300 this stores 699, so 301 ms count as elapsed and nothing
    // remains.
    timer->last_run = lv_tick_get() - timer->period - 1;
}

// With 3 the timer calls back three times and is then deleted, so the caller's pointer dies with
// it. With 0 the handler removes it without a call, and -1 means no limit.
void lv_timer_set_repeat_count(lv_timer_t *timer, int32_t repeat_count)
{
    timer->repeat_count = repeat_count;
}

void lv_timer_reset(lv_timer_t *timer)
{
    timer->last_run = lv_tick_get();
}

// While disabled the handler returns 1 without running anything; the timers' clocks go on, so
// overdue ones run once enabled again.
void lv_timer_enable(bool en)
{
    timers_enabled = en;
}

uint8_t lv_timer_get_idle(void)
{
    return idle_last;
}

// Start with null and pass each result back in to walk the list; null marks the end.
lv_timer_t *lv_timer_get_next(lv_timer_t *timer)
{
    if (timer == nullptr) {
        return timer_list().empty() ? nullptr : timer_list().front().get();
    }
    return timer_after(timer);
}

} // extern "C"
