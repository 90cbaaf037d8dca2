// The speed-camera alert: read once a second from the status record and drawn anew on the
// active screen, a picture by alert type with the value, limit and speed in digit pictures.
#include "home_page.h"
#include "tav_shareinfo.h"
#include "tav_ui_widgets.h"

#include <mutex>

namespace
{

constexpr const char *kBackgrounds[] = {"D:detect_photo.png", "D:detect_photo2.png", "D:detect_route.png",
                                        "D:lawing.png", "D:park_error.png"};
constexpr int kModeCount = 5;

constexpr const char *kSmallDigits[] = {"D:w_0.png", "D:w_1.png", "D:w_2.png", "D:w_3.png", "D:w_4.png",
                                        "D:w_5.png", "D:w_6.png", "D:w_7.png", "D:w_8.png", "D:w_9.png"};
constexpr const char *kBigDigits[] = {"D:b_0.png", "D:b_1.png", "D:b_2.png", "D:b_3.png", "D:b_4.png",
                                      "D:b_5.png", "D:b_6.png", "D:b_7.png", "D:b_8.png", "D:b_9.png"};

constexpr lv_coord_t kDigitWidth = 46;
constexpr lv_coord_t kRowHeight = 37;
constexpr lv_coord_t kRowWidth = 3 * kDigitWidth;

// Alert types that warn of a camera: photo picture below the limit, the other at or above.
constexpr std::int32_t kCameraTypes[] = {1, 2, 3, 9, 21, 22, 28, 29, 39, 41, 43, 91, 92, 93};

// The two modes that show a value only.
bool value_only(int mode)
{
    return mode == 3 || mode == 4;
}

// An empty row of the container; its digits flow left to right.
lv_obj_t *create_row(lv_obj_t *container, lv_coord_t width)
{
    lv_obj_t *row = lv_obj_create(container);
    lv_obj_remove_style_all(row);
    lv_obj_set_size(row, width, kRowHeight);
    lv_obj_set_flex_flow(row, LV_FLEX_FLOW_ROW);
    return row;
}

void add_digits(lv_obj_t *row, std::int32_t n, const char *const *pictures)
{
    int digits[3] = {};
    const int count = edog_digits(n, digits);
    for (int i = 0; i < count; ++i) {
        lv_obj_t *img = lv_img_create(row);
        lv_img_set_src(img, pictures[digits[i]]);
    }
}

// A row of small digits centred in 138 x 37, placed by its centre.
void add_small_row(lv_obj_t *container, std::int32_t n, lv_coord_t x, lv_coord_t y)
{
    lv_obj_t *row = create_row(container, kRowWidth);
    lv_obj_set_flex_align(row, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER);
    lv_obj_align(row, LV_ALIGN_CENTER, x, y);
    add_digits(row, n, kSmallDigits);
}

// The speed in big digits, from the row's left edge; the row is as wide as its digits.
void add_speed_row(lv_obj_t *container, std::int32_t speed)
{
    lv_obj_t *row = nullptr;
    if (speed > 99) {
        row = create_row(container, kRowWidth);
        lv_obj_align(row, LV_ALIGN_LEFT_MID, 34, -3);
    } else {
        row = create_row(container, speed < 10 ? kDigitWidth : 2 * kDigitWidth);
        lv_obj_align(row, LV_ALIGN_LEFT_MID, 43, -3);
    }
    add_digits(row, speed, kBigDigits);
}

} // namespace

int edog_alert_mode(std::int32_t type, std::int32_t limit, std::int32_t speed)
{
    for (const std::int32_t camera : kCameraTypes) {
        if (type == camera) {
            return limit <= speed ? 1 : 0;
        }
    }
    if (type == 4) {
        return 4;
    }
    if (type == 8) {
        return 2;
    }
    if (type == 42) {
        return 3;
    }
    if (type > 100) {
        return 2;
    }
    return kEdogNoAlert;
}

int edog_digits(std::int32_t n, int digits[3])
{
    if (n < 0) {
        return 0;
    }
    if (n > 99) {
        digits[0] = (n / 100) % 10;
        digits[1] = (n / 10) % 10;
        digits[2] = n % 10;
        return 3;
    }
    if (n < 10) {
        digits[0] = n % 10;
        return 1;
    }
    digits[0] = (n / 10) % 10;
    digits[1] = n % 10;
    return 2;
}

void update_edog_img(int mode, int value, int limit, int speed)
{
    if (s_edog_slot.obj != nullptr) {
        lv_obj_del(s_edog_slot.obj);
        s_edog_slot.obj = nullptr;
    }
    if (mode < 0 || mode >= kModeCount) {
        return;
    }
    if (s_app_slot.obj != nullptr) {
        // Nothing is drawn over the phone app's overlay.
        return;
    }

    lv_obj_t *container = lv_obj_create(lv_disp_get_scr_act(lv_disp_get_default()));
    lv_obj_remove_style_all(container);
    lv_obj_set_size(container, lv_pct(100), lv_pct(100));
    lv_obj_set_style_bg_opa(container, LV_OPA_TRANSP, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    s_edog_slot.obj = container;

    lv_obj_t *background = lv_img_create(container);
    lv_img_set_src(background, kBackgrounds[mode]);
    lv_obj_align(background, LV_ALIGN_CENTER, 0, 0);
    lv_obj_set_style_img_opa(background, LV_OPA_COVER, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));

    add_small_row(container, value, 50, value_only(mode) ? 10 : 30);
    if (value_only(mode)) {
        return;
    }
    add_small_row(container, limit, 40, -20);
    add_speed_row(container, speed);
}

void read_edog_info(lv_timer_t *)
{
    tav_shareinfo_read_part(TAV_PART_EDOG);
    std::int32_t type = 0;
    std::int32_t value = 0;
    std::int32_t limit = 0;
    std::int32_t speed = 0;
    {
        // The four fields belong together: read them in one hold of the mirror's lock.
        std::lock_guard<std::mutex> lock(shareInfoLock);
        type = tav_rec_i32(shareInfo, TAV_OFF_EDOG_TYPE);
        value = tav_rec_i32(shareInfo, TAV_OFF_EDOG_VALUE);
        limit = tav_rec_i32(shareInfo, TAV_OFF_EDOG_LIMIT);
        speed = tav_rec_i32(shareInfo, TAV_OFF_EDOG_SPEED);
    }
    update_edog_img(edog_alert_mode(type, limit, speed), value, limit, speed);
}
