// Work from another thread reaches the library only under the library lock (velox_lvgl_lock.h).
//
// A post with velox_lvgl_async_call, or direct calls between velox_lvgl_lock and velox_lvgl_unlock,
// while the main loop runs velox_lvgl_timer_handler. Run under ThreadSanitizer: ctest -L threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "lvgl_test_support.h"
#include "velox_lvgl_lock.h"

namespace
{

struct LoopState {
    std::thread::id loop_thread;
    int received = 0;     /* written on the loop thread only */
    int wrong_thread = 0; /* calls that ran elsewhere */
    std::atomic<bool> stop{false};
};

LoopState *loop = nullptr;

void count_on_loop(void *)
{
    if (std::this_thread::get_id() != loop->loop_thread) {
        loop->wrong_thread++;
    }
    loop->received++;
}

/* The main loop of the program in small: the handler under the lock, then a short sleep. */
void run_loop(LoopState *state, int *received_copy)
{
    state->loop_thread = std::this_thread::get_id();
    while (!state->stop.load()) {
        lvgl_test::advance_tick(1);
        velox_lvgl_timer_handler();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    velox_lvgl_timer_handler();
    *received_copy = state->received;
}

TEST(Threads, PostsFromAnotherThreadAllRunOnTheMainLoop)
{
    LoopState state;
    loop = &state;
    lvgl_test::MemDisplay display;
    int received = 0;

    std::thread main_loop(run_loop, &state, &received);
    constexpr int posts = 200;
    std::thread poster([] {
        for (int i = 0; i < posts; i++) {
            ASSERT_EQ(velox_lvgl_async_call(count_on_loop, nullptr), LV_RES_OK);
            if (i % 16 == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        }
    });
    poster.join();
    /* Give the loop time to run what is pending, then stop it. */
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    state.stop.store(true);
    main_loop.join();

    EXPECT_EQ(received, posts);
    EXPECT_EQ(state.wrong_thread, 0);
    loop = nullptr;
}

TEST(Threads, ObjectsChangedUnderTheLockWhileTheLoopRefreshes)
{
    LoopState state;
    loop = &state;
    lvgl_test::MemDisplay display;
    int received = 0;
    lv_obj_t *label = lv_label_create(lv_scr_act());

    std::thread main_loop(run_loop, &state, &received);
    std::thread key_path([label] {
        for (int i = 0; i < 100; i++) {
            velox_lvgl_lock();
            lv_label_set_text_fmt(label, "key %d", i);
            lv_obj_t *box = lv_obj_create(lv_scr_act());
            lv_obj_set_size(box, 20, 20);
            lv_obj_del(box);
            velox_lvgl_unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    key_path.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    state.stop.store(true);
    main_loop.join();

    EXPECT_STREQ(lv_label_get_text(label), "key 99");
    EXPECT_EQ(lv_obj_get_child_cnt(lv_scr_act()), 1u);
    lv_obj_del(label);
    loop = nullptr;
}

TEST(Threads, TheLockIsRecursiveForCodeAlreadyUnderIt)
{
    velox_lvgl_lock();
    velox_lvgl_lock();
    EXPECT_EQ(velox_lvgl_async_call(count_on_loop, nullptr), LV_RES_OK);
    velox_lvgl_unlock();
    velox_lvgl_unlock();
    EXPECT_EQ(lv_async_call_cancel(count_on_loop, nullptr), LV_RES_OK);
}

} // namespace
