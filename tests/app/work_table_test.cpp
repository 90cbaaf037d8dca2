// The program's work table as the recorder and the pages know it: each row's name, state ID
// and ui_mode number (the wire numbers written out in work_recorder.h), and the pages' own
// callbacks on the home and HUD rows.
#include "tav_app_works.h"
#include "tav_home.h"
#include "tav_hud.h"
#include "work_recorder.h"

#include <gtest/gtest.h>

namespace
{

TEST(WorkTable, RowsCarryTheirNamesStateIdsAndUiModes)
{
    const UiWork *table = tav_app_work_table();
    for (int i = 0; i < TAV_UI_WORK_COUNT; ++i) {
        SCOPED_TRACE(kProgramWorks[i].name);
        EXPECT_STREQ(table[i].name, kProgramWorks[i].name);
        EXPECT_EQ(table[i].state_id, kProgramWorks[i].state_id);
        EXPECT_EQ(table[i].ui_mode, kProgramWorks[i].ui_mode);
        EXPECT_EQ(table[i].created, 0);
        EXPECT_EQ(table[i].state.load(), WORK_STATE_NONE);
    }
}

TEST(WorkTable, HomeAndHudRowsCallTheirPages)
{
    const UiWork &home = tav_app_work_table()[1];
    EXPECT_EQ(home.init, tav_ui_home_init);
    EXPECT_EQ(home.show, tav_ui_home_show);
    EXPECT_EQ(home.hide, tav_ui_home_hide);
    EXPECT_EQ(home.destroy, tav_ui_home_destroy);
    EXPECT_EQ(home.key, tav_ui_home_key);
    EXPECT_EQ(home.update_language, tav_ui_home_update_language);
    const UiWork &hud = tav_app_work_table()[6];
    EXPECT_EQ(hud.init, tav_ui_hud_init);
    EXPECT_EQ(hud.show, tav_ui_hud_show);
    EXPECT_EQ(hud.hide, tav_ui_hud_hide);
    EXPECT_EQ(hud.destroy, tav_ui_hud_destroy);
    EXPECT_EQ(hud.key, tav_ui_hud_key);
    EXPECT_EQ(hud.update_language, tav_ui_hud_update_language);
}

} // namespace
