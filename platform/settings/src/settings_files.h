// File-system helpers of the settings store: folders, durable renames, small reads.
#ifndef TAV_SETTINGS_FILES_H
#define TAV_SETTINGS_FILES_H

#include <cstddef>
#include <optional>
#include <string>

namespace tav_settings
{

// Creates dir and its missing parents. The store folder itself is created
// owner-only (it may hold secrets such as a Wi-Fi key); parents get 0755.
int make_store_dir(const std::string &dir);

bool path_exists(const std::string &path);

// Creates path as an empty file readable and writable by the owner only
// (0600 whatever the umask: the store may hold a Wi-Fi key), so that SQLite
// finds it there instead of creating it itself under the umask. A file that
// already exists is left as it is. 0 when path is there afterwards.
int create_private_file(const std::string &path);

// fsync of a file or a folder by path; 0 on success.
int sync_path(const std::string &path, bool is_dir);

// rename() followed by an fsync of the folder, so the new name survives a power cut.
int durable_rename(const std::string &from, const std::string &to, const std::string &dir);

// Whole content of a regular file of at most max_bytes; nullopt (errno kept) otherwise.
std::optional<std::string> read_small_file(const std::string &path, std::size_t max_bytes);

} // namespace tav_settings

#endif
