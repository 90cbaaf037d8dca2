// The position manager given no language code: nothing changes and no work is called, as
// the language loader does for a null code.
#include "tav_pos_mgr.h"
#include "tav_ui_work.h"
#include "work_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::int32_t> block()
{
    PosParms p{};
    tav_pos_mgr_get_pos_parms(&p);
    return {p.pos, p.pos + TAV_POS_PARMS_COUNT};
}

} // namespace

TEST(PosMgrCode, ANullCodeChangesNothingAndCallsNoWork)
{
    WorkRecorder works;
    // The home work is on screen: the one the positions would be handed to.
    tav_ui_work_table()[1].state.store(WORK_STATE_SHOWN);

    tav_pos_mgr_update_language("fr_FR");
    ASSERT_EQ(WorkRecorder::take(), std::vector<std::string>{"home.update_language"});
    const std::vector<std::int32_t> before = block();
    EXPECT_EQ(before[7], 490);

    tav_pos_mgr_update_language(nullptr);
    EXPECT_EQ(block(), before);
    EXPECT_TRUE(WorkRecorder::take().empty());
}
