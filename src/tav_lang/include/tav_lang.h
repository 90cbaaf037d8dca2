// Language files and text lookup: one JSON file per language under the lang folder beside
// drive D:, loaded whole into a parsed document; texts are looked up by string ID. Main loop
// only; every message goes through the graphics library's log.
#ifndef TAV_LANG_H
#define TAV_LANG_H

#include <cstddef>
#include <cstdint>

// A language code names a file, so it must be 1 to TAV_LANG_CODE_MAX letters, digits or
// underscores; any other code is refused and loads nothing.
constexpr std::size_t TAV_LANG_CODE_MAX = 32;
// Larger files are refused: a complete language file is a few tens of kilobytes.
constexpr std::uint32_t TAV_LANG_FILE_MAX = 1024 * 1024;

// Loads "D:../lang/<code>.json" and replaces the loaded document. A file that cannot be
// read, or that is read but is not a JSON object (cut short, overwritten, empty), is refused
// and the previous language stays loaded.
void tav_select_language(const char *code);
// Releases the loaded document.
void tav_clean_language(void);
// The text of a string ID in the loaded language (member names compared without regard to
// case), or null. Valid until the document is replaced or released.
const char *lang(int id);

#endif
