// How the store prints names and values: the bytes a terminal would act on are escaped.
#include "settings_print.h"

#include <cstddef>

namespace tav_settings
{

namespace
{

bool is_continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence of a printable character (U+00A0 and up)
// starting at text[at], or 0 when the bytes there are not one: a stray
// continuation byte, a cut sequence, an overlong form, a surrogate, a code
// point past U+10FFFF or a C1 control.
std::size_t printable_sequence_length(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t len = 0;
    unsigned char low = 0x80; // bounds of the second byte, narrowed for some leads
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // overlong below U+0800
        high = lead == 0xED ? 0x9F : 0xBF; // surrogates U+D800 to U+DFFF
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;  // overlong below U+10000
        high = lead == 0xF4 ? 0x8F : 0xBF; // past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - at < len) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < len; ++i) {
        if (!is_continuation(static_cast<unsigned char>(text[at + i]))) {
            return 0;
        }
    }
    if (lead == 0xC2 && second <= 0x9F) {
        return 0; // U+0080 to U+009F: the C1 controls (0xC2 0x9B is CSI)
    }
    return len;
}

} // namespace

std::string printable_text(std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '\\') {
            out += "\\\\";
            ++at;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++at;
        } else if (const std::size_t len = c >= 0x80 ? printable_sequence_length(text, at) : 0; len > 0) {
            out.append(text.substr(at, len));
            at += len;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
            ++at;
        }
    }
    return out;
}

} // namespace tav_settings
