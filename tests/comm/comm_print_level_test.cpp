// The print level file: what counts as a level and how often it is read.
#include "comm_print_level.h"
#include "scratch_dir.h"
#include "tav_comm.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace
{

// One text and the level it must give when the fallback is 3, so an expected 3 marks a text that
// was refused.
struct LevelCase {
    const char *text;
    int expected;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// LevelCase; failures then show the text and level.
void PrintTo(const LevelCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" -> " << c.expected;
}

class CommPrintLevelParse : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(CommPrintLevelParse, GivesTheLevelOrTheFallback)
{
    EXPECT_EQ(tav_comm::parse_print_level(GetParam().text, 3), GetParam().expected);
}

// The range ends at 99: "100" falls back. Blanks and line ends around the number are accepted, but
// anything else beside it refuses the whole text. The last case exceeds 64 bits and must not wrap
// into a valid level.
INSTANTIATE_TEST_SUITE_P(Cases, CommPrintLevelParse,
                         ::testing::Values(LevelCase{"4", 4}, LevelCase{"0\n", 0}, LevelCase{" 2 \r\n", 2},
                                           LevelCase{"99", 99}, LevelCase{"100", 3}, LevelCase{"", 3},
                                           LevelCase{"\n", 3}, LevelCase{"-1", 3}, LevelCase{"4x", 3},
                                           LevelCase{"4 5", 3}, LevelCase{"DBG", 3},
                                           LevelCase{"99999999999999999999", 3}));

TEST(CommPrintLevel, NullTextIsTheFallback)
{
    EXPECT_EQ(tav_comm::parse_print_level(nullptr, 1), 1);
}

TEST(CommPrintLevel, MissingFileIsTheFallback)
{
    ScratchDir dir;
    EXPECT_EQ(tav_comm::read_print_level_file(dir.file("none").c_str(), 3), 3);
    write_whole_file(dir.file("empty"), "");
    EXPECT_EQ(tav_comm::read_print_level_file(dir.file("empty").c_str(), 3), 3);
    write_whole_file(dir.file("lev"), "1\n");
    EXPECT_EQ(tav_comm::read_print_level_file(dir.file("lev").c_str(), 3), 1);
}

// Times are in tenths of a second, so 1000 to 1010 is one second. The cache outlives a test, hence
// the reset at both ends.
TEST(CommPrintLevel, FileIsReadAtMostOnceASecond)
{
    ScratchDir dir;
    const std::string path = dir.file("lev");
    tav_comm::reset_print_level_cache();
    write_whole_file(path, "4");
    EXPECT_EQ(tav_comm::cached_print_level(path.c_str(), 1000), 4);
    write_whole_file(path, "1");
    EXPECT_EQ(tav_comm::cached_print_level(path.c_str(), 1009), 4); // within the second: kept
    EXPECT_EQ(tav_comm::cached_print_level(path.c_str(), 1010), 1); // a second later: read again
    write_whole_file(path, "2");
    // The elapsed time is 5 - 1010, a negative number; a plain "ten tenths have passed" check
    // would keep the old level 1.
    EXPECT_EQ(tav_comm::cached_print_level(path.c_str(), 5), 2); // clock went back: read again
    tav_comm::reset_print_level_cache();
}

} // namespace
