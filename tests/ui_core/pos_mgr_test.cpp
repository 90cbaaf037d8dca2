// Per-language layout positions: which elements each language writes, and the hand-over to
// the shown work.
#include "lvgl_test_support.h"
#include "tav_pos_mgr.h"
#include "tav_ui_work.h"
#include "work_recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using Block = std::array<int, TAV_POS_PARMS_COUNT>;

Block current()
{
    PosParms p{};
    PosParms *r = tav_pos_mgr_get_pos_parms(&p);
    EXPECT_EQ(r, &p);
    Block b{};
    for (int i = 0; i < TAV_POS_PARMS_COUNT; ++i) {
        b[static_cast<std::size_t>(i)] = p.pos[i];
    }
    return b;
}

Block received()
{
    const PosParms p = WorkRecorder::last_parms();
    Block b{};
    for (int i = 0; i < TAV_POS_PARMS_COUNT; ++i) {
        b[static_cast<std::size_t>(i)] = p.pos[i];
    }
    return b;
}

constexpr Block ZERO{};
constexpr Block FR{0, 0, 0, 0, 0, 0, 0, 490, 242, 300, 54, 0, 0, 0};
constexpr Block EN{20, 360, 384, 52, 0, 0, 0, 490, 242, 300, 54, 0, 0, 0};
constexpr Block EN_THEN_B{20, 360, 384, 52, 0, 0, 0, 550, 242, 180, 54, 0, 0, 0};

struct Selection {
    const char *code;
    Block after;
};

// The block lives for the whole process, so the steps run in one test, from the start.
TEST(PosMgr, LanguagesWriteTheirElements)
{
    WorkRecorder recorder;
    EXPECT_EQ(current(), ZERO);
    const std::vector<Selection> steps = {
        {"fr_FR", FR},        // elements 0 to 3 stay 0 until English was selected
        {"en_us", FR},        // codes are compared exactly
        {"xx_XX", FR},        // unknown: unchanged
        {"en_US", EN},        //
        {"de_DE", EN_THEN_B}, // English's elements 0 to 3 stay
    };
    for (const Selection &s : steps) {
        tav_pos_mgr_update_language(s.code);
        EXPECT_EQ(current(), s.after) << s.code;
    }

    // Every row, each selected after a language of the other set so that its own set shows.
    const std::vector<Selection> rows = {
        {"en_US", EN},        {"ru_RU", EN_THEN_B}, {"ja_JP", EN},        {"fr_FR", EN},
        {"sk_SK", EN_THEN_B}, {"ro_RO", EN_THEN_B}, {"lv_LV", EN_THEN_B}, {"it_IT", EN_THEN_B},
        {"de_DE", EN_THEN_B}, {"ko_KR", EN_THEN_B}, {"es_ES", EN},        {"pt_PT", EN_THEN_B},
        {"zh_CN", EN_THEN_B}, {"zh_TW", EN_THEN_B}, {"pl_PL", EN},        {"th_rTH", EN_THEN_B},
        {"cs_CZ", EN_THEN_B}, {"hu_HU", EN},        {"uk_UK", EN_THEN_B}, {"vi_VN", EN_THEN_B},
        {"id_ID", EN_THEN_B}, {"tl_PH", EN_THEN_B},
    };
    for (const Selection &s : rows) {
        tav_pos_mgr_update_language(s.after == EN ? "de_DE" : "fr_FR");
        tav_pos_mgr_update_language(s.code);
        EXPECT_EQ(current(), s.after) << s.code;
    }

    // Handed to the shown work, also when the code matched nothing.
    tav_ui_open(2);
    lv_timer_handler();
    WorkRecorder::take();
    tav_pos_mgr_update_language("fr_FR");
    tav_pos_mgr_update_language("xx_XX");
    EXPECT_EQ(WorkRecorder::take(),
              (std::vector<std::string>{"browser.update_language", "browser.update_language"}));
    EXPECT_EQ(received(), EN);

    // With no work shown nothing is called.
    tav_ui_close(2);
    lv_timer_handler();
    WorkRecorder::take();
    tav_pos_mgr_update_language("de_DE");
    EXPECT_TRUE(WorkRecorder::take().empty());
    EXPECT_EQ(current(), EN_THEN_B);
}

} // namespace
