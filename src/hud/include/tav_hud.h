// HUD clock work: a large 24-hour clock of digit pictures on a near-black page, with the
// phone app's picture over it while the app is connected, and the way back to the home page
// when the app goes.
#ifndef TAV_HUD_H
#define TAV_HUD_H

#include "tav_pos_mgr.h"

#include <ctime>

// Work callbacks of the "hud" row (main loop).
int tav_ui_hud_init(void);
int tav_ui_hud_show(void);
int tav_ui_hud_hide(void);
int tav_ui_hud_destroy(void);
int tav_ui_hud_key(int code, int value);         // the HUD takes no key
void tav_ui_hud_update_language(PosParms parms); // the HUD has no text

// App status from the recorder while the HUD is the current main page (receive thread):
// 1 the app connected, anything else it went. Applied at the clock's next tick. Returns 0.
int hud_app_status(int status);
// Applies the app status: run at the end of every clock tick (main loop).
void TavLvglHudNoticeHandler(void);
// Makes (show != 0) or removes (show == 0) the app picture over the clock (main loop).
void hud_show_overlay(int show);

// Test seam: where the clock reads the local time (nullptr: the system's local time).
void tav_ui_hud_set_time_source(void (*read_local_time)(std::tm *out));

#endif
