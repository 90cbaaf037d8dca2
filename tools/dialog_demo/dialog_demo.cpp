// Dialog demo: draws the three dialog styles (toast, full-screen confirmation with its ok
// button, bottom bar) on the virtual framebuffer through the program's own dialog manager and
// widgets, and writes a PNG of the framebuffer for each step into the folder given as its argument.
//
// The texts are the English ones of the language file. Nothing in the running program queues a
// dialog, so this is where they can be seen. A development aid; it is not installed.
#include "tav_dialog_mgr.h"
#include "tav_lang.h"
#include "tav_string_pool.h"
#include "tav_ui_widgets.h"

#include "fb_capture.h"

#include "display/fbdev.h"
#include "lvgl/lvgl.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int HOR = 320;
constexpr int VER = 172;
constexpr std::uint16_t COLOR_HOME_LAYER = 0x8000;

std::vector<lv_color_t> s_buf(static_cast<size_t>(HOR) * VER);
lv_disp_draw_buf_t s_draw_buf;
lv_disp_drv_t s_disp_drv;
lv_indev_drv_t s_finger_drv;
lv_point_t s_finger_at{0, 0};
bool s_finger_down = false;

void finger_read(lv_indev_drv_t *, lv_indev_data_t *data)
{
    data->point = s_finger_at;
    data->state = s_finger_down ? LV_INDEV_STATE_PRESSED : LV_INDEV_STATE_RELEASED;
}

// Runs the main loop for ms milliseconds.
void run_for(int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        lv_timer_handler();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The text of a language-file key in the loaded language, or the key itself.
const char *text(const char *key)
{
    for (int id = 0; id < TAV_STRING_ID_COUNT; id++) {
        if (std::strcmp(osdstringpool[id], key) == 0) {
            const char *t = lang(id);
            return t != nullptr ? t : key;
        }
    }
    return key;
}

bool capture(const std::string &dir, const char *name)
{
    std::string error;
    const std::string path = dir + "/" + name;
    if (!sim_capture_fb(sim_default_fb_path(), path, error)) {
        std::fprintf(stderr, "dialog_demo: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("dialog_demo: wrote %s\n", path.c_str());
    return true;
}

void click(lv_coord_t x, lv_coord_t y)
{
    s_finger_at = {x, y};
    s_finger_down = true;
    run_for(100);
    s_finger_down = false;
    run_for(100);
}

} // namespace

extern "C" uint32_t custom_tick_get(void)
{
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog_demo <output folder>\n");
        return 2;
    }
    const std::string out = argv[1];

    lv_init();
    fbdev_init();
    lv_disp_draw_buf_init(&s_draw_buf, s_buf.data(), nullptr, static_cast<uint32_t>(s_buf.size()));
    lv_disp_drv_init(&s_disp_drv);
    s_disp_drv.hor_res = HOR;
    s_disp_drv.ver_res = VER;
    s_disp_drv.draw_buf = &s_draw_buf;
    s_disp_drv.antialiasing = 0;
    s_disp_drv.flush_cb = fbdev_flush;
    lv_disp_drv_register(&s_disp_drv);
    lv_indev_drv_init(&s_finger_drv);
    s_finger_drv.type = LV_INDEV_TYPE_POINTER;
    s_finger_drv.read_cb = finger_read;
    lv_indev_drv_register(&s_finger_drv);

    tav_select_language("en_US");
    lv_obj_t *scr = lv_scr_act();
    lv_obj_set_style_bg_color(scr, tav_color_rgb565(COLOR_HOME_LAYER), LV_PART_MAIN);
    lv_obj_set_style_bg_opa(scr, LV_OPA_COVER, LV_PART_MAIN);
    tav_mgr_dialog_start();
    run_for(100);

    bool ok = true;
    // A toast for three seconds.
    tav_mgr_dialog_request({.iDlgLevel = 1,
                            .iDlgTypeID = DLG_TYPE_TOAST,
                            .iDlgStyle = DLG_STYLE_NORMAL,
                            .user = text("IDS_DS_OPEN_WIFI_AP_TOAST"),
                            .u8BgOpa = LV_OPA_COVER,
                            .iDuration = 3000});
    run_for(600);
    ok = capture(out, "dialog_toast.png") && ok;
    run_for(3000);

    // A confirmation that stays until its ok button is pressed.
    tav_mgr_dialog_request({.iDlgLevel = 2,
                            .iDlgTypeID = DLG_TYPE_CONFIRM,
                            .iDlgStyle = DLG_STYLE_FULL_SCREEN,
                            .user = text("IDS_DS_IS_DELETE"),
                            .u8BgOpa = 230});
    run_for(600);
    ok = capture(out, "dialog_confirm.png") && ok;
    lv_obj_t *confirm = tav_mgr_dialog_get_obj(DLG_TYPE_CONFIRM);
    lv_obj_t *ok_box = confirm != nullptr ? lv_obj_get_child(confirm, 2) : nullptr;
    if (ok_box != nullptr) {
        lv_area_t a;
        lv_obj_get_coords(ok_box, &a);
        click(static_cast<lv_coord_t>((a.x1 + a.x2) / 2), static_cast<lv_coord_t>((a.y1 + a.y2) / 2));
    }
    if (tav_mgr_dialog_get_state(DLG_TYPE_CONFIRM) != 0) {
        std::fprintf(stderr, "dialog_demo: the ok button did not close the confirmation\n");
        ok = false;
    }
    run_for(300);
    ok = capture(out, "dialog_confirm_closed.png") && ok;

    // A bar along the bottom until it is deleted.
    tav_mgr_dialog_request({.iDlgLevel = 1,
                            .iDlgTypeID = DLG_TYPE_BAR,
                            .iDlgStyle = DLG_STYLE_CUSTOM,
                            .user = text("IDS_DS_SD_CARD_LOW_CAPACITY"),
                            .u8BgOpa = LV_OPA_COVER});
    run_for(600);
    ok = capture(out, "dialog_bar.png") && ok;
    tav_mgr_dialog_delete(DLG_TYPE_BAR);
    tav_mgr_dialog_stop();
    tav_clean_language();
    return ok ? 0 : 1;
}
