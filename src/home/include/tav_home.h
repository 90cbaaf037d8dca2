// The home page: its work callbacks, and the entries through which the recorder's events
// reach its icons, recording indicator and notices.
#ifndef TAV_HOME_H
#define TAV_HOME_H

#include "tav_notice_slot.h"
#include "tav_pos_mgr.h"

// Work callbacks of the "home" row.
int tav_ui_home_init(void);
int tav_ui_home_show(void);
int tav_ui_home_hide(void);
int tav_ui_home_destroy(void);
int tav_ui_home_key(int code, int value);
void tav_ui_home_update_language(PosParms parms);

// Recording events (recorder-event thread): state only, drawn at the next refresh tick.
int start_recording(int kind);
void stop_recording(void);
int end_emergency(void);
// Microphone icon; from the recorder-event thread the change is handed to the main loop.
void update_mic(int on);

// Notice requests (recorder-event thread; sdcard_status also on the main loop).
void sdcard_status(int state);
int home_app_status(int status);
void FatigueReminderStatus(void);
int RearCameraStatus(void);
int ParkModeStatus(void);

// The SD-card notice slot; the HUD hides its object while the HUD's app overlay is up.
extern NoticeSlot sd_overlay;

#endif
