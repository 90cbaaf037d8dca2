// Text commands to the recorder. Each is "<word> <parameter>" with its zero byte,
// carried as the class-3 text-command message without acknowledgement.
#include "tav_carimpl_cmd.h"

#include "tav_ui_msg_to_velox.h"

#include <cstdio>
#include <cstring>

int tav_carimpl_Send2Fifo(const char *text, int len)
{
    printf(">>ui_fifo_msg:%s\n", text);
    return tav_ui_msg_to_velox_sendmsg(VELOX_CMD_TEXT_ID, 0, 0, text, len, 0);
}

int tav_carimpl_send_fifo_cmd(const char *cmd, const char *param)
{
    // Two blanks before szCmdParam: the system's own text, relied on by log readers: keep it.
    printf("cmd:%s  szCmdParam:%s \r\n", cmd, param);
    char buf[TAV_CMD_BUF_SIZE] = {};
    const int n = snprintf(buf, sizeof buf, "%s %s", cmd, param);
    // A command that does not fit is refused whole rather than sent cut short.
    if (n < 0 || n >= TAV_CMD_BUF_SIZE) {
        printf("cmd too long: %d bytes\n", n);
        return -1;
    }
    return tav_carimpl_Send2Fifo(buf, static_cast<int>(strlen(buf)) + 1);
}

int tav_carimpl_SendUiInfo(int ui_mode)
{
    char num[TAV_CMD_NUM_BUF_SIZE] = {};
    // NOLINTNEXTLINE(cert-err33-c) the buffer is sized for any int
    snprintf(num, sizeof num, "%d", ui_mode);
    return tav_carimpl_send_fifo_cmd(VELOX_CMD_UI_MODE, num);
}

int tav_carimpl_SetColorKeyEn(int enable)
{
    return tav_carimpl_send_fifo_cmd(VELOX_CMD_COLOR_KEY_EN, enable != 0 ? "1" : "0");
}

int tav_carimpl_SetAlphaEn(int a, int b)
{
    char nums[TAV_CMD_TWO_NUM_BUF_SIZE] = {};
    // NOLINTNEXTLINE(cert-err33-c) the buffer is sized for any two ints
    snprintf(nums, sizeof nums, "%d %d", a, b);
    return tav_carimpl_send_fifo_cmd(VELOX_CMD_ALPHA_EN, nums);
}
