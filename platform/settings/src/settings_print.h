// How the store prints names and values: the bytes a terminal would act on are escaped.
#ifndef TAV_SETTINGS_PRINT_H
#define TAV_SETTINGS_PRINT_H

#include <string>
#include <string_view>

namespace tav_settings
{

// text with every byte a terminal could take as a command written as \xNN
// (upper-case hex) and each backslash doubled, so the escapes stay unambiguous:
// C0 controls, DEL, the C1 controls U+0080 to U+009F and every byte of an
// invalid UTF-8 sequence (a lone 0x9B is a command to a Latin-1 terminal).
// Printable ASCII and valid UTF-8 text, such as a Wi-Fi name with accents or
// in Chinese, are kept as they are.
std::string printable_text(std::string_view text);

} // namespace tav_settings

#endif
