// The defaults file: a JSON object whose members are setting names with text values.
#ifndef TAV_SETTINGS_DEFAULTS_H
#define TAV_SETTINGS_DEFAULTS_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav_settings
{

using SettingList = std::vector<std::pair<std::string, std::string>>;

// Reads and checks the whole file. Any fault (unreadable, not JSON, a member
// that is not a valid name with a text value, a name given twice) refuses the
// whole file: *error then says why and nothing is returned.
std::optional<SettingList> read_defaults(const std::string &path, std::string *error);

} // namespace tav_settings

#endif
