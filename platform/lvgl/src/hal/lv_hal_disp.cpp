// Registration of displays.
#include "lv_hal_disp.h"
#include "../core/lv_disp.h"
#include "../core/lv_obj.h"
#include "../core/lv_refr.h"
#include "../core/lv_theme.h"
#include "../draw/sw/lv_draw_sw.h"
#include "../misc/lv_log.h"
#include "../misc/lv_mem.h"
#include "../misc/lv_new.hpp"
#include "../misc/lv_owned_list.hpp"
#include "../themes/default/lv_theme_default.h"
#include "lv_hal_disp_private.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

// Owns the registered displays; the raw lv_disp_t pointers handed out stay valid until
// lv_disp_remove erases the entry. The static inside the function is built on first use, so
// callers don't depend on initialisation order.
lv_owned_list<lv_disp_t> &disp_list()
{
    static lv_owned_list<lv_disp_t> list;
    return list;
}

// Borrowed pointer into the list, null while no display is registered.
lv_disp_t *disp_def = nullptr;

} // namespace

// The result is still null when there is no default, so the getters test it again.
lv_disp_t *disp_or_default(lv_disp_t *disp)
{
    return disp != nullptr ? disp : disp_def;
}

const lv_disp_t *disp_or_default(const lv_disp_t *disp)
{
    return disp != nullptr ? disp : disp_def;
}

lv_area_t screen_area(lv_disp_t *disp)
{
    lv_area_t a;
    // Area corners are inclusive, hence the -1: 320 x 240 gives (0, 0) to (319, 239). The getters
    // already account for rotation.
    lv_area_set(&a, 0, 0, static_cast<lv_coord_t>(lv_disp_get_hor_res(disp) - 1),
                static_cast<lv_coord_t>(lv_disp_get_ver_res(disp) - 1));
    return a;
}

extern "C" {

// Clears the whole struct, so call it before setting any field. The draw buffer and flush callback
// stay null and must be filled in before registration.
void lv_disp_drv_init(lv_disp_drv_t *driver)
{
    std::memset(driver, 0, sizeof(*driver));
    driver->hor_res = 320;
    driver->ver_res = 240;
    // Not positive means "unset": the physical getters then return the logical resolution.
    driver->physical_hor_res = -1;
    driver->physical_ver_res = -1;
    driver->offset_x = 0;
    driver->offset_y = 0;
    driver->antialiasing = 1;
    driver->screen_transp = 0;
    driver->dpi = LV_DPI_DEF;
    driver->color_chroma_key = lv_color_chroma_key();
    driver->draw_ctx_init = lv_draw_sw_init_ctx;
    driver->draw_ctx_deinit = lv_draw_sw_deinit_ctx;
    // Registration allocates this many bytes for draw_ctx_init to fill, so a driver that swaps the
    // init function must keep the size in step with it.
    driver->draw_ctx_size = sizeof(lv_draw_sw_ctx_t);
}

// The size counts pixels, not bytes. The buffers are only referenced, so they must outlive their
// use by the display.
void lv_disp_draw_buf_init(lv_disp_draw_buf_t *draw_buf, void *buf1, void *buf2, uint32_t size_in_px_cnt)
{
    std::memset(draw_buf, 0, sizeof(*draw_buf));
    draw_buf->buf1 = buf1;
    draw_buf->buf2 = buf2;
    draw_buf->buf_act = buf1;
    draw_buf->size = size_in_px_cnt;
}

// Keeps the driver by pointer, so it must live as long as the display.
lv_disp_t *lv_disp_drv_register(lv_disp_drv_t *driver)
{
    if (driver == nullptr || driver->draw_buf == nullptr || driver->flush_cb == nullptr) {
        LV_LOG_ERROR("a display driver needs a draw buffer and a flush callback");
        return nullptr;
    }
    // A context supplied by the caller is kept, but lv_disp_remove releases it with std::free, so
    // it must come from malloc or calloc. If a later step here fails, the context stays on the
    // driver and a retry reuses it.
    if (driver->draw_ctx == nullptr) {
        void *mem = std::calloc(1, driver->draw_ctx_size);
        if (mem == nullptr) {
            LV_LOG_ERROR("out of memory for the draw context");
            return nullptr;
        }
        auto *draw_ctx = static_cast<lv_draw_ctx_t *>(mem);
        driver->draw_ctx_init(driver, draw_ctx);
        driver->draw_ctx = draw_ctx;
    }

    std::unique_ptr<lv_disp_t> owned = lv_new_record<lv_disp_t>();
    if (owned == nullptr) {
        return nullptr;
    }
    lv_disp_t *disp = owned.get();
    // Inserting at the front keeps the newest display first. disp was taken before the move, which
    // empties owned.
    if (!lv_grow([&] { disp_list().insert(disp_list().begin(), std::move(owned)); })) {
        return nullptr;
    }
    disp->driver = driver;

    /* Screens made from here on belong to the new display. */
    lv_disp_t *disp_def_before = disp_def;
    disp_def = disp;

    disp->refr_timer = lv_timer_create(_lv_disp_refr_timer, LV_DISP_DEF_REFR_PERIOD, disp);

    // A full refresh draws the screen in one piece: 320 x 240 needs 76800 pixels, so a buffer of
    // 12800 turns the flag off in the caller's driver.
    if (driver->full_refresh && driver->draw_buf->size < static_cast<uint32_t>(driver->hor_res) *
                                                             static_cast<uint32_t>(driver->ver_res)) {
        driver->full_refresh = 0;
        LV_LOG_WARN("full_refresh requires at least screen sized draw buffer(s)");
    }

    disp->bg_color = lv_color_white();
    disp->bg_opa = LV_OPA_COVER;

#if LV_USE_THEME_DEFAULT
    // One default theme serves all displays: the first registration creates it and later ones
    // share it. It is set before the screens are created because new objects take their styles
    // from the display's theme.
    if (!lv_theme_default_is_inited()) {
        disp->theme =
            lv_theme_default_init(disp, lv_palette_main(LV_PALETTE_BLUE), lv_palette_main(LV_PALETTE_RED),
                                  LV_THEME_DEFAULT_DARK, LV_FONT_DEFAULT);
    } else {
        disp->theme = lv_theme_default_get();
    }
#endif

    disp->act_scr = lv_obj_create(nullptr);
    disp->top_layer = lv_obj_create(nullptr);
    disp->sys_layer = lv_obj_create(nullptr);
    // Both layers lie above the active screen; without styles they don't hide it, and without the
    // clickable flag they don't take its input.
    lv_obj_remove_style_all(disp->top_layer);
    lv_obj_remove_style_all(disp->sys_layer);
    lv_obj_clear_flag(disp->top_layer, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_clear_flag(disp->sys_layer, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_scrollbar_mode(disp->top_layer, LV_SCROLLBAR_MODE_OFF);
    lv_obj_set_scrollbar_mode(disp->sys_layer, LV_SCROLLBAR_MODE_OFF);

    lv_obj_invalidate(disp->act_scr);

    // An existing default is put back, so only a display registered while there was none becomes
    // the default.
    disp_def = disp_def_before != nullptr ? disp_def_before : disp;

    /* Draw the first frame on the first run of the timer handler. */
    lv_timer_ready(disp->refr_timer);
    // cppcheck-suppress returnDanglingLifetime ; the list it was moved into owns it now
    return disp;
}

void lv_disp_drv_update(lv_disp_t *disp, lv_disp_drv_t *new_drv)
{
    // Must come first: screen_area reads the resolution and rotation through disp->driver. new_drv
    // may be the current driver, as in lv_disp_set_rotation.
    disp->driver = new_drv;
    if (disp->driver->full_refresh &&
        disp->driver->draw_buf->size <
            static_cast<uint32_t>(disp->driver->hor_res) * static_cast<uint32_t>(disp->driver->ver_res)) {
        disp->driver->full_refresh = 0;
        LV_LOG_WARN("full_refresh requires at least screen sized draw buffer(s)");
    }
    for (uint32_t i = 0; i < disp->screen_cnt; i++) {
        lv_obj_t *scr = disp->screens[i];
        // Screens have no parent to size them, so their coordinates are set directly; marking the
        // layout dirty lets the children follow.
        scr->coords = screen_area(disp);
        lv_obj_mark_layout_as_dirty(scr);
    }
    const lv_area_t a = screen_area(disp);
    _lv_inv_area(disp, &a);
    if (disp->driver->drv_update_cb != nullptr) {
        disp->driver->drv_update_cb(disp->driver);
    }
}

void lv_disp_remove(lv_disp_t *disp)
{
    auto &list = disp_list();
    // Compares addresses only, so a pointer that is not in the list is never dereferenced and the
    // call does nothing.
    auto it = std::find_if(list.begin(), list.end(), [disp](const auto &d) { return d.get() == disp; });
    if (it == list.end()) {
        return;
    }
    const bool was_default = disp_def == disp;
    if (_lv_refr_get_disp_refreshing() == disp) {
        _lv_refr_set_disp_refreshing(nullptr);
    }

    /* Input devices of this display are deleted with it. */
    lv_indev_t *indev = lv_indev_get_next(nullptr);
    while (indev != nullptr) {
        // Fetched before the deletion, after which indev can no longer be used to step on.
        lv_indev_t *next = lv_indev_get_next(indev);
        if (indev->driver->disp == disp) {
            lv_indev_delete(indev);
        }
        indev = next;
    }

    /* Deleting a screen removes it from disp->screens. */
    lv_disp_t *def_before = disp_def;
    // Makes the dying display the default while its objects go, so code that falls back to the
    // default works on the right one.
    disp_def = disp;
    if (disp->sys_layer != nullptr) {
        lv_obj_del(disp->sys_layer);
        disp->sys_layer = nullptr;
    }
    if (disp->top_layer != nullptr) {
        lv_obj_del(disp->top_layer);
        disp->top_layer = nullptr;
    }
    // Ends only because each deletion lowers screen_cnt and moves another screen into slot 0.
    while (disp->screen_cnt != 0) {
        lv_obj_del(disp->screens[0]);
    }
    disp_def = def_before;
    std::free(disp->screens);
    disp->screens = nullptr;

    // The timer holds disp as its user data, so it has to go before the record is erased.
    if (disp->refr_timer != nullptr) {
        lv_timer_del(disp->refr_timer);
    }
    if (disp->driver->draw_ctx != nullptr) {
        if (disp->driver->draw_ctx_deinit != nullptr) {
            disp->driver->draw_ctx_deinit(disp->driver, disp->driver->draw_ctx);
        }
        std::free(disp->driver->draw_ctx);
        // The driver outlives the display; with a null context it can be registered again and gets
        // a new one.
        disp->driver->draw_ctx = nullptr;
    }
    // Destroys the display, so disp must not be dereferenced past this point.
    list.erase(it);
    if (was_default) {
        // Picks the newest remaining display: after registering A, B and C, removing a default A
        // selects C.
        disp_def = list.empty() ? nullptr : list.front().get();
    }
}

// Null is accepted and leaves no default; getters called with null then return their fallback
// values.
void lv_disp_set_default(lv_disp_t *disp)
{
    disp_def = disp;
}

lv_disp_t *lv_disp_get_default(void)
{
    return disp_def;
}

lv_coord_t lv_disp_get_hor_res(lv_disp_t *disp)
{
    disp = disp_or_default(disp);
    if (disp == nullptr) {
        return 0;
    }
    // A quarter turn swaps the axes: a 320 x 240 driver rotated by 90 reports 240 here and 320
    // vertically.
    switch (disp->driver->rotated) {
    case LV_DISP_ROT_90:
    case LV_DISP_ROT_270:
        return disp->driver->ver_res;
    default:
        return disp->driver->hor_res;
    }
}

lv_coord_t lv_disp_get_ver_res(lv_disp_t *disp)
{
    disp = disp_or_default(disp);
    if (disp == nullptr) {
        return 0;
    }
    switch (disp->driver->rotated) {
    case LV_DISP_ROT_90:
    case LV_DISP_ROT_270:
        return disp->driver->hor_res;
    default:
        return disp->driver->ver_res;
    }
}

lv_coord_t lv_disp_get_physical_hor_res(lv_disp_t *disp)
{
    disp = disp_or_default(disp);
    if (disp == nullptr) {
        return 0;
    }
    // A configured physical size is returned unswapped, whereas the fallback follows the rotation.
    return disp->driver->physical_hor_res > 0 ? disp->driver->physical_hor_res : lv_disp_get_hor_res(disp);
}

lv_coord_t lv_disp_get_physical_ver_res(lv_disp_t *disp)
{
    disp = disp_or_default(disp);
    if (disp == nullptr) {
        return 0;
    }
    return disp->driver->physical_ver_res > 0 ? disp->driver->physical_ver_res : lv_disp_get_ver_res(disp);
}

lv_coord_t lv_disp_get_offset_x(lv_disp_t *disp)
{
    disp = disp_or_default(disp);
    return disp == nullptr ? lv_coord_t{0} : disp->driver->offset_x;
}

lv_coord_t lv_disp_get_offset_y(lv_disp_t *disp)
{
    disp = disp_or_default(disp);
    return disp == nullptr ? lv_coord_t{0} : disp->driver->offset_y;
}

bool lv_disp_get_antialiasing(lv_disp_t *disp)
{
    disp = disp_or_default(disp);
    return disp != nullptr && disp->driver->antialiasing != 0;
}

lv_coord_t lv_disp_get_dpi(const lv_disp_t *disp)
{
    disp = disp_or_default(disp);
    if (disp == nullptr) {
        return LV_DPI_DEF;
    }
    return static_cast<lv_coord_t>(disp->driver->dpi);
}

void lv_disp_set_rotation(lv_disp_t *disp, lv_disp_rot_t rotation)
{
    disp = disp_or_default(disp);
    if (disp == nullptr) {
        return;
    }
    disp->driver->rotated = rotation;
    // Passing the same driver again resizes the screens, invalidates the display and runs the
    // driver's update callback.
    lv_disp_drv_update(disp, disp->driver);
}

lv_disp_rot_t lv_disp_get_rotation(lv_disp_t *disp)
{
    disp = disp_or_default(disp);
    if (disp == nullptr) {
        return LV_DISP_ROT_NONE;
    }
    return static_cast<lv_disp_rot_t>(disp->driver->rotated);
}

// Clears the last-flush flag too, so a driver that needs lv_disp_flush_is_last must ask before
// calling this.
void LV_ATTRIBUTE_FLUSH_READY lv_disp_flush_ready(lv_disp_drv_t *disp_drv)
{
    disp_drv->draw_buf->flushing = 0;
    disp_drv->draw_buf->flushing_last = 0;
}

bool LV_ATTRIBUTE_FLUSH_READY lv_disp_flush_is_last(lv_disp_drv_t *disp_drv)
{
    return disp_drv->draw_buf->flushing_last != 0;
}

lv_disp_t *lv_disp_get_next(lv_disp_t *disp)
{
    return lv_owned_list_next(disp_list(), disp);
}

// Unlike the resolution getters, this has no fallback to the default display: disp must not be
// null.
lv_disp_draw_buf_t *lv_disp_get_draw_buf(lv_disp_t *disp)
{
    return disp->driver->draw_buf;
}

} // extern "C"
