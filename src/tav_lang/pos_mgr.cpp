// Per-language layout positions: the current block, filled from the row of the selected
// language.
#include "tav_pos_mgr.h"

#include <cstring>

namespace
{

constexpr int LANG_CODE_LEN = 128;

// The positions of the current language; all zero until a language is selected.
PosParms s_pos_parms{};

// The two sets of elements 7 to 10: one for languages whose texts fit the shorter layout,
// one for the rest.
void init_pos_layout_a(PosParms *p)
{
    p->pos[7] = 490;
    p->pos[8] = 242;
    p->pos[9] = 300;
    p->pos[10] = 54;
}

void init_pos_layout_b(PosParms *p)
{
    p->pos[7] = 550;
    p->pos[8] = 242;
    p->pos[9] = 180;
    p->pos[10] = 54;
}

// Only English writes elements 0 to 3; the other languages keep what English left there.
void init_pos_English(PosParms *p)
{
    p->pos[0] = 20;
    p->pos[1] = 360;
    p->pos[2] = 384;
    p->pos[3] = 52;
    init_pos_layout_a(p);
}

struct LangPosRow {
    char code[LANG_CODE_LEN];
    void (*init)(PosParms *p);
};

// Codes as the language files name them (th_rTH and uk_UK included), compared in this order.
const LangPosRow s_lang_pos_table[] = {
    {"en_US", init_pos_English},   {"ru_RU", init_pos_layout_b}, {"ja_JP", init_pos_layout_a},
    {"fr_FR", init_pos_layout_a},  {"sk_SK", init_pos_layout_b}, {"ro_RO", init_pos_layout_b},
    {"lv_LV", init_pos_layout_b},  {"it_IT", init_pos_layout_b}, {"de_DE", init_pos_layout_b},
    {"ko_KR", init_pos_layout_b},  {"es_ES", init_pos_layout_a}, {"pt_PT", init_pos_layout_b},
    {"zh_CN", init_pos_layout_b},  {"zh_TW", init_pos_layout_b}, {"pl_PL", init_pos_layout_a},
    {"th_rTH", init_pos_layout_b}, {"cs_CZ", init_pos_layout_b}, {"hu_HU", init_pos_layout_a},
    {"uk_UK", init_pos_layout_b},  {"vi_VN", init_pos_layout_b}, {"id_ID", init_pos_layout_b},
    {"tl_PH", init_pos_layout_b},
};

} // namespace

int tav_pos_mgr_set_language(const char *code)
{
    if (code == nullptr) {
        return -1;
    }
    for (const LangPosRow &row : s_lang_pos_table) {
        if (std::strcmp(row.code, code) == 0) {
            row.init(&s_pos_parms);
            return 0;
        }
    }
    return -1;
}

PosParms *tav_pos_mgr_get_pos_parms(PosParms *out)
{
    *out = s_pos_parms;
    return out;
}
