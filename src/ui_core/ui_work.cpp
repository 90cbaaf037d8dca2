// Work manager: opening and closing works on the main loop whichever thread asks, going
// home, and the look-ups of the shown work.
#include "tav_carimpl_cmd.h"
#include "tav_pos_mgr.h"
#include "tav_ui_work.h"
#include "velox_lvgl_lock.h"

#include <cstdio>
#include <span>

int lvgl_CurrentStateId = WORK_ID_NONE;
std::atomic<int> lvgl_open_stateID{WORK_ID_NONE};
std::atomic<int> lvgl_close_stateID{WORK_ID_NONE};

namespace
{

// The program's table, given once at start before any thread asks for a work.
UiWork *s_table = nullptr;

// The rows of the table; none before the program has given it.
std::span<UiWork> rows()
{
    if (s_table == nullptr) {
        return {};
    }
    return {s_table, static_cast<std::size_t>(TAV_UI_WORK_COUNT)};
}

// The shown work: the first row in table order whose state is shown; null when none is.
UiWork *shown_work()
{
    for (UiWork &row : rows()) {
        if (row.state.load() == WORK_STATE_SHOWN) {
            return &row;
        }
    }
    return nullptr;
}

UiWork *work_by_id(int state_id)
{
    for (UiWork &row : rows()) {
        if (row.state_id == state_id) {
            return &row;
        }
    }
    return nullptr;
}

void hand_positions(UiWork *work)
{
    PosParms parms{};
    tav_pos_mgr_get_pos_parms(&parms);
    work->update_language(parms);
}

} // namespace

void tav_ui_work_set_table(UiWork *table)
{
    s_table = table;
}

UiWork *tav_ui_work_table(void)
{
    return s_table;
}

int tav_ui_open(int state_id)
{
    // The callback reads the word when it runs, so a later request overrides an earlier
    // one that has not run yet.
    lvgl_open_stateID.store(state_id);
    return velox_lvgl_async_call(tav_ui_open_cb, &lvgl_open_stateID);
}

int tav_ui_close(int state_id)
{
    lvgl_close_stateID.store(state_id);
    return velox_lvgl_async_call(tav_ui_close_cb, &lvgl_close_stateID);
}

void tav_ui_open_cb(void *user_data)
{
    const int requested = static_cast<std::atomic<int> *>(user_data)->load();
    printf("[tav_ui_open_cb] open_stateID=%d\n", requested);

    for (UiWork &row : rows()) {
        if (row.created == 1 && row.state.load() == WORK_STATE_SHOWN) {
            row.state.store(WORK_STATE_HIDDEN);
            row.hide();
        }
    }

    UiWork *work = work_by_id(requested);
    if (work == nullptr) {
        return;
    }
    // Coming back home from the HUD is the recorder's own doing: it is not told again.
    if (requested != WORK_ID_HOME || lvgl_CurrentStateId != WORK_ID_HUD) {
        tav_carimpl_SendUiInfo(work->ui_mode);
    }
    lvgl_CurrentStateId = requested;
    work->state.store(WORK_STATE_SHOWN);
    if (work->created == 0) {
        work->created = 1;
        work->init();
    }
    work->show();
    hand_positions(work);
}

void tav_ui_close_cb(void *user_data)
{
    const int requested = static_cast<std::atomic<int> *>(user_data)->load();
    printf("[tav_ui_close_cb] close_stateID=%d\n", requested);

    for (UiWork &row : rows()) {
        if (row.state_id == requested && row.created == 1) {
            row.created = 0;
            row.state.store(WORK_STATE_NONE);
            row.hide();
            row.destroy();
            return;
        }
    }
}

void tav_ui_destroy_all(void)
{
    for (UiWork &row : rows()) {
        if (row.created == 1) {
            row.state.store(WORK_STATE_NONE);
            row.hide();
            row.destroy();
            row.created = 0;
        }
    }
}

void tav_ui_go_home(void)
{
    tav_ui_destroy_all();
    UiWork *home = work_by_id(WORK_ID_HOME);
    if (home == nullptr) {
        return;
    }
    tav_carimpl_SendUiInfo(home->ui_mode);
    home->state.store(WORK_STATE_SHOWN);
    home->created = 1;
    home->init();
    home->show();
    hand_positions(home);
}

int tav_ui_get_current_work_id(void)
{
    const UiWork *work = shown_work();
    return work != nullptr ? work->state_id : WORK_ID_NONE;
}

UiWorkKeyFn tav_ui_get_current_work_key_cb(void)
{
    const UiWork *work = shown_work();
    return work != nullptr ? work->key : nullptr;
}

UiWorkLangFn get_current_work_update_language_cb(void)
{
    const UiWork *work = shown_work();
    return work != nullptr ? work->update_language : nullptr;
}
