// Time and file utilities: the date roll-over, what setting the date would set, the file
// name split and the file-system helpers.
#include "stdout_capture.h"
#include "tav_ui_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>

namespace
{

// Pins down the results of the time and file helpers, mostly with tables of inputs and expected
// values. The date correction changes its argument in place, so a row pairs the entry date and
// flags with the date left behind. Saving a date goes through a replaceable clock setter and a
// fixed time zone, which keeps the real clock untouched and the expected seconds constant. The
// path split also edits its text in place, and the folder tests work in a directory of their own
// that is removed afterwards.
struct RollCase {
    const char *name;
    SysDateTime in;
    unsigned flags;
    SysDateTime out;
};

void PrintTo(const RollCase &c, std::ostream *os)
{
    *os << c.name;
}

constexpr unsigned ALL = CHECK_YEAR | CHECK_MONTH | CHECK_DAY | CHECK_HOUR | CHECK_MINUTE | CHECK_SECOND;
// Both flags together show which correction wins for the day: 31 April becomes 30 with CHECK_MONTH
// alone, 1 with CHECK_DAY alone, and 1 with both.
constexpr unsigned MONTH_DAY = CHECK_MONTH | CHECK_DAY;

class DateRollOver : public ::testing::TestWithParam<RollCase>
{
};

TEST_P(DateRollOver, CorrectsTheSelectedFields)
{
    const RollCase &c = GetParam();
    SysDateTime d = c.in;
    // The result is 255 whether or not a field was corrected, so a caller can't learn from it that
    // the date changed.
    EXPECT_EQ(check_vali_date_system_date_time(&d, c.flags), 255);
    EXPECT_EQ(d.year, c.out.year);
    EXPECT_EQ(d.month, c.out.month);
    EXPECT_EQ(d.day, c.out.day);
    EXPECT_EQ(d.hour, c.out.hour);
    EXPECT_EQ(d.minute, c.out.minute);
    EXPECT_EQ(d.second, c.out.second);
}

// Values out of range wrap to the other end: year 2023 gives 2037 and 2038 gives 2024, month 13
// gives 1 and 0 gives 12, minute -1 gives 59 and 60 gives 0. The day's limit follows the month and
// the century rule, so 29 February stays in 2000 but becomes 1 in 2100.
INSTANTIATE_TEST_SUITE_P(
    Examples, DateRollOver,
    ::testing::Values(
        // Step 3 sees the entry day 29 of the common year 2023, not step 1's 28.
        RollCase{"all_flags_2023_02_29", {2023, 2, 29, 10, 10, 10}, ALL, {2037, 2, 1, 10, 10, 10}},
        // The leap test uses the entry year 2038.
        RollCase{"year_2038_02_29", {2038, 2, 29, 0, 0, 0}, CHECK_YEAR, {2024, 2, 28, 0, 0, 0}},
        RollCase{"year_2024_02_28", {2024, 2, 28, 0, 0, 0}, CHECK_YEAR, {2024, 2, 29, 0, 0, 0}},
        RollCase{"year_below_range", {2023, 5, 5, 0, 0, 0}, CHECK_YEAR, {2037, 5, 5, 0, 0, 0}},
        RollCase{"april_31_month", {2024, 4, 31, 0, 0, 0}, CHECK_MONTH, {2024, 4, 30, 0, 0, 0}},
        RollCase{"april_31_day", {2024, 4, 31, 0, 0, 0}, CHECK_DAY, {2024, 4, 1, 0, 0, 0}},
        RollCase{"april_31_month_day", {2024, 4, 31, 0, 0, 0}, MONTH_DAY, {2024, 4, 1, 0, 0, 0}},
        RollCase{"month_13_day_31", {2024, 13, 31, 0, 0, 0}, MONTH_DAY, {2024, 1, 31, 0, 0, 0}},
        RollCase{"month_0_day_0", {2024, 0, 0, 0, 0, 0}, MONTH_DAY, {2024, 12, 0, 0, 0, 0}},
        RollCase{"february_31_leap_month", {2024, 2, 31, 0, 0, 0}, CHECK_MONTH, {2024, 2, 29, 0, 0, 0}},
        RollCase{"february_29_common_month", {2023, 2, 29, 0, 0, 0}, CHECK_MONTH, {2023, 2, 28, 0, 0, 0}},
        RollCase{"january_32_month_only", {2024, 1, 32, 0, 0, 0}, CHECK_MONTH, {2024, 1, 32, 0, 0, 0}},
        RollCase{"february_29_in_2000", {2000, 2, 29, 0, 0, 0}, CHECK_DAY, {2000, 2, 29, 0, 0, 0}},
        RollCase{"february_29_in_2100", {2100, 2, 29, 0, 0, 0}, CHECK_DAY, {2100, 2, 1, 0, 0, 0}},
        RollCase{"day_0_june", {2024, 6, 0, 0, 0, 0}, CHECK_DAY, {2024, 6, 30, 0, 0, 0}},
        RollCase{"day_0_december", {2024, 12, 0, 0, 0, 0}, CHECK_DAY, {2024, 12, 31, 0, 0, 0}},
        RollCase{"day_32_january", {2024, 1, 32, 0, 0, 0}, CHECK_DAY, {2024, 1, 1, 0, 0, 0}},
        RollCase{"clock_fields",
                 {2024, 1, 1, 24, -1, 60},
                 CHECK_HOUR | CHECK_MINUTE | CHECK_SECOND,
                 {2024, 1, 1, 0, 59, 0}},
        RollCase{"clock_fields_low",
                 {2024, 1, 1, -1, 60, -1},
                 CHECK_HOUR | CHECK_MINUTE | CHECK_SECOND,
                 {2024, 1, 1, 23, 0, 59}},
        RollCase{"unselected_fields_stay", {1999, 13, 40, 25, 61, 61}, 0, {1999, 13, 40, 25, 61, 61}},
        RollCase{"other_bits_ignored", {1999, 13, 40, 25, 61, 61}, 0x40u, {1999, 13, 40, 25, 61, 61}}),
    [](const ::testing::TestParamInfo<RollCase> &p) { return std::string(p.param.name); });

// Records what the clock would be set to.
struct ClockSeam {
    // The replacement setter is a plain function without an object, so what it records lives in
    // static members. They outlast a test, and SetUp must clear the count and the result.
    static inline int calls = 0;
    static inline struct timeval last {
    };
    static inline int result = 0;
    // Stands in for the system call: it keeps the time it was given and returns the result chosen
    // by the test, 0 for success or -1 for failure.
    static int set(const struct timeval *tv)
    {
        ++calls;
        last = *tv;
        return result;
    }
};

class SaveDate : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const char *tz = std::getenv("TZ");
        // Copied because setenv may invalidate the pointer from getenv. The flag beside it tells
        // an unset TZ from an empty one, so TearDown can restore either.
        saved_tz_ = tz != nullptr ? tz : "";
        had_tz_ = tz != nullptr;
        // Central European time: the daylight-saving choice shows.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library take up the changed TZ.
        tzset();
        ClockSeam::calls = 0;
        ClockSeam::result = 0;
        // From here on a saved date reaches ClockSeam, not the machine's clock.
        tav_ui_utils_set_clock_setter(ClockSeam::set);
    }
    void TearDown() override
    {
        // The setter and the time zone are global to the process, so both are put back for the
        // tests that follow.
        tav_ui_utils_set_clock_setter(nullptr);
        if (had_tz_) {
            setenv("TZ", saved_tz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::string saved_tz_;
    bool had_tz_ = false;
};

TEST_F(SaveDate, SetsTheLocalTimeGiven)
{
    // 2024-03-05 07:08:09 CET is 06:08:09 UTC; 2024-07-01 12:00:00 CEST is 10:00:00 UTC.
    const SysDateTime winter{2024, 3, 5, 7, 8, 9};
    // The month is counted from 1 and the year is written in full, and success is reported as 1.
    EXPECT_EQ(save_system_date(&winter), 1);
    EXPECT_EQ(ClockSeam::calls, 1);
    EXPECT_EQ(ClockSeam::last.tv_sec, 1709618889);
    EXPECT_EQ(ClockSeam::last.tv_usec, 0);

    // In July the zone is two hours ahead of UTC. Using the winter offset of one hour would give
    // 1719831600, which is 3600 too many.
    const SysDateTime summer{2024, 7, 1, 12, 0, 0};
    EXPECT_EQ(save_system_date(&summer), 1);
    EXPECT_EQ(ClockSeam::last.tv_sec, 1719828000) << "daylight saving applies in summer";
}

TEST_F(SaveDate, FailureIsReported)
{
    ClockSeam::result = -1;
    const SysDateTime d{2024, 3, 5, 7, 8, 9};
    StdoutCapture out;
    EXPECT_EQ(save_system_date(&d), 0);
    EXPECT_EQ(out.take(), "Set rtc datatime error!\n");
}

// The low 32 bits of the wall clock's milliseconds, signed: the count passes 0x7FFFFFFF and
// 0xFFFFFFFF without a fault, and differences stay right across both.
TEST(SystemTime, MillisecondsWrapModulo2To32)
{
    struct Case {
        std::int64_t sec, usec;
        std::int32_t ms;
    };
    // The count is sec * 1000 + usec / 1000, with the microseconds cut off, so 1 s and 999999 us
    // give 1999. For 4294968 s the product 4294968000 exceeds 2^32 by 704.
    const Case cases[] = {
        {0, 0, 0},
        {1, 999999, 1999},
        {2147483, 647999, 2147483647},      // 2^31 - 1
        {2147483, 648000, -2147483647 - 1}, // 2^31: the sign flips
        {4294967, 295999, -1},              // 2^32 - 1
        {4294967, 296000, 0},               // 2^32: back to 0
        {4294968, 0, 704},
        {1765000000, 123456, -231558533}, // a wall clock of today's size
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tav_system_time_ms_from(c.sec, c.usec), c.ms) << c.sec << " s " << c.usec << " us";
    }
    // The counts are 4294967290 and, past the wrap, 4. Unsigned subtraction gives 10, where signed
    // values could overflow in such a difference.
    const auto before = static_cast<std::uint32_t>(tav_system_time_ms_from(4294967, 290000));
    const auto after = static_cast<std::uint32_t>(tav_system_time_ms_from(4294967, 300000));
    EXPECT_EQ(after - before, 10u) << "an elapsed time across the wrap";
}

TEST(SystemTime, ReadsTheWallClock)
{
    struct timeval before {
    };
    // Read before the call under test, so the difference below is the time that passed in between
    // and can't be negative on a steady clock.
    gettimeofday(&before, nullptr);
    const auto ms = static_cast<std::uint32_t>(get_system_time_ms());
    const std::uint32_t expected =
        static_cast<std::uint32_t>(before.tv_sec) * 1000u + static_cast<std::uint32_t>(before.tv_usec / 1000);
    // Low 32 bits of the millisecond count: differences are right modulo 2^32.
    EXPECT_LT(ms - expected, 1000u);

    const time_t now = time(nullptr);
    struct tm expected_tm {
    };
    localtime_r(&now, &expected_tm);
    const struct tm *t = get_system_time();
    ASSERT_NE(t, nullptr);
    // Year and day of the year are compared but not the time of day, since seconds may pass
    // between the two readings.
    EXPECT_EQ(t->tm_year, expected_tm.tm_year);
    EXPECT_EQ(t->tm_yday, expected_tm.tm_yday);
}

struct SplitCase {
    const char *name;
    const char *path;
    const char *result; // nullptr: no name
    // What the caller's buffer holds afterwards, which shows where the split wrote a terminator.
    const char *text_after;
};

void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class SplitFileName : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitFileName, NameUpToTheFirstDot)
{
    const SplitCase &c = GetParam();
    // The function writes into its argument, so the literal is copied to a writable buffer.
    // strncpy adds no terminator when the source fills the space, hence the explicit last byte.
    char text[64];
    std::strncpy(text, c.path, sizeof text - 1);
    text[sizeof text - 1] = '\0';
    char *name = split_file_path_get_file_name(text);
    if (c.result == nullptr) {
        EXPECT_EQ(name, nullptr);
    } else {
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, c.result);
        EXPECT_GE(name, text);
        EXPECT_LT(name, text + sizeof text) << "points into the caller's text";
    }
    EXPECT_STREQ(text, c.text_after);
}

// The name begins after the last slash, so the dot in /a.d/file cuts nothing. A leading dot is
// skipped: .hidden gives hidden and leaves the text whole. For /mnt/mmc/a.b.mp4 the text is cut at
// the first dot of the name, leaving /mnt/mmc/a. Without a slash the result is null and the text
// is untouched.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitFileName,
    ::testing::Values(SplitCase{"dotted", "/mnt/mmc/a.b.mp4", "a", "/mnt/mmc/a"},
                      SplitCase{"hidden", "/mnt/mmc/.hidden", "hidden", "/mnt/mmc/.hidden"},
                      SplitCase{"trailing_slash", "/mnt/mmc/", nullptr, "/mnt/mmc/"},
                      SplitCase{"only_dots", "/mnt/..", nullptr, "/mnt/.."},
                      SplitCase{"no_slash", "a.b.mp4", nullptr, "a.b.mp4"},
                      SplitCase{"dot_in_folder", "/a.d/file", "file", "/a.d/file"}),
    [](const ::testing::TestParamInfo<SplitCase> &p) { return std::string(p.param.name); });

class FileHelpers : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Named after the running test, so the tests don't share files. Removing it first clears
        // what an interrupted run may have left.
        dir_ = std::filesystem::path(TEST_WORK_DIR) / "files" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(FileHelpers, CreateAndTestFolders)
{
    const std::string folder = (dir_ / "new").string();
    StdoutCapture out;
    EXPECT_EQ(is_folder_exist(folder.c_str()), 0);
    EXPECT_EQ(create_folder_name(folder.c_str()), 1);
    EXPECT_EQ(is_folder_exist(folder.c_str()), 1);
    EXPECT_EQ(create_folder_name(folder.c_str()), 0) << "an existing folder is a failure";
    const std::string nested = (dir_ / "missing" / "child").string();
    EXPECT_EQ(create_folder_name(nested.c_str()), 0) << "only the last component is created";
    // One line for each of the five calls, in order: the folder is missing, created, present, and
    // then two creations fail.
    EXPECT_EQ(out.take(), "文件夹不存在\n文件夹创建成功\n文件夹存在\n文件夹创建失败\n文件夹创建失败\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(FileHelpers, ExistenceOfAnyEntry)
{
    const std::string file = (dir_ / "f.txt").string();
    // Returns 1 for an entry of either kind tried here, so a caller that needs a regular file
    // can't rely on it alone.
    EXPECT_EQ(is_file_exit(file.c_str()), 0);
    FILE *f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(is_file_exit(file.c_str()), 1);
    EXPECT_EQ(is_file_exit(dir_.string().c_str()), 1) << "a folder counts";
    // Keeps the line that is_folder_exist prints out of the test's output; its text is checked in
    // the test above, so here it is dropped.
    StdoutCapture out;
    EXPECT_EQ(is_folder_exist(file.c_str()), 1) << "a file counts as well";
    out.take();
}

} // namespace
