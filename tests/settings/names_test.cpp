// Name rules of the store, and its pattern matching on names of any length.
#include "settings_names.h"

#include <gtest/gtest.h>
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
