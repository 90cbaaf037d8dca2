// What the recorder's events and keys reach: the pages' entries, the dialog manager and the
// screenshot. The program uses the real ones; a test gives its own to watch the calls.
#ifndef TAV_CARIMPL_PAGES_H
#define TAV_CARIMPL_PAGES_H

struct CarimplPages {
    void (*sdcard_status)(int state);
    int (*home_app_status)(int status);
    int (*hud_app_status)(int status);
    int (*start_recording)(int kind);
    void (*stop_recording)(void);
    int (*end_emergency)(void);
    void (*FatigueReminderStatus)(void);
    void (*update_mic)(int on);
    int (*RearCameraStatus)(void);
    int (*ParkModeStatus)(void);
    int (*tav_mgr_dialog_key_handle)(int code, int value);
    void (*tav_screenshot_capture)(void);
};

// The entries the handlers call from now on; null puts the real ones back. Set before the
// link starts (the handlers read it on the receive thread).
void tav_carimpl_set_pages(const CarimplPages *pages);

#endif
