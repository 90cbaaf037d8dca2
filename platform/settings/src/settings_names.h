// What the store accepts as a setting, and how show patterns match names.
#ifndef TAV_SETTINGS_NAMES_H
#define TAV_SETTINGS_NAMES_H

#include <cstddef>
#include <string_view>

namespace tav_settings
{

inline constexpr std::size_t kMaxKeyBytes = 255;
// A value must fit the 1024-byte buffer of `tavset get` with its terminator.
inline constexpr std::size_t kMaxValueBytes = 1023;

// Keys are 1 to 255 bytes of printable ASCII without blanks ('!' to '~').
bool key_is_valid(std::string_view key);

// Values are any text of at most 1023 bytes.
bool value_is_valid(std::string_view value);

// '*' matches any run of characters (also none); every other character,
// '?' and '[' included, matches only itself.
bool name_matches(std::string_view pattern, std::string_view name);

} // namespace tav_settings

#endif
