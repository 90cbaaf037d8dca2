// Text commands: their bytes and paramLen on the queue and their printed lines.
#include "le_codec.h"
#include "private_queue.h"
#include "stdout_capture.h"
#include "tav_carimpl_cmd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using TextCommands = PrivateQueue;

// Follows each command along both of its outputs: the call prints its lines while stdout is
// captured, then the message is taken off the queue and its fields are compared. Taking it in
// every round leaves the queue empty for the next case.
TEST_F(TextCommands, EachCommandTravelsAsOneTerminatedLine)
{
    struct Case {
        const char *name;
        std::function<int()> send;
        std::string text;
        std::string printed;
    };
    // The colour key case sends 5 and expects 1, so a non-zero switch is reduced to 1 before it is
    // formatted. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an
    // int.
    const Case cases[] = {
        {"ui_mode -1", [] { return tav_carimpl_SendUiInfo(-1); }, "ui_mode -1",
         "cmd:ui_mode  szCmdParam:-1 \r\n>>ui_fifo_msg:ui_mode -1\ntype:3,id=3010001\n"},
        {"ui_mode 8", [] { return tav_carimpl_SendUiInfo(8); }, "ui_mode 8",
         "cmd:ui_mode  szCmdParam:8 \r\n>>ui_fifo_msg:ui_mode 8\ntype:3,id=3010001\n"},
        {"colour key 5", [] { return tav_carimpl_SetColorKeyEn(5); }, "SetColorKeyEn 1",
         "cmd:SetColorKeyEn  szCmdParam:1 \r\n>>ui_fifo_msg:SetColorKeyEn 1\ntype:3,id=3010001\n"},
        {"colour key 0", [] { return tav_carimpl_SetColorKeyEn(0); }, "SetColorKeyEn 0",
         "cmd:SetColorKeyEn  szCmdParam:0 \r\n>>ui_fifo_msg:SetColorKeyEn 0\ntype:3,id=3010001\n"},
        {"alpha 0 187", [] { return tav_carimpl_SetAlphaEn(0, 187); }, "SetAlphaEn 0 187",
         "cmd:SetAlphaEn  szCmdParam:0 187 \r\n>>ui_fifo_msg:SetAlphaEn 0 187\ntype:3,id=3010001\n"},
        {"alpha extremes", [] { return tav_carimpl_SetAlphaEn(-2147483647 - 1, 2147483647); },
         "SetAlphaEn -2147483648 2147483647",
         "cmd:SetAlphaEn  szCmdParam:-2147483648 2147483647 \r\n>>ui_fifo_msg:SetAlphaEn -2147483648 "
         "2147483647\ntype:3,id=3010001\n"},
    };
    for (const auto &c : cases) {
        StdoutCapture out;
        EXPECT_EQ(c.send(), 0) << c.name;
        EXPECT_EQ(out.take(), c.printed) << c.name;

        ReceivedQueueMsg msg;
        ASSERT_TRUE(take(msg)) << c.name;
        EXPECT_EQ(msg.mtype, 3) << c.name;
        const std::uint8_t *b = msg.body.data();
        // The same number appears in the printed line in hexadecimal, as id=3010001.
        EXPECT_EQ(le_get_u32(b + TAV_QMSG_OFF_MSGID), 0x03010001u);
        EXPECT_EQ(le_get_u32(b + TAV_QMSG_OFF_WAIT_ACK), 0u);
        EXPECT_EQ(le_get_u32(b + TAV_QMSG_OFF_PARAM_LEN), c.text.size() + 1) << c.name;
        // The length is passed explicitly so that the string also takes in the terminating zero;
        // built from the pointer alone it would stop before it.
        std::string sent(reinterpret_cast<const char *>(b + TAV_QMSG_OFF_PARAM), c.text.size() + 1);
        EXPECT_EQ(sent, c.text + std::string(1, '\0')) << c.name;
    }
}

TEST_F(TextCommands, ParamLenOfUiModeMinusOneIsEleven)
{
    tav_carimpl_SendUiInfo(-1);
    ReceivedQueueMsg msg;
    ASSERT_TRUE(take(msg));
    // "ui_mode -1" has 10 characters, and the terminator is counted as well.
    EXPECT_EQ(le_get_u32(msg.body.data() + TAV_QMSG_OFF_PARAM_LEN), 11u);
}

TEST_F(TextCommands, CommandTooLongForTheBlockIsRefusedWhole)
{
    const std::string word(250, 'w');
    StdoutCapture out;
    // 250 letters, a space and 6 digits make the 257 bytes of the message, before the terminator.
    EXPECT_EQ(tav_carimpl_send_fifo_cmd(word.c_str(), "123456"), -1);
    EXPECT_EQ(out.take(), "cmd:" + word + "  szCmdParam:123456 \r\ncmd too long: 257 bytes\n");
    ReceivedQueueMsg msg;
    // Nothing was queued: a command that does not fit is dropped, not cut short.
    EXPECT_FALSE(take(msg));

    // 254 visible bytes and the terminator fill the block exactly and are sent.
    EXPECT_EQ(tav_carimpl_send_fifo_cmd(word.c_str(), "1234"), 0);
    ASSERT_TRUE(take(msg));
    // The text is 250 + 1 + 4 = 255 characters, and its terminator brings the length to 256.
    EXPECT_EQ(le_get_u32(msg.body.data() + TAV_QMSG_OFF_PARAM_LEN), 256u);
}

} // namespace
