// The recording indicator: the recording state that the recorder's events set, and the
// once-a-tick step that counts the recording time and blinks the indicator picture.
#include "home_page.h"
#include "tav_home.h"
#include "tav_shareinfo.h"
#include "tav_ui_page.h"

#include <cstdio>
#include <mutex>

namespace
{

constexpr const char *kRecPicture = "D:icon_recing.png";
constexpr const char *kEmergPicture = "D:icon_emerg.png";

// Guarded by the lock of slot icon_rec: written on the recorder-event thread.
int s_rec_on = 1;
std::uint8_t s_rec_mode = 0;
int s_rec_seconds = 0;

// Blink phases: main loop only. They carry over from one recording to the next.
int s_rec_blink = 1;
int s_emerg_blink = 1;

// Shows or hides the indicator by one blink phase and inverts the phase.
void blink(lv_obj_t *indicator, const char *picture, int &phase)
{
    if (phase != 0) {
        lv_img_set_src(indicator, picture);
        show_interface(indicator);
    } else {
        hide_interface(indicator);
    }
    phase = phase != 0 ? 0 : 1;
}

} // namespace

int start_recording(int kind)
{
    tav_shareinfo_read_part(TAV_PART_RECORDING);
    tav_shareinfo_read_part(TAV_PART_STORAGE);
    int fault = 0;
    std::int32_t rec_kind = 0;
    {
        std::lock_guard<std::mutex> lock(shareInfoLock);
        fault = tav_rec_sd_fault(shareInfo);
        rec_kind = tav_rec_i32(shareInfo, TAV_OFF_REC_KIND);
    }

    std::lock_guard<std::mutex> lock(icon_rec.lock);
    if (fault != 0) {
        // No indicator while the card is faulty, whatever the recorder reports.
        s_rec_on = 0;
        return fault;
    }
    if (kind == 0) {
        s_rec_on = 1;
        s_rec_seconds = 0;
        if (rec_kind == 2 || rec_kind == 128) {
            s_rec_mode = 2;
            return 2;
        }
        s_rec_mode = 0;
        return 0;
    }
    if (kind == 1) {
        // An emergency recording goes on with the time of the recording that was running.
        s_rec_on = 1;
        s_rec_mode = 1;
        return 0;
    }
    s_rec_on = 1;
    s_rec_mode = static_cast<std::uint8_t>(kind);
    s_rec_seconds = 0;
    return 0;
}

void stop_recording(void)
{
    std::lock_guard<std::mutex> lock(icon_rec.lock);
    s_rec_on = 0;
}

int end_emergency(void)
{
    std::lock_guard<std::mutex> lock(icon_rec.lock);
    s_rec_mode = 0;
    s_rec_on = 1;
    s_rec_seconds = 0;
    return 0;
}

void home_rec_set_stopped(void)
{
    std::lock_guard<std::mutex> lock(icon_rec.lock);
    s_rec_on = 0;
}

void home_rec_reset(void)
{
    std::lock_guard<std::mutex> lock(icon_rec.lock);
    s_rec_on = 1;
    s_rec_mode = 0;
    s_rec_seconds = 0;
    s_rec_blink = 1;
    s_emerg_blink = 1;
}

void update_rec(void)
{
    int on = 0;
    int seconds = 0;
    std::uint8_t mode = 0;
    {
        std::lock_guard<std::mutex> lock(icon_rec.lock);
        on = s_rec_on;
        if (on != 0) {
            ++s_rec_seconds;
        } else {
            s_rec_seconds = 0;
        }
        seconds = s_rec_seconds;
        mode = s_rec_mode;
    }

    lv_obj_t *indicator = icon_rec.obj;
    if (on == 0) {
        if (indicator != nullptr) {
            lv_img_set_src(indicator, kRecPicture);
            hide_interface(indicator);
        }
        if (rec_time_label != nullptr) {
            lv_label_set_text(rec_time_label, "00:00");
            hide_interface(rec_time_label);
        }
        return;
    }

    if (rec_time_label != nullptr) {
        // Minutes are not limited: from 100 minutes on the field has three digits.
        char text[24];
        // NOLINTNEXTLINE(cert-err33-c) two ints fit in 24 bytes
        snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
        show_interface(rec_time_label);
        lv_label_set_text(rec_time_label, text);
    }
    if (indicator != nullptr) {
        if (mode != 0) {
            blink(indicator, kEmergPicture, s_emerg_blink);
        } else {
            blink(indicator, kRecPicture, s_rec_blink);
        }
    }
}
