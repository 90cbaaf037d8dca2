// Name rules of the store, its pattern matching on names of any length, and how it prints them.
#include "settings_names.h"
#include "settings_print.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

using tav_settings::key_is_valid;
using tav_settings::name_matches;

TEST(Names, PrintableAsciiWithoutBlanks)
{
    EXPECT_TRUE(key_is_valid("!~"));
    EXPECT_TRUE(key_is_valid(std::string(255, 'a')));
    EXPECT_FALSE(key_is_valid(std::string(256, 'a')));
    for (int c = 0; c < 256; ++c) {
        const std::string key(1, static_cast<char>(c));
        EXPECT_EQ(key_is_valid(key), c > ' ' && c < 0x7f) << c;
    }
}

TEST(Names, ManyStarsDoNotBlowUp)
{
    // A pattern of many stars against a long name that does not match: the
    // matcher must not back-track exponentially.
    const std::string pattern = std::string(100, '*') + "b";
    const std::string name(255, 'a');
    EXPECT_FALSE(name_matches(pattern, name));
    EXPECT_TRUE(name_matches(pattern, name + "b"));
    EXPECT_TRUE(name_matches("a*a*a", "aaa"));
    EXPECT_FALSE(name_matches("a*a*a", "aa"));
}

struct PrintCase {
    const char *label;
    std::string stored;
    std::string printed;
};

[[maybe_unused]] void PrintTo(const PrintCase &c, std::ostream *os)
{
    *os << c.label;
}

class Printed : public ::testing::TestWithParam<PrintCase>
{
};

// What show prints reaches a terminal: every byte it could act on is escaped,
// readable text (UTF-8 Wi-Fi names too) is kept.
TEST_P(Printed, ControlsAndBrokenUtf8AreEscaped)
{
    EXPECT_EQ(tav_settings::printable_text(GetParam().stored), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Printed,
    ::testing::Values(PrintCase{"Ascii", "my car 5G!~", "my car 5G!~"},
                      PrintCase{"Escape", "\x1b]0;owned\x07\x1b[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
                      PrintCase{"LineEndsTabNulDel", std::string("a\r\n\tb\0c\x7f", 8),
                                "a\\x0D\\x0A\\x09b\\x00c\\x7F"},
                      PrintCase{"Backslash", "a\\x1B", "a\\\\x1B"},
                      PrintCase{"Utf8Kept", "Caf\xc3\xa9 \xe8\xbd\xa6 \xf0\x9f\x9a\x97",
                                "Caf\xc3\xa9 \xe8\xbd\xa6 \xf0\x9f\x9a\x97"},
                      PrintCase{"NoBreakSpaceKept", "a\xc2\xa0z", "a\xc2\xa0z"},
                      PrintCase{"C1Csi",
                                "\xc2\x9b"
                                "2J",
                                "\\xC2\\x9B2J"},
                      PrintCase{"LoneByte",
                                "\x9b"
                                "2J\xff",
                                "\\x9B2J\\xFF"},
                      PrintCase{"CutSequence", "\xe8\xbd", "\\xE8\\xBD"},
                      PrintCase{"Overlong", "\xc0\x9b\xe0\x80\x9b", "\\xC0\\x9B\\xE0\\x80\\x9B"},
                      PrintCase{"Surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
                      PrintCase{"PastLastCodePoint", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}),
    [](const auto &param_info) { return std::string(param_info.param.label); });
