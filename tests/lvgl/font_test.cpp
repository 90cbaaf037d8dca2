// The built-in fonts: every LV_SYMBOL_* has a glyph (the symbols sit in a sparse character
// map after the text's), class-based kerning narrows kerned pairs, and the part and state
// enumerations keep LVGL 8.3's separate types.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <type_traits>

#include "lvgl_test_support.h"

namespace
{

// Parts and states are different unnamed enums with LVGL 8.3's storage types, so code written
// for LVGL 8.3 sees the same conversions (and C++20 deprecation warnings) here.
static_assert(std::is_enum_v<decltype(LV_PART_MAIN)> && std::is_enum_v<decltype(LV_STATE_DEFAULT)>);
static_assert(!std::is_same_v<decltype(LV_PART_MAIN), decltype(LV_STATE_DEFAULT)>);
static_assert(std::is_same_v<lv_state_t, uint16_t> && std::is_same_v<lv_part_t, uint32_t>);
static_assert(std::is_same_v<lv_style_selector_t, uint32_t>);
static_assert(std::is_enum_v<lv_style_prop_t>);

const char *const symbols[] = {
    LV_SYMBOL_BULLET,    LV_SYMBOL_AUDIO,         LV_SYMBOL_VIDEO,      LV_SYMBOL_LIST,
    LV_SYMBOL_OK,        LV_SYMBOL_CLOSE,         LV_SYMBOL_POWER,      LV_SYMBOL_SETTINGS,
    LV_SYMBOL_HOME,      LV_SYMBOL_DOWNLOAD,      LV_SYMBOL_DRIVE,      LV_SYMBOL_REFRESH,
    LV_SYMBOL_MUTE,      LV_SYMBOL_VOLUME_MID,    LV_SYMBOL_VOLUME_MAX, LV_SYMBOL_IMAGE,
    LV_SYMBOL_TINT,      LV_SYMBOL_PREV,          LV_SYMBOL_PLAY,       LV_SYMBOL_PAUSE,
    LV_SYMBOL_STOP,      LV_SYMBOL_NEXT,          LV_SYMBOL_EJECT,      LV_SYMBOL_LEFT,
    LV_SYMBOL_RIGHT,     LV_SYMBOL_PLUS,          LV_SYMBOL_MINUS,      LV_SYMBOL_EYE_OPEN,
    LV_SYMBOL_EYE_CLOSE, LV_SYMBOL_WARNING,       LV_SYMBOL_SHUFFLE,    LV_SYMBOL_UP,
    LV_SYMBOL_DOWN,      LV_SYMBOL_LOOP,          LV_SYMBOL_DIRECTORY,  LV_SYMBOL_UPLOAD,
    LV_SYMBOL_CALL,      LV_SYMBOL_CUT,           LV_SYMBOL_COPY,       LV_SYMBOL_SAVE,
    LV_SYMBOL_BARS,      LV_SYMBOL_ENVELOPE,      LV_SYMBOL_CHARGE,     LV_SYMBOL_PASTE,
    LV_SYMBOL_BELL,      LV_SYMBOL_KEYBOARD,      LV_SYMBOL_GPS,        LV_SYMBOL_FILE,
    LV_SYMBOL_WIFI,      LV_SYMBOL_BATTERY_FULL,  LV_SYMBOL_BATTERY_3,  LV_SYMBOL_BATTERY_2,
    LV_SYMBOL_BATTERY_1, LV_SYMBOL_BATTERY_EMPTY, LV_SYMBOL_USB,        LV_SYMBOL_BLUETOOTH,
    LV_SYMBOL_TRASH,     LV_SYMBOL_EDIT,          LV_SYMBOL_BACKSPACE,  LV_SYMBOL_SD_CARD,
    LV_SYMBOL_NEW_LINE,
};

const lv_font_t *const fonts[] = {&lv_font_montserrat_14, &lv_font_montserrat_16};

uint32_t code_point(const char *utf8)
{
    uint32_t i = 0;
    return _lv_txt_encoded_next(utf8, &i);
}

TEST(BuiltInFont, EverySymbolHasARealGlyphOfItsOwn)
{
    for (const lv_font_t *font : fonts) {
        std::set<const uint8_t *> bitmaps;
        for (const char *symbol : symbols) {
            const uint32_t cp = code_point(symbol);
            lv_font_glyph_dsc_t dsc{};
            ASSERT_TRUE(lv_font_get_glyph_dsc(font, &dsc, cp, 0)) << std::hex << cp;
            EXPECT_FALSE(dsc.is_placeholder) << std::hex << cp;
            EXPECT_GT(dsc.box_w, 0) << std::hex << cp;
            const uint8_t *bitmap = lv_font_get_glyph_bitmap(font, cp);
            EXPECT_NE(bitmap, nullptr) << std::hex << cp;
            EXPECT_TRUE(bitmaps.insert(bitmap).second) << std::hex << cp << " shares another symbol's glyph";
        }
    }
}

TEST(BuiltInFont, CodePointsBetweenTheSymbolsHaveNoGlyph)
{
    // U+F00A lies inside the symbols' range but is not one of them; U+F8FF is the dummy symbol.
    for (const lv_font_t *font : fonts) {
        for (uint32_t cp : {0xF00Au, 0xF8FFu, 0xB1u}) {
            EXPECT_EQ(font->get_glyph_bitmap(font, cp), nullptr) << std::hex << cp;
        }
    }
}

TEST(BuiltInFont, KernedPairsAreNarrowerThanTheLetterAlone)
{
    // Kerning lives in class tables; "LT" and "Yo" are kerned by a whole pixel at both sizes, "HH" is not.
    struct Pair {
        uint32_t left;
        uint32_t right;
        bool kerned;
    };
    const Pair pairs[] = {{'L', 'T', true}, {'Y', 'o', true}, {'H', 'H', false}};
    for (const lv_font_t *font : fonts) {
        for (const Pair &p : pairs) {
            const uint16_t alone = lv_font_get_glyph_width(font, p.left, 0);
            const uint16_t before = lv_font_get_glyph_width(font, p.left, p.right);
            if (p.kerned) {
                EXPECT_LT(before, alone) << static_cast<char>(p.left) << static_cast<char>(p.right);
            } else {
                EXPECT_EQ(before, alone) << static_cast<char>(p.left) << static_cast<char>(p.right);
            }
        }
    }
}

} // namespace
