// The control words of the FIFO and the codes they map to.
#include "kmsg_words.h"

#include <cstring>

int TavKmsgFindWord(const char *text)
{
    if (text == nullptr) {
        return EKMSG_SAVE_MSG_NONE;
    }
    // The order decides when a text holds several words: "StartStop" is a stop.
    static const struct {
        const char *word;
        int code;
    } words[] = {
        {"PwrOff", EKMSG_SAVE_MSG_PWROFF},
        {"Stop", EKMSG_SAVE_MSG_STOP},
        {"Start", EKMSG_SAVE_MSG_START},
        {"Quit", EKMSG_SAVE_MSG_QUIT},
    };
    for (const auto &w : words) {
        if (strstr(text, w.word) != nullptr) {
            return w.code;
        }
    }
    return EKMSG_SAVE_MSG_NONE;
}
