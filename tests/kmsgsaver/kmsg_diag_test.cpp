// The form of the coloured diagnostic lines.
#include "kmsg_diag.h"

#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace
{

// One row of the level table. The test body fixes the clock text, function name, line number and
// message, so rows differ only in level and running time.
struct DiagCase {
    int level;
    // Running time in tenths of a second, zero-padded to six digits before the point: 12345 prints
    // as 001234.5, 7 as 000000.7.
    int tenths;
    const char *expected;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// DiagCase.
void PrintTo(const DiagCase &c, std::ostream *os)
{
    *os << "level " << c.level << " at " << c.tenths;
}

class KmsgDiagForm : public ::testing::TestWithParam<DiagCase>
{
};

TEST_P(KmsgDiagForm, ColourTimeTagResetFunctionLineMessage)
{
    const DiagCase &c = GetParam();
    char out[256];
    const int len = TavKmsgFormatDiag(out, sizeof(out), c.level, "2026-05-04 03:02:01", c.tenths,
                                      "TavLogSave", 80, "MountDev=1!\n");
    EXPECT_STREQ(out, c.expected);
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(len, static_cast<int>(strlen(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KmsgDiagForm,
    ::testing::Values(
        DiagCase{KMSG_LEV_ERR, 12345,
                 "\033[0;32;31m[2026-05-04 03:02:01 001234.5][ERR]\033[m TavLogSave 80 :MountDev=1!\n"},
        DiagCase{KMSG_LEV_WAR, 7,
                 "\033[1;33m[2026-05-04 03:02:01 000000.7][WAR]\033[m TavLogSave 80 :MountDev=1!\n"},
        DiagCase{KMSG_LEV_INF, 10,
                 "\033[0;35m[2026-05-04 03:02:01 000001.0][INF]\033[m TavLogSave 80 :MountDev=1!\n"},
        DiagCase{KMSG_LEV_DBG, 0,
                 "\033[0;33m[2026-05-04 03:02:01 000000.0][DBG]\033[m TavLogSave 80 :MountDev=1!\n"},
        // More than six digits of seconds are printed in full, not cut.
        DiagCase{KMSG_LEV_DBG, 123456789,
                 "\033[0;33m[2026-05-04 03:02:01 12345678.9][DBG]\033[m TavLogSave 80 :MountDev=1!\n"}));

TEST(KmsgDiag, LongLineIsCutAndTerminated)
{
    char out[16];
    // Non-zero filler, so a zero in the last byte can only come from the call.
    memset(out, 'X', sizeof(out));
    const std::string message(300, 'm');
    const int len = TavKmsgFormatDiag(out, sizeof(out), KMSG_LEV_DBG, "rtc", 5, "f", 1, message.c_str());
    // The result is the uncut length, as with snprintf: 300 message bytes plus the prefix,
    // although only 15 characters fit.
    EXPECT_GT(len, 300);
    EXPECT_EQ(out[sizeof(out) - 1], '\0');
    EXPECT_EQ(strlen(out), sizeof(out) - 1);
}

TEST(KmsgDiag, CarriageReturnLinesKeepTheirEnding)
{
    char out[128];
    // The short clock text "t" is copied as given, without padding.
    TavKmsgFormatDiag(out, sizeof(out), KMSG_LEV_INF, "t", 0, "Tav_Dbg_StopLogKmsg", 7, "exit\r\n");
    EXPECT_STREQ(out, "\033[0;35m[t 000000.0][INF]\033[m Tav_Dbg_StopLogKmsg 7 :exit\r\n");
}

} // namespace
