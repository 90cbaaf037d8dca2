// The works that have no page yet: their callbacks do nothing, so opening, hiding and
// closing them only moves their row through its states.
#include "ui_work_rows.h"

TAV_UI_EMPTY_WORK(user_guide)
TAV_UI_EMPTY_WORK(browser)
TAV_UI_EMPTY_WORK(playback)
TAV_UI_EMPTY_WORK(menu)
TAV_UI_EMPTY_WORK(factory)
