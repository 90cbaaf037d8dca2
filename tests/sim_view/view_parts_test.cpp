// velox-sim's window without a display: its key table against the camera's keys, the
// title it builds from commands, page events and the status record, and its scaling.
#include "event_names.h"
#include "view_keys.h"
#include "view_state.h"
#include "view_window.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{

// Checks the window's key table, title text and pixel scaling by calling their functions directly,
// with no window opened. The key test compares two tables in both directions, so a key missing
// from either side fails. The title test drives one state object through a fixed sequence, where
// each expected title depends on the steps before it. The scaling test recomputes every output
// pixel from its source pixel.
TEST(ViewKeys, EveryCameraKeyHasAKeyboardKeyAndNothingElseIsSent)
{
    std::size_t n = 0;
    const KeyName *camera = sim_key_names(n);
    std::set<std::uint16_t> camera_codes;
    for (std::size_t i = 0; i < n; ++i) {
        camera_codes.insert(camera[i].code);
    }
    // Reuses n for the second table's length, so the loop over the camera table must be finished
    // by now.
    const ViewKey *keys = sim_view_keys(n);
    std::set<std::uint16_t> reachable;
    for (std::size_t i = 0; i < n; ++i) {
        // Looking the key up again also catches one keyboard key listed twice with different
        // codes, since a lookup can return only one of them.
        EXPECT_EQ(sim_view_key_code(keys[i].sdl_key), keys[i].code) << keys[i].keyboard;
        EXPECT_TRUE(camera_codes.count(keys[i].code)) << keys[i].keyboard << " sends no camera key";
        reachable.insert(keys[i].code);
    }
    // The loop showed that no extra code is sent; equality adds that none is missing. Two keyboard
    // keys may share a code, as the set merges them.
    EXPECT_EQ(reachable, camera_codes) << "a camera key cannot be pressed in the window";
    EXPECT_EQ(sim_view_key_code(SDLK_a), -1);
    EXPECT_EQ(sim_view_key_code(SDLK_ESCAPE), -1) << "Esc ends the view";
}

QueueRecord command(const std::string &text)
{
    QueueRecord r;
    r.mtype = 3;
    r.id = 0x03010001;
    r.text = text;
    // The length counts the terminating zero: "ui_mode 1" has 9 characters, so it is 10.
    r.param_len = static_cast<std::uint32_t>(text.size() + 1);
    return r;
}

TEST(ViewState, TitleFollowsCommandsPageEventsAndTheRecord)
{
    struct Step {
        const char *what;
        std::string command; // a queue record's text, or
        std::uint32_t event; // a page event sent by velox-sim (0: none)
        bool recording;
        bool have_fb;
        std::string title;
    };
    const std::string head = "velox-sim view | page: ";
    const std::vector<Step> steps = {
        {"start", "", 0, false, false, head + "- | not recording | last command: none | no framebuffer"},
        {"home opens", "ui_mode 1", 0, false, true, head + "home | not recording | last command: ui_mode 1"},
        {"other command keeps the page", "SetAlphaEn 0 187", 0, true, true,
         head + "home | recording | last command: SetAlphaEn 0 187"},
        {"hud opens", "ui_mode 8", 0, true, true, head + "hud | recording | last command: ui_mode 8"},
        {"back home by event", "", 0x010F0006, true, true,
         head + "home | recording | last command: ui_mode 8"},
        {"hud by event", "", 0x010F0005, true, true, head + "hud | recording | last command: ui_mode 8"},
        {"factory sends 6", "ui_mode 6", 0, false, true,
         head + "factory | not recording | last command: ui_mode 6"},
        {"number of no work", "ui_mode 7", 0, false, true,
         head + "ui_mode 7 | not recording | last command: ui_mode 7"},
        {"not a number", "ui_mode x", 0, false, true,
         head + "ui_mode 7 | not recording | last command: ui_mode x"},
        {"control bytes", "ui_mode\x1b[2J 1", 0, false, true,
         head + "ui_mode 7 | not recording | last command: ui_mode?[2J 1"},
        {"other event", "", 0x01070007, false, false,
         head + "ui_mode 7 | not recording | last command: ui_mode?[2J 1 | no framebuffer"},
    };
    // Shared by all steps, so reordering them changes the expected pages and last commands.
    ViewState state;
    for (const Step &s : steps) {
        if (s.event != 0) {
            sim_view_on_event(state, s.event);
        } else if (!s.command.empty()) {
            sim_view_on_command(state, command(s.command));
        }
        // Set directly at each step, since neither handler is expected to supply these two flags.
        state.recording = s.recording;
        state.have_fb = s.have_fb;
        EXPECT_EQ(sim_view_title(state), s.title) << s.what;
    }
}

TEST(ViewScale, EachPixelBecomesASquareInPlace)
{
    // 3 x 2 pixels of distinct colours, scaled by 3 into 9 x 6.
    const std::uint8_t rgb[] = {
        0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, //
        0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0x01, 0x02, 0x03, //
    };
    // The filler's top byte is not zero, while each expected word has a zero there, so a pixel
    // left unwritten fails.
    std::vector<std::uint32_t> out(9 * 6, 0xDEADBEEF);
    sim_view_scale(rgb, 3, 2, 3, out.data());
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 9; ++x) {
            // For x = 7, y = 4 this is row 1, column 2, hence byte 15 and the word 0x00010203.
            const std::uint8_t *p = rgb + ((y / 3) * 3 + x / 3) * 3;
            const std::uint32_t want = static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
            EXPECT_EQ(out[static_cast<std::size_t>(y) * 9 + x], want) << x << "," << y;
        }
    }
}

} // namespace
