// What velox-sim's window shows in its title.
#include "view_state.h"

#include "field_table.h"

#include <cstdint>

namespace
{

constexpr std::uint32_t kEventHudOpen = 0x010F0005;
constexpr std::uint32_t kEventHomeOpen = 0x010F0006;
constexpr const char *kUiModeWord = "ui_mode ";

struct UiModeName {
    int ui_mode;
    const char *work;
};
// The "ui_mode" number each work of the user interface sends when it opens.
constexpr UiModeName kUiModes[] = {
    {5, "user_guide"}, {1, "home"}, {2, "browser"}, {3, "playback"}, {4, "menu"}, {6, "factory"}, {8, "hud"},
};

// Command texts come from another program: anything but printable ASCII shows as '?'.
std::string printable(const std::string &text)
{
    std::string out = text;
    for (char &c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F) {
            c = '?';
        }
    }
    return out;
}

} // namespace

std::string sim_view_page_name(int ui_mode)
{
    for (const UiModeName &m : kUiModes) {
        if (m.ui_mode == ui_mode) {
            return m.work;
        }
    }
    return "ui_mode " + std::to_string(ui_mode);
}

void sim_view_on_command(ViewState &state, const QueueRecord &record)
{
    state.last_command = printable(record.text);
    const std::string word = kUiModeWord;
    long long mode = 0;
    if (record.text.rfind(word, 0) == 0 &&
        sim_parse_int(record.text.substr(word.size()), INT32_MIN, INT32_MAX, mode)) {
        state.page = sim_view_page_name(static_cast<int>(mode));
    }
}

void sim_view_on_event(ViewState &state, std::uint32_t id)
{
    if (id == kEventHudOpen) {
        state.page = "hud";
    } else if (id == kEventHomeOpen) {
        state.page = "home";
    }
}

std::string sim_view_title(const ViewState &state)
{
    std::string title = "velox-sim view | page: ";
    title += state.page.empty() ? "-" : state.page;
    title += state.recording ? " | recording" : " | not recording";
    title += " | last command: ";
    title += state.last_command.empty() ? "none" : state.last_command;
    if (!state.have_fb) {
        title += " | no framebuffer";
    }
    return title;
}
