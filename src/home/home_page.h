// State and operations shared by the files of the home page: its objects, its notice slots,
// the once-a-second callbacks and the pure rules behind them. Main loop unless said otherwise.
#ifndef HOME_PAGE_H
#define HOME_PAGE_H

#include "tav_notice_slot.h"

#include "lvgl/lvgl.h"

#include <cstdint>
#include <ctime>

// Objects of the page; null before the first show and after destroy.
extern lv_obj_t *home_parent;
extern lv_obj_t *date_time_label;
extern lv_obj_t *icon_sd;
extern lv_obj_t *icon_mic;
extern lv_obj_t *icon_res;
extern lv_obj_t *icon_gps;
extern lv_obj_t *icon_wifi;
extern lv_obj_t *rec_time_label;
extern int resolution; // last resolution code: 1 4K, 2 2K, 3 full HD

// The slots besides sd_overlay (tav_home.h). Their mutexes live as long as the process:
// the recorder-event thread may take them at any time, also while the page is destroyed.
extern NoticeSlot s_app_slot;
extern NoticeSlot s_rear_slot;
extern NoticeSlot s_edog_slot;
extern NoticeSlot icon_rec; // obj: the recording indicator; lock: the recording state
extern NoticeSlot s_park_slot;
extern NoticeSlot s_fatigue_slot;

// Page set-up.
void init_status(void);
void update_date_time(lv_timer_t *timer); // user data: the label to write

// Status icons: each sets its picture and does nothing while its icon does not exist.
void update_sd_card(int out);
void update_mic_icon(int on); // main loop; update_mic is the recorder-event entry
void update_gps(int on);
void update_res(int code);
void update_wifi(int on);
// The once-a-second refresh of the icons, the indicator and the notices.
void update_icon(lv_timer_t *timer);

// Recording indicator: one step per refresh tick.
void update_rec(void);
// The recording flag set at the first show when the recorder says it is not recording.
void home_rec_set_stopped(void);

// Notices. Builders remove the slot's object and build anew when asked; the caller holds the
// slot's lock where the builder reads `active`.
void TavLvglNoticeHandler(void);
void sdcard_overlay(int state);
void home_show_overlay(int show);
void HomeRearCameraNotice(int state);
void ParkModeNotice(void);
void FatigueReminderNotice(void);
// Ticks a timed notice stays on screen.
constexpr int kRearCameraTicks = 4;
constexpr int kParkModeTicks = 9;
constexpr int kFatigueTicks = 4;

// Speed-camera alert.
constexpr int kEdogNoAlert = -1;
void read_edog_info(lv_timer_t *timer);
void update_edog_img(int mode, int value, int limit, int speed);
// Alert mode 0 to 4 of an alert type, or kEdogNoAlert.
int edog_alert_mode(std::int32_t type, std::int32_t limit, std::int32_t speed);
// Digits of n, most significant first, into digits; returns how many (0 to 3). A negative
// number has no digit pictures and gives none.
int edog_digits(std::int32_t n, int digits[3]);

// Test seams: the clock read by update_date_time (nullptr: time()); the recording state and
// the slots' words back to their values at program start (the page must be destroyed).
void tav_home_set_time_source(std::time_t (*now)(std::time_t *));
void tav_home_reset_state(void);
void home_rec_reset(void);

#endif
