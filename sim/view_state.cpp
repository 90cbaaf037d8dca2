// What velox-sim's window shows in its title.
#include "view_state.h"

#include "field_table.h"
#include "velox_protocol.h"

#include <cstdint>

namespace
{

// The command word and the blank before the number.
const std::string kUiModeWord = std::string(VELOX_CMD_UI_MODE) + " ";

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
    for (const VeloxUiModeName &m : velox_ui_mode_names) {
        if (m.ui_mode == ui_mode) {
            return m.work;
        }
    }
    return kUiModeWord + std::to_string(ui_mode);
}

void sim_view_on_command(ViewState &state, const QueueRecord &record)
{
    state.last_command = printable(record.text);
    long long mode = 0;
    // The prefix test and the number use the raw text, not the printable copy. The 32-bit limits
    // make the cast to int below lossless. When the text has another prefix or its number does not
    // parse, the page stays as it was.
    if (record.text.rfind(kUiModeWord, 0) == 0 &&
        sim_parse_int(record.text.substr(kUiModeWord.size()), INT32_MIN, INT32_MAX, mode)) {
        state.page = sim_view_page_name(static_cast<int>(mode));
    }
}

void sim_view_on_event(ViewState &state, std::uint32_t id)
{
    // Other events leave the page alone.
    if (id == VELOX_EV_PAGE_HUD) {
        state.page = sim_view_page_name(VELOX_UI_MODE_HUD);
    } else if (id == VELOX_EV_PAGE_HOME) {
        state.page = sim_view_page_name(VELOX_UI_MODE_HOME);
    }
}

std::string sim_view_title(const ViewState &state)
{
    // A fresh state gives "velox-sim view | page: - | not recording | last command: none | no
    // framebuffer".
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
