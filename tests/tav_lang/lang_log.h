// The language module's log lines, taken from the graphics library's log capture and cut to
// "<Level> <function>: <text>" (time stamps and line numbers dropped).
#ifndef TESTS_LANG_LOG_H
#define TESTS_LANG_LOG_H

#include "lvgl_test_support.h"

#include <string>
#include <vector>

namespace lang_log
{

inline std::vector<std::string> take()
{
    std::vector<std::string> out;
    for (const std::string &line : lvgl_test::take_log_lines()) {
        const size_t place = line.rfind(" \t(in tav_lang line #");
        const size_t level_end = line.find(']');
        const size_t text = line.find(")\t ");
        if (place == std::string::npos || level_end == std::string::npos || text == std::string::npos) {
            continue;
        }
        out.push_back(line.substr(1, level_end - 1) + " " + line.substr(text + 3, place - text - 3));
    }
    return out;
}

} // namespace lang_log

#endif
