// The position manager given no language code: nothing changes and no work is called, as
// the language loader does for a null code. The shown work is a stand-in defined here.
#include "tav_pos_mgr.h"
#include "tav_ui_work.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

std::vector<PosParms> g_handed;

void record_parms(PosParms parms)
{
    g_handed.push_back(parms);
}

std::vector<std::int32_t> block()
{
    PosParms p{};
    tav_pos_mgr_get_pos_parms(&p);
    return {p.pos, p.pos + TAV_POS_PARMS_COUNT};
}

} // namespace

// A work is on screen: the one the positions would be handed to.
UiWorkLangFn get_current_work_update_language_cb(void)
{
    return record_parms;
}

TEST(PosMgrCode, ANullCodeChangesNothingAndCallsNoWork)
{
    g_handed.clear();
    tav_pos_mgr_update_language("fr_FR");
    ASSERT_EQ(g_handed.size(), 1u);
    const std::vector<std::int32_t> before = block();
    EXPECT_EQ(before[7], 490);

    tav_pos_mgr_update_language(nullptr);
    EXPECT_EQ(block(), before);
    EXPECT_EQ(g_handed.size(), 1u);
}
