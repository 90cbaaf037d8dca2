// Reading the defaults file into setting names and values.
#include "settings_defaults.h"

#include "settings_files.h"
#include "settings_names.h"
#include "velox_errno.h"

#include <cerrno>
#include <cjson/cJSON.h>
#include <cstring>
#include <memory>
#include <set>

namespace tav_settings
{

namespace
{

// Turns the JSON text into a list in file order, checking each member's name, type, length and
// uniqueness before adding it. The first failed check writes a message with the path to *error and
// drops the entries collected so far. Files are read up to a limit of 1 MiB (1048576 bytes).
constexpr std::size_t kMaxDefaultsBytes = std::size_t{1024} * 1024;

// cJSON trees must be released with cJSON_Delete; tying that to the unique_ptr covers every early
// return.
struct JsonDeleter {
    void operator()(cJSON *json) const noexcept
    {
        cJSON_Delete(json);
    }
};

} // namespace

std::optional<SettingList> read_defaults(const std::string &path, std::string *error)
{
    const std::optional<std::string> text = read_small_file(path, kMaxDefaultsBytes);
    if (!text) {
        *error = "cannot read " + path + ": " + velox_errno_text(errno);
        return std::nullopt;
    }
    const std::unique_ptr<cJSON, JsonDeleter> root(cJSON_ParseWithLength(text->data(), text->size()));
    if (!root || !cJSON_IsObject(root.get())) {
        *error = path + " is not a JSON object";
        return std::nullopt;
    }
    SettingList list;
    std::set<std::string> seen;
    const cJSON *member = nullptr;
    cJSON_ArrayForEach(member, root.get())
    {
        const std::string name = member->string != nullptr ? member->string : "";
        if (!key_is_valid(name)) {
            *error = path + ": invalid setting name \"" + name + "\"";
            return std::nullopt;
        }
        if (!cJSON_IsString(member) || member->valuestring == nullptr) {
            *error = path + ": value of " + name + " is not a text";
            return std::nullopt;
        }
        // Copied because the tree, and valuestring with it, is freed on return.
        const std::string value = member->valuestring;
        if (!value_is_valid(value)) {
            *error = path + ": value of " + name + " is longer than 1023 bytes";
            return std::nullopt;
        }
        // cJSON keeps repeated members, so {"a":"1","a":"2"} arrives as two; the second insert
        // reports false and the file is refused.
        if (!seen.insert(name).second) {
            *error = path + ": " + name + " is given twice";
            return std::nullopt;
        }
        list.emplace_back(name, value);
    }
    return list;
}

} // namespace tav_settings
