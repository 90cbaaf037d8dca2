// What velox-sim's window shows in its title: the page on screen, whether the recorder
// records, and the last command that came on the queue.
#ifndef VELOX_SIM_VIEW_STATE_H
#define VELOX_SIM_VIEW_STATE_H

#include "queue_reader.h"

#include <cstdint>
#include <string>

struct ViewState {
    std::string page;         // work name, empty until the user interface names one
    bool recording = false;   // the status record's rec_switch
    bool have_fb = false;     // the framebuffer file holds a whole screen
    std::string last_command; // text of the last queue record, empty before the first
};

// A record from the queue: the last command, and the page when it is "ui_mode N".
void sim_view_on_command(ViewState &state, const QueueRecord &record);
// A page event that velox-sim sent: VELOX_EV_PAGE_HUD opens the HUD, VELOX_EV_PAGE_HOME the home page
// (the user interface announces no "ui_mode" when it goes from the HUD back home).
void sim_view_on_event(ViewState &state, std::uint32_t id);
// The work that a "ui_mode" number names, or "ui_mode N" for a number of no work.
std::string sim_view_page_name(int ui_mode);

std::string sim_view_title(const ViewState &state);

#endif
