// The status icons of the home page and the once-a-second refresh that repaints them, the
// recording indicator and the notices from the shared status record.
#include "home_page.h"
#include "tav_home.h"
#include "tav_shareinfo.h"
#include "velox_lvgl_lock.h"

#include <mutex>

namespace
{

void set_picture(lv_obj_t *icon, const char *picture)
{
    if (icon != nullptr) {
        lv_img_set_src(icon, picture);
    }
}

// The microphone states a posted change can carry; the user data points at one of them.
int s_mic_states[2] = {0, 1};

void apply_mic_change(void *state)
{
    update_mic_icon(*static_cast<const int *>(state));
}

} // namespace

void update_sd_card(int out)
{
    set_picture(icon_sd, out != 0 ? "D:icon_sd_out.png" : "D:icon_sd_in.png");
}

void update_mic_icon(int on)
{
    set_picture(icon_mic, on != 0 ? "D:icon_mic.png" : "D:icon_nomic.png");
}

void update_mic(int on)
{
    // Called on the recorder-event thread, which must not touch the graphics objects:
    // the main loop makes the change at its next pass.
    velox_lvgl_async_call(apply_mic_change, &s_mic_states[on != 0 ? 1 : 0]);
}

void update_gps(int on)
{
    set_picture(icon_gps, on != 0 ? "D:gps_open.png" : "D:gps_off.png");
}

void update_res(int code)
{
    const char *picture = "D:icon_4k.png";
    if (code == 2) {
        picture = "D:icon_2k.png";
    } else if (code == 3) {
        picture = "D:icon_fhd.png";
    }
    set_picture(icon_res, picture);
}

void update_wifi(int on)
{
    set_picture(icon_wifi, on != 0 ? "D:icon_wifi.png" : "D:icon_nowifi.png");
}

void update_icon(lv_timer_t *)
{
    tav_shareinfo_read_part(TAV_PART_GPS);
    tav_shareinfo_read_part(TAV_PART_STORAGE);
    tav_shareinfo_read_part(TAV_PART_NETWORK);
    tav_shareinfo_read_part(TAV_PART_VIDEO);
    tav_shareinfo_read_part(TAV_PART_CAPTURE);
    tav_shareinfo_read_part(TAV_PART_RECORDING);

    update_gps(tav_shareinfo_i32(TAV_OFF_GPS_STATE) > 1 ? 1 : 0);
    if (tav_shareinfo_i32(TAV_OFF_SD_BLOCKED) != 0) {
        update_sd_card(1);
    } else {
        update_sd_card(CheckSdCardStatus() != 0 ? 1 : 0);
    }
    update_rec();
    update_wifi(tav_shareinfo_i32(TAV_OFF_WIFI_ON));
    update_mic_icon(tav_shareinfo_i32(TAV_OFF_MIC_ON));
    TavLvglNoticeHandler();
    resolution = tav_shareinfo_resolution_code();
    update_res(resolution);
}
