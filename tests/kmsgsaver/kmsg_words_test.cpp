// Which control word a FIFO text stands for.
#include "kmsg_words.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace
{

struct WordCase {
    std::string text;
    int code;
};

void PrintTo(const WordCase &c, std::ostream *os)
{
    *os << ::testing::PrintToString(c.text) << " -> " << c.code;
}

class KmsgWords : public ::testing::TestWithParam<WordCase>
{
};

TEST_P(KmsgWords, FirstWordInTheFixedOrderDecides)
{
    EXPECT_EQ(TavKmsgFindWord(GetParam().text.c_str()), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KmsgWords,
    ::testing::Values(
        WordCase{"PwrOff", EKMSG_SAVE_MSG_PWROFF}, WordCase{"Stop", EKMSG_SAVE_MSG_STOP},
        WordCase{"Start", EKMSG_SAVE_MSG_START}, WordCase{"Quit", EKMSG_SAVE_MSG_QUIT},
        WordCase{"Stop\n", EKMSG_SAVE_MSG_STOP}, WordCase{"please Start now", EKMSG_SAVE_MSG_START},
        // Several words: the order, not the position, decides.
        WordCase{"StartStop", EKMSG_SAVE_MSG_STOP}, WordCase{"Quit Start", EKMSG_SAVE_MSG_START},
        WordCase{"Quit Stop Start PwrOff", EKMSG_SAVE_MSG_PWROFF},
        // Case matters; pieces of words are no words.
        WordCase{"stop", 0}, WordCase{"START", 0}, WordCase{"Pwroff", 0}, WordCase{"Sto", 0},
        WordCase{"p", 0}, WordCase{"Qui t", 0}, WordCase{"", 0}, WordCase{"\n", 0},
        // Binary bytes around a word.
        WordCase{"\x01\xff\x7fStop\x80", EKMSG_SAVE_MSG_STOP}, WordCase{"\xfe\xfe\xfe", 0},
        // The text ends at its first zero byte.
        WordCase{std::string("\0Stop", 5), 0}, WordCase{std::string("Quit\0Stop", 9), EKMSG_SAVE_MSG_QUIT}));

TEST(KmsgWordsNull, NullTextIsNoWord)
{
    EXPECT_EQ(TavKmsgFindWord(nullptr), 0);
}

} // namespace
