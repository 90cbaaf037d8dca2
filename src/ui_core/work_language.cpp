// The language's layout positions handed to the work on screen.
#include "tav_pos_mgr.h"
#include "tav_ui_work.h"

void tav_pos_mgr_update_language(const char *code)
{
    // No code, no language: nothing changes and nothing is handed on, as for the language files.
    if (code == nullptr) {
        return;
    }
    tav_pos_mgr_set_language(code);
    // The shown work gets the block whether or not the code matched a row.
    UiWorkLangFn update = get_current_work_update_language_cb();
    if (update != nullptr) {
        PosParms parms{};
        update(*tav_pos_mgr_get_pos_parms(&parms));
    }
}
