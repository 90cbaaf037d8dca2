// Per-language layout positions: the current block of positions and its change with the
// language. Handing the block to the work on screen is the work manager's
// (tav_pos_mgr_update_language in tav_ui_work.h).
#ifndef TAV_POS_MGR_H
#define TAV_POS_MGR_H

#include <cstdint>

constexpr int TAV_POS_PARMS_COUNT = 14;

// Layout positions of the current language; always handed to works by value.
struct PosParms {
    std::int32_t pos[TAV_POS_PARMS_COUNT];
};

// Selects the positions of a language code (exact match). 0 when the code has a row; -1 for
// an unknown or null code, which changes nothing.
int tav_pos_mgr_set_language(const char *code);
// Copies the current block to *out and returns out.
PosParms *tav_pos_mgr_get_pos_parms(PosParms *out);

#endif
