// The checks of setting names and values, and the matching of show patterns.
#include "settings_names.h"

namespace tav_settings
{

bool key_is_valid(std::string_view key)
{
    if (key.empty() || key.size() > kMaxKeyBytes) {
        return false;
    }
    for (const char c : key) {
        if (c < '!' || c > '~') {
            return false;
        }
    }
    return true;
}

bool value_is_valid(std::string_view value)
{
    return value.size() <= kMaxValueBytes;
}

bool name_matches(std::string_view pattern, std::string_view name)
{
    // Greedy match with one back-track point: the last '*' seen. Linear in
    // practice and never recursive.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t star_name = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_name = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace tav_settings
