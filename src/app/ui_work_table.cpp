// The work table: the program's seven works with their state IDs, the numbers the recorder
// is told when each is opened, and their callbacks.
#include "tav_app_works.h"
#include "tav_home.h"
#include "tav_hud.h"
#include "ui_work_rows.h"
#include "velox_protocol.h"

#define TAV_UI_WORK_ROW(ui_mode, state_id, name)                                                             \
    {                                                                                                        \
        0, WORK_STATE_NONE, ui_mode, state_id, #name, tav_ui_##name##_init, tav_ui_##name##_show,            \
            tav_ui_##name##_hide, tav_ui_##name##_destroy, tav_ui_##name##_key,                              \
            tav_ui_##name##_update_language                                                                  \
    }

namespace
{

// The factory row sends 6 and the HUD row 8: no row sends 7.
UiWork s_works[TAV_UI_WORK_COUNT] = {
    TAV_UI_WORK_ROW(VELOX_UI_MODE_USER_GUIDE, 0, user_guide),
    TAV_UI_WORK_ROW(VELOX_UI_MODE_HOME, WORK_ID_HOME, home),
    TAV_UI_WORK_ROW(VELOX_UI_MODE_BROWSER, 2, browser),
    TAV_UI_WORK_ROW(VELOX_UI_MODE_PLAYBACK, 3, playback),
    TAV_UI_WORK_ROW(VELOX_UI_MODE_MENU, 4, menu),
    TAV_UI_WORK_ROW(VELOX_UI_MODE_FACTORY, 5, factory),
    TAV_UI_WORK_ROW(VELOX_UI_MODE_HUD, WORK_ID_HUD, hud),
};

} // namespace

UiWork *tav_app_work_table(void)
{
    return s_works;
}
