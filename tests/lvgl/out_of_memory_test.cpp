// The C calls of the graphics library when memory runs out: each answers as LVGL does (NULL, LV_RES_INV or
// nothing changed) with a log line, and no exception leaves the library. Its own binary: it replaces the
// global operator new with one that can be told to fail.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <new>

#include "lvgl_test_support.h"

namespace
{

/* Allocations still granted before every later one fails; negative: none fails. */
std::atomic<long> g_allocs_left{-1};

void *allocate(std::size_t n)
{
    long left = g_allocs_left.load();
    while (left >= 0) {
        if (left == 0) {
            throw std::bad_alloc();
        }
        if (g_allocs_left.compare_exchange_weak(left, left - 1)) {
            break;
        }
    }
    if (void *p = std::malloc(n != 0 ? n : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

/* Every form of new and delete the library uses is replaced, so that all of them go to malloc and
 * free (also under AddressSanitizer, which would otherwise keep its own nothrow new). */
void *operator new(std::size_t n)
{
    return allocate(n);
}
void *operator new[](std::size_t n)
{
    return allocate(n);
}
void *operator new(std::size_t n, const std::nothrow_t &) noexcept
{
    try {
        return allocate(n);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept
{
    try {
        return allocate(n);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

void count_event(lv_event_t *e)
{
    ++*static_cast<int *>(lv_event_get_user_data(e));
}
void no_timer(lv_timer_t *) {}
void no_call(void *) {}
void no_layout(lv_obj_t *, void *) {}

/* Set by the log callback below, which allocates nothing, so that it can log while allocations fail. */
std::atomic<bool> g_logged_shortage{false};
void note_shortage(const char *line)
{
    if (std::strstr(line, "out of memory") != nullptr) {
        g_logged_shortage = true;
    }
}

/* One C call made while allocations fail after a count. `call` makes it and answers whether it
 * succeeded. `after` runs with memory back: after a failure it checks that the library is as it was
 * before the call, after a success it undoes the call for the next try. */
struct Case {
    const char *name;
    std::function<bool()> call;
    std::function<void(bool ok)> after;
};

class OutOfMemory : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        parent_ = lv_obj_create(display_.screen());
        other_ = lv_obj_create(display_.screen());
        child_ = lv_obj_create(parent_);
        lv_style_init(&style_);
        lv_style_set_bg_opa(&style_, LV_OPA_50);
        lv_log_register_print_cb(note_shortage);
    }
    void TearDown() override
    {
        g_allocs_left = -1;
        lvgl_test::capture_log_lines();
        lv_obj_del(parent_);
        lv_obj_del(other_);
        lv_style_reset(&style_);
    }

    /* The call with only `granted` allocations left; memory comes back also when an exception
     * leaves the call, so that the test can report it. */
    static bool call_short_of_memory(const Case &c, long granted)
    {
        struct Restore {
            ~Restore()
            {
                g_allocs_left = -1;
            }
        } restore;
        g_allocs_left = granted;
        return c.call();
    }

    /* Makes the call with 0, 1, 2, ... allocations granted until it succeeds with no shortage
     * logged, so that every allocation of the call fails once. A failure must be the call's failure
     * answer with a log line and leave the library unchanged, and no exception may leave the call.
     * A call that succeeds while logging a shortage (an object made without a style of its theme)
     * is undone and tried with more. */
    void fail_at_every_allocation(const Case &c)
    {
        SCOPED_TRACE(c.name);
        for (long granted = 0; granted < 100; ++granted) {
            g_logged_shortage = false;
            bool ok = false;
            try {
                ok = call_short_of_memory(c, granted);
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what() << " left the call, " << granted << " allocations granted";
                return;
            }
            const bool short_of_memory = g_logged_shortage;
            EXPECT_TRUE(ok || short_of_memory) << "a failure without a log line, " << granted << " granted";
            c.after(ok);
            if (ok && !short_of_memory) {
                EXPECT_GT(granted, 0) << "the call allocates nothing, so this case shows nothing";
                return;
            }
        }
        ADD_FAILURE() << "still failing with 100 allocations granted";
    }

    lvgl_test::MemDisplay display_;
    lv_obj_t *parent_ = nullptr;
    lv_obj_t *other_ = nullptr;
    lv_obj_t *child_ = nullptr;
    lv_style_t style_{};
    int events_ = 0;
};

TEST_F(OutOfMemory, CallsAnswerAsLvglDoesAndChangeNothing)
{
    lv_obj_t *made = nullptr;
    lv_timer_t *timer = nullptr;
    lv_img_decoder_t *decoder = nullptr;
    const Case cases[] = {
        {"lv_obj_create", [&] { return (made = lv_obj_create(parent_)) != nullptr; },
         [&](bool ok) {
             if (ok) {
                 lv_obj_del(made);
             }
             EXPECT_EQ(lv_obj_get_child_cnt(parent_), 1u);
         }},
        {"lv_obj_set_parent",
         [&] {
             lv_obj_set_parent(child_, other_);
             return lv_obj_get_parent(child_) == other_;
         },
         [&](bool ok) {
             if (ok) {
                 lv_obj_set_parent(child_, parent_);
             }
             EXPECT_EQ(lv_obj_get_parent(child_), parent_);
             EXPECT_EQ(lv_obj_get_child_cnt(parent_), 1u);
             EXPECT_EQ(lv_obj_get_child_cnt(other_), 0u);
         }},
        {"lv_obj_add_event_cb",
         [&] { return lv_obj_add_event_cb(child_, count_event, LV_EVENT_ALL, &events_) != nullptr; },
         [&](bool ok) {
             events_ = 0;
             lv_event_send(child_, LV_EVENT_VALUE_CHANGED, nullptr);
             EXPECT_EQ(events_, ok ? 1 : 0);
             lv_obj_remove_event_cb(child_, count_event);
         }},
        {"lv_obj_add_style",
         [&] {
             lv_obj_add_style(child_, &style_, LV_PART_MAIN);
             return lv_obj_get_style_bg_opa(child_, LV_PART_MAIN) == LV_OPA_50;
         },
         [&](bool) { lv_obj_remove_style(child_, &style_, LV_PART_MAIN); }},
        {"lv_obj_set_style_bg_opa (local style)",
         [&] {
             lv_obj_set_style_bg_opa(other_, LV_OPA_20, LV_PART_MAIN);
             return lv_obj_get_style_bg_opa(other_, LV_PART_MAIN) == LV_OPA_20;
         },
         [](bool) {}},
        {"lv_timer_create", [&] { return (timer = lv_timer_create(no_timer, 10, nullptr)) != nullptr; },
         [&](bool ok) {
             if (ok) {
                 lv_timer_del(timer);
             }
         }},
        {"lv_async_call", [&] { return lv_async_call(no_call, nullptr) == LV_RES_OK; },
         [&](bool ok) { EXPECT_EQ(lv_async_call_cancel(no_call, nullptr), ok ? LV_RES_OK : LV_RES_INV); }},
        {"lv_img_decoder_create", [&] { return (decoder = lv_img_decoder_create()) != nullptr; },
         [&](bool ok) {
             if (ok) {
                 lv_img_decoder_delete(decoder);
             }
         }},
        {"lv_layout_register", [&] { return lv_layout_register(no_layout, nullptr) != 0; }, [](bool) {}},
    };
    for (const Case &c : cases) {
        fail_at_every_allocation(c);
    }
}

TEST_F(OutOfMemory, DriveOrInputDeviceIsNotRegistered)
{
    static lv_fs_drv_t drive;
    lv_fs_drv_init(&drive);
    drive.letter = 'Q';
    static lv_indev_drv_t keys;
    lv_indev_drv_init(&keys);
    keys.type = LV_INDEV_TYPE_KEYPAD;
    keys.read_cb = [](lv_indev_drv_t *, lv_indev_data_t *data) { data->state = LV_INDEV_STATE_RELEASED; };
    lv_indev_t *indev = nullptr;
    const Case cases[] = {
        {"lv_fs_drv_register",
         [&] {
             lv_fs_drv_register(&drive);
             return lv_fs_get_drv('Q') == &drive;
         },
         [&](bool ok) {
             if (!ok) {
                 EXPECT_EQ(lv_fs_get_drv('Q'), nullptr);
             }
         }},
        {"lv_indev_drv_register", [&] { return (indev = lv_indev_drv_register(&keys)) != nullptr; },
         [&](bool ok) {
             if (ok) {
                 lv_indev_delete(indev);
             }
             EXPECT_EQ(lv_indev_get_next(nullptr), nullptr);
         }},
    };
    ASSERT_EQ(lv_indev_get_next(nullptr), nullptr);
    for (const Case &c : cases) {
        fail_at_every_allocation(c);
    }
}

} // namespace
