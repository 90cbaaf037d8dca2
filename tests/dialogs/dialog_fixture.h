// Shared fixture of the dialog tests: an in-memory display (the widgets live on its top layer),
// the fake tick, and a queue emptied before and after each test.
#ifndef TESTS_DIALOG_FIXTURE_H
#define TESTS_DIALOG_FIXTURE_H

#include "tav_dialog.h"
#include "tav_dialog_mgr.h"

#include "lvgl_test_support.h"
#include "stdout_capture.h"

#include <gtest/gtest.h>

#include <memory>

class DialogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        display_ = std::make_unique<lvgl_test::MemDisplay>();
        clear_queue();
    }
    void TearDown() override
    {
        tav_mgr_dialog_stop();
        clear_queue();
        EXPECT_EQ(top_children(), 0u) << "a widget outlived its dialogs";
        display_.reset();
    }

    static void clear_queue()
    {
        for (int type = 0; type < TAV_DLG_TYPE_COUNT; type++) {
            tav_mgr_dialog_delete(type);
        }
    }
    // A request with the usual defaults: no delay, no time-out, no callbacks.
    static void request(int level, int type, int style = 4, const char *text = nullptr, int delay = 0,
                        int duration = 0, DlgTimeoutFn on_timeout = nullptr, DlgKeyFn on_key = nullptr,
                        int data = 0, std::uint8_t bg_opa = 255)
    {
        tav_mgr_dialog_node_create(level, type, style, text, 0, bg_opa, 0, delay, duration, data, on_timeout,
                                   on_key);
    }
    static uint32_t top_children()
    {
        return lv_obj_get_child_cnt(lv_disp_get_layer_top(lv_disp_get_default()));
    }
    static bool visible(const lv_obj_t *obj)
    {
        return obj != nullptr && !lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN);
    }

    std::unique_ptr<lvgl_test::MemDisplay> display_;
};

#endif
