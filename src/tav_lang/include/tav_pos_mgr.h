// Per-language layout positions: the current block of positions and its change with the
// language, handed to the work on screen.
#ifndef TAV_POS_MGR_H
#define TAV_POS_MGR_H

#include <cstdint>

constexpr int TAV_POS_PARMS_COUNT = 14;

// Layout positions of the current language; always handed to works by value.
struct PosParms {
    std::int32_t pos[TAV_POS_PARMS_COUNT];
};

// Selects the positions of a language code (exact match; an unknown code changes nothing)
// and hands a copy to the shown work's update_language callback, if there is one. A null
// code does nothing.
void tav_pos_mgr_update_language(const char *code);
// Copies the current block to *out and returns out.
PosParms *tav_pos_mgr_get_pos_parms(PosParms *out);

#endif
