// Invalidated areas of a display and their redraw: join overlapping areas where that is cheaper, draw
// each area (screen, then top and system layer) into the draw buffer and hand it to flush_cb.
#include "lv_refr.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "../font/lv_font_fmt_txt.h"
#include "../hal/lv_hal_disp_private.hpp"
#include "../hal/lv_hal_tick.h"
#include "../misc/lv_log.h"
#include "../misc/lv_math.h"
#include "../misc/lv_mem.h"
#include "../misc/lv_timer.h"

namespace
{

lv_disp_t *s_disp_refr = nullptr; /* the display being refreshed */
uint32_t s_px_num = 0;            /* pixels drawn by the running refresh */

/* Merge every pair of touching areas whose bounding box is smaller than the two together. */
void join_areas(lv_disp_t *disp)
{
    for (uint32_t join_in = 0; join_in < disp->inv_p; join_in++) {
        if (disp->inv_area_joined[join_in] != 0) {
            continue;
        }
        for (uint32_t join_from = 0; join_from < disp->inv_p; join_from++) {
            if (disp->inv_area_joined[join_from] != 0 || join_in == join_from) {
                continue;
            }
            if (!_lv_area_is_on(&disp->inv_areas[join_in], &disp->inv_areas[join_from])) {
                continue;
            }
            lv_area_t joined;
            _lv_area_join(&joined, &disp->inv_areas[join_in], &disp->inv_areas[join_from]);
            if (lv_area_get_size(&joined) <
                lv_area_get_size(&disp->inv_areas[join_in]) + lv_area_get_size(&disp->inv_areas[join_from])) {
                disp->inv_areas[join_in] = joined;
                disp->inv_area_joined[join_from] = 1;
            }
        }
    }
}

/* The topmost object that alone covers `area` (so nothing below it needs drawing), or NULL. */
lv_obj_t *top_covering_obj(const lv_area_t *area, lv_obj_t *obj)
{
    if (!_lv_area_is_in(area, &obj->coords, 0) || lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) {
        return nullptr;
    }
    lv_cover_check_info_t info;
    info.res = LV_COVER_RES_COVER;
    info.area = area;
    lv_event_send(obj, LV_EVENT_COVER_CHECK, &info);
    if (info.res == LV_COVER_RES_MASKED) {
        return nullptr;
    }
    const int32_t child_cnt = static_cast<int32_t>(lv_obj_get_child_cnt(obj));
    for (int32_t i = child_cnt - 1; i >= 0; i--) {
        lv_obj_t *found = top_covering_obj(area, lv_obj_get_child(obj, i));
        if (found != nullptr) {
            return found;
        }
    }
    return info.res == LV_COVER_RES_COVER ? obj : nullptr;
}

void refr_obj(lv_draw_ctx_t *draw_ctx, lv_obj_t *obj)
{
    if (lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) {
        return;
    }
    lv_obj_redraw(draw_ctx, obj);
}

void send_post_draw(lv_obj_t *obj, lv_draw_ctx_t *draw_ctx)
{
    lv_event_send(obj, LV_EVENT_DRAW_POST_BEGIN, draw_ctx);
    lv_event_send(obj, LV_EVENT_DRAW_POST, draw_ctx);
    lv_event_send(obj, LV_EVENT_DRAW_POST_END, draw_ctx);
}

/* Draw top_obj with its children, then everything drawn after it: its younger siblings and those of
 * each ancestor, and the ancestors' post-draw parts. */
void refr_obj_and_children(lv_draw_ctx_t *draw_ctx, lv_obj_t *top_obj)
{
    if (top_obj == nullptr) {
        return;
    }
    refr_obj(draw_ctx, top_obj);
    lv_obj_t *border = top_obj;
    lv_obj_t *parent = lv_obj_get_parent(top_obj);
    while (parent != nullptr) {
        bool after = false;
        const uint32_t child_cnt = lv_obj_get_child_cnt(parent);
        for (uint32_t i = 0; i < child_cnt; i++) {
            lv_obj_t *child = lv_obj_get_child(parent, static_cast<int32_t>(i));
            if (after) {
                refr_obj(draw_ctx, child);
            } else if (child == border) {
                after = true;
            }
        }
        send_post_draw(parent, draw_ctx);
        border = parent;
        parent = lv_obj_get_parent(parent);
    }
}

void call_flush_cb(lv_disp_drv_t *drv, const lv_area_t *area, void *buf)
{
    lv_area_t out = *area;
    lv_area_move(&out, drv->offset_x, drv->offset_y);
    drv->flush_cb(drv, &out, static_cast<lv_color_t *>(buf));
}

void wait_flushing(lv_disp_drv_t *drv)
{
    while (drv->draw_buf->flushing) {
        if (drv->wait_cb != nullptr) {
            drv->wait_cb(drv);
        }
    }
}

/* The rendered area turned to the panel's own orientation: the area in panel coordinates and its
 * pixels, row after row. 90: panel x = y, panel y = ver_res - 1 - x; 180: both mirrored; 270: panel
 * x = hor_res - 1 - y, panel y = x (hor_res / ver_res are the panel's). */
std::vector<uint16_t> &rotation_buf()
{
    static std::vector<uint16_t> buf;
    return buf;
}

void flush_rotated(lv_disp_drv_t *drv, const lv_area_t *area, void *buf)
{
    const int32_t w = lv_area_get_width(area);
    const int32_t h = lv_area_get_height(area);
    auto *src = static_cast<uint16_t *>(buf);
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    lv_area_t out;
    if (drv->rotated == LV_DISP_ROT_180) {
        std::reverse(src, src + n); /* in place: the buffer goes to the driver anyway */
        out.x1 = static_cast<lv_coord_t>(drv->hor_res - 1 - area->x2);
        out.x2 = static_cast<lv_coord_t>(drv->hor_res - 1 - area->x1);
        out.y1 = static_cast<lv_coord_t>(drv->ver_res - 1 - area->y2);
        out.y2 = static_cast<lv_coord_t>(drv->ver_res - 1 - area->y1);
        call_flush_cb(drv, &out, src);
        return;
    }
    std::vector<uint16_t> &rot = rotation_buf();
    rot.resize(n);
    const bool r90 = drv->rotated == LV_DISP_ROT_90;
    /* The turned picture is h pixels wide and w rows high. */
    for (int32_t y = 0; y < h; y++) {
        for (int32_t x = 0; x < w; x++) {
            const int32_t row = r90 ? w - 1 - x : x;
            const int32_t col = r90 ? y : h - 1 - y;
            rot[static_cast<size_t>(row) * static_cast<size_t>(h) + static_cast<size_t>(col)] =
                src[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        }
    }
    if (r90) {
        out.x1 = area->y1;
        out.x2 = area->y2;
        out.y1 = static_cast<lv_coord_t>(drv->ver_res - 1 - area->x2);
        out.y2 = static_cast<lv_coord_t>(drv->ver_res - 1 - area->x1);
    } else {
        out.x1 = static_cast<lv_coord_t>(drv->hor_res - 1 - area->y2);
        out.x2 = static_cast<lv_coord_t>(drv->hor_res - 1 - area->y1);
        out.y1 = area->x1;
        out.y2 = area->x2;
    }
    call_flush_cb(drv, &out, rot.data());
}

/* Hand the rendered buffer to the driver; with two buffers switch to the other one. */
void draw_buf_flush(lv_disp_t *disp)
{
    lv_disp_drv_t *drv = disp->driver;
    lv_disp_draw_buf_t *draw_buf = drv->draw_buf;
    lv_draw_ctx_t *draw_ctx = drv->draw_ctx;
    lv_draw_wait_for_finish(draw_ctx);

    /* The other buffer must be free before this one is handed over. */
    if (draw_buf->buf1 != nullptr && draw_buf->buf2 != nullptr) {
        wait_flushing(drv);
    }
    draw_buf->flushing = 1;
    draw_buf->flushing_last = (draw_buf->last_area && draw_buf->last_part) ? 1 : 0;
    const bool flushing_last = draw_buf->flushing_last != 0;
    if (drv->flush_cb != nullptr) {
        if (drv->rotated != LV_DISP_ROT_NONE && drv->sw_rotate) {
            flush_rotated(drv, draw_ctx->buf_area, draw_ctx->buf);
        } else {
            call_flush_cb(drv, draw_ctx->buf_area, draw_ctx->buf);
        }
    } else {
        draw_buf->flushing = 0; /* nobody would ever call lv_disp_flush_ready */
        draw_buf->flushing_last = 0;
    }
    if (draw_buf->buf1 != nullptr && draw_buf->buf2 != nullptr && (!drv->direct_mode || flushing_last)) {
        draw_buf->buf_act = draw_buf->buf_act == draw_buf->buf1 ? draw_buf->buf2 : draw_buf->buf1;
    }
}

/* Render the area draw_ctx->buf_area / clip_area of the display into the active buffer. */
void refr_area_part(lv_draw_ctx_t *draw_ctx)
{
    lv_disp_t *disp = s_disp_refr;
    lv_disp_drv_t *drv = disp->driver;
    lv_disp_draw_buf_t *draw_buf = drv->draw_buf;

    /* With one buffer, or two full-screen ones that swap, the buffer drawn into must not be in
     * the driver's hands any more. */
    const bool full_sized =
        draw_buf->size == static_cast<uint32_t>(drv->hor_res) * static_cast<uint32_t>(drv->ver_res);
    if ((draw_buf->buf1 != nullptr && draw_buf->buf2 == nullptr) ||
        (draw_buf->buf1 != nullptr && draw_buf->buf2 != nullptr && full_sized)) {
        wait_flushing(drv);
    }

    lv_obj_t *top_act_scr =
        disp->act_scr != nullptr ? top_covering_obj(draw_ctx->buf_area, disp->act_scr) : nullptr;
    lv_obj_t *top_prev_scr =
        disp->prev_scr != nullptr ? top_covering_obj(draw_ctx->buf_area, disp->prev_scr) : nullptr;

    /* Nothing covers the area: start from the display's background. */
    if (top_act_scr == nullptr && top_prev_scr == nullptr) {
        lv_draw_rect_dsc_t dsc;
        lv_draw_rect_dsc_init(&dsc);
        dsc.bg_color = disp->bg_color;
        dsc.bg_opa = disp->bg_opa;
        dsc.bg_img_src = disp->bg_img;
        dsc.bg_img_opa = disp->bg_opa;
        lv_area_t a = screen_area(disp);
        if (draw_ctx->draw_bg != nullptr) {
            draw_ctx->draw_bg(draw_ctx, &dsc, &a);
        } else {
            lv_draw_rect(draw_ctx, &dsc, draw_ctx->buf_area);
        }
    }

    if (disp->draw_prev_over_act) {
        refr_obj_and_children(draw_ctx, top_act_scr != nullptr ? top_act_scr : disp->act_scr);
        if (disp->prev_scr != nullptr) {
            refr_obj_and_children(draw_ctx, top_prev_scr != nullptr ? top_prev_scr : disp->prev_scr);
        }
    } else {
        if (disp->prev_scr != nullptr) {
            refr_obj_and_children(draw_ctx, top_prev_scr != nullptr ? top_prev_scr : disp->prev_scr);
        }
        refr_obj_and_children(draw_ctx, top_act_scr != nullptr ? top_act_scr : disp->act_scr);
    }
    /* The layers are always drawn over the screens. */
    refr_obj_and_children(draw_ctx, disp->top_layer);
    refr_obj_and_children(draw_ctx, disp->sys_layer);

    if (!drv->full_refresh) {
        draw_buf_flush(disp);
    }
}

/* Rows of an area of width w that fit the draw buffer at once. */
int32_t max_rows(lv_disp_t *disp, int32_t w, int32_t h)
{
    int32_t rows = static_cast<int32_t>(disp->driver->draw_buf->size / static_cast<uint32_t>(w));
    rows = LV_MIN(rows, h);
    if (disp->driver->rounder_cb != nullptr) {
        /* Shrink until the rounded strip still fits the buffer. */
        while (rows > 0) {
            lv_area_t tmp = {0, 0, static_cast<lv_coord_t>(w - 1), static_cast<lv_coord_t>(rows - 1)};
            disp->driver->rounder_cb(disp->driver, &tmp);
            if (lv_area_get_size(&tmp) <= disp->driver->draw_buf->size) {
                break;
            }
            rows--;
        }
    }
    return LV_MAX(rows, 1);
}

void refr_area(const lv_area_t *area_p)
{
    lv_disp_t *disp = s_disp_refr;
    lv_disp_drv_t *drv = disp->driver;
    lv_draw_ctx_t *draw_ctx = drv->draw_ctx;
    draw_ctx->buf = drv->draw_buf->buf_act;

    /* Full refresh and direct mode draw at screen coordinates into a screen-sized buffer. */
    if (drv->full_refresh || drv->direct_mode) {
        lv_area_t disp_area = screen_area(disp);
        draw_ctx->buf_area = &disp_area;
        if (drv->full_refresh) {
            drv->draw_buf->last_part = 1;
            draw_ctx->clip_area = &disp_area;
        } else {
            drv->draw_buf->last_part = drv->draw_buf->last_area;
            draw_ctx->clip_area = area_p;
        }
        refr_area_part(draw_ctx);
        draw_ctx->buf_area = nullptr;
        draw_ctx->clip_area = nullptr;
        return;
    }

    /* Otherwise the area is drawn in strips as tall as the buffer allows. */
    const int32_t w = lv_area_get_width(area_p);
    const int32_t h = lv_area_get_height(area_p);
    const int32_t y2 = LV_MIN(static_cast<int32_t>(area_p->y2), lv_disp_get_ver_res(disp) - 1);
    const int32_t rows = max_rows(disp, w, h);
    for (int32_t row = area_p->y1; row <= y2; row += rows) {
        lv_area_t sub = *area_p;
        sub.y1 = static_cast<lv_coord_t>(row);
        sub.y2 = static_cast<lv_coord_t>(LV_MIN(row + rows - 1, y2));
        if (drv->rounder_cb != nullptr) {
            drv->rounder_cb(drv, &sub);
        }
        draw_ctx->buf = drv->draw_buf->buf_act;
        draw_ctx->buf_area = &sub;
        draw_ctx->clip_area = &sub;
        if (sub.y2 >= y2) {
            drv->draw_buf->last_part = 1;
        }
        refr_area_part(draw_ctx);
    }
    draw_ctx->buf_area = nullptr;
    draw_ctx->clip_area = nullptr;
}

void refr_invalid_areas(lv_disp_t *disp)
{
    s_px_num = 0;
    if (disp->inv_p == 0) {
        return;
    }
    int32_t last_i = 0;
    for (int32_t i = static_cast<int32_t>(disp->inv_p) - 1; i >= 0; i--) {
        if (disp->inv_area_joined[i] == 0) {
            last_i = i;
            break;
        }
    }
    lv_disp_drv_t *drv = disp->driver;
    drv->draw_buf->last_area = 0;
    drv->draw_buf->last_part = 0;
    disp->rendering_in_progress = 1;
    for (int32_t i = 0; i < static_cast<int32_t>(disp->inv_p); i++) {
        if (disp->inv_area_joined[i] != 0) {
            continue;
        }
        if (i == last_i) {
            drv->draw_buf->last_area = 1;
        }
        drv->draw_buf->last_part = 0;
        refr_area(&disp->inv_areas[i]);
        s_px_num += lv_area_get_size(&disp->inv_areas[i]);
    }
    disp->rendering_in_progress = 0;
}

} // namespace

void _lv_refr_init(void)
{
    s_disp_refr = nullptr;
}

void lv_refr_now(lv_disp_t *disp)
{
    if (disp != nullptr) {
        if (disp->refr_timer != nullptr) {
            _lv_disp_refr_timer(disp->refr_timer);
        }
        return;
    }
    for (lv_disp_t *d = lv_disp_get_next(nullptr); d != nullptr; d = lv_disp_get_next(d)) {
        if (d->refr_timer != nullptr) {
            _lv_disp_refr_timer(d->refr_timer);
        }
    }
}

void lv_obj_redraw(lv_draw_ctx_t *draw_ctx, lv_obj_t *obj)
{
    const lv_area_t *clip_ori = draw_ctx->clip_area;

    /* The object itself may draw a little outside its box (its extra draw size). */
    lv_area_t obj_ext = obj->coords;
    const lv_coord_t ext = _lv_obj_get_ext_draw_size(obj);
    lv_area_increase(&obj_ext, ext, ext);
    lv_area_t clip_obj;
    const bool visible = _lv_area_intersect(&clip_obj, clip_ori, &obj_ext);
    const bool overflow = lv_obj_has_flag(obj, LV_OBJ_FLAG_OVERFLOW_VISIBLE);
    const bool should_draw = visible || overflow;
    if (should_draw) {
        draw_ctx->clip_area = &clip_obj;
        lv_event_send(obj, LV_EVENT_DRAW_MAIN_BEGIN, draw_ctx);
        lv_event_send(obj, LV_EVENT_DRAW_MAIN, draw_ctx);
        lv_event_send(obj, LV_EVENT_DRAW_MAIN_END, draw_ctx);
    }

    /* Children are clipped to this object unless it lets them overflow. */
    lv_area_t clip_children;
    bool draw_children = true;
    if (overflow) {
        clip_children = *clip_ori;
    } else {
        draw_children = _lv_area_intersect(&clip_children, clip_ori, &obj->coords);
    }
    if (draw_children) {
        draw_ctx->clip_area = &clip_children;
        const uint32_t child_cnt = lv_obj_get_child_cnt(obj);
        for (uint32_t i = 0; i < child_cnt; i++) {
            refr_obj(draw_ctx, lv_obj_get_child(obj, static_cast<int32_t>(i)));
        }
    }

    if (should_draw) {
        draw_ctx->clip_area = &clip_obj;
        send_post_draw(obj, draw_ctx);
    }
    draw_ctx->clip_area = clip_ori;
}

void _lv_inv_area(lv_disp_t *disp, const lv_area_t *area_p)
{
    disp = disp_or_default(disp);
    if (disp == nullptr) {
        return;
    }
    if (disp->rendering_in_progress) {
        LV_LOG_ERROR("detected modifying dirty areas in render");
        return;
    }
    if (area_p == nullptr) {
        disp->inv_p = 0;
        return;
    }
    const lv_area_t scr = screen_area(disp);
    lv_area_t com;
    if (!_lv_area_intersect(&com, area_p, &scr)) {
        return; /* off screen */
    }
    /* In full-refresh mode any change redraws the whole screen. */
    if (disp->driver->full_refresh) {
        disp->inv_areas[0] = scr;
        disp->inv_area_joined[0] = 0;
        disp->inv_p = 1;
        if (disp->refr_timer != nullptr) {
            lv_timer_resume(disp->refr_timer);
        }
        return;
    }
    if (disp->driver->rounder_cb != nullptr) {
        disp->driver->rounder_cb(disp->driver, &com);
    }
    /* Already covered by a stored area: nothing to add. */
    for (uint32_t i = 0; i < disp->inv_p; i++) {
        if (_lv_area_is_in(&com, &disp->inv_areas[i], 0)) {
            return;
        }
    }
    if (disp->inv_p < LV_INV_BUF_SIZE) {
        disp->inv_areas[disp->inv_p] = com;
    } else {
        /* Out of room: redraw the whole screen instead. */
        disp->inv_p = 0;
        disp->inv_areas[0] = scr;
    }
    disp->inv_area_joined[disp->inv_p] = 0;
    disp->inv_p++;
    if (disp->refr_timer != nullptr) {
        lv_timer_resume(disp->refr_timer);
    }
}

lv_disp_t *_lv_refr_get_disp_refreshing(void)
{
    return s_disp_refr;
}

void _lv_refr_set_disp_refreshing(lv_disp_t *disp)
{
    s_disp_refr = disp;
}

namespace
{

/* Gives back the display that was being refreshed before this refresh (none outside a refresh) when the
 * refresh ends: drawing code asks for it (its anti-aliasing), and a display removed later must not be
 * found there. */
struct RefreshingDisplay {
    lv_disp_t *before = s_disp_refr;

    RefreshingDisplay() = default;
    RefreshingDisplay(const RefreshingDisplay &) = delete;
    RefreshingDisplay &operator=(const RefreshingDisplay &) = delete;
    ~RefreshingDisplay()
    {
        s_disp_refr = before;
    }
};

} // namespace

void _lv_disp_refr_timer(lv_timer_t *timer)
{
    const uint32_t start = lv_tick_get();
    const RefreshingDisplay refreshing;
    if (timer != nullptr) {
        s_disp_refr = static_cast<lv_disp_t *>(timer->user_data);
        /* Sleep until something is invalidated again (paused before drawing, so that changes made
         * while drawing wake it up). */
        lv_timer_pause(timer);
    } else {
        s_disp_refr = lv_disp_get_default();
    }
    lv_disp_t *disp = s_disp_refr;
    if (disp == nullptr) {
        return;
    }

    /* Positions may change here, which invalidates more areas. */
    if (disp->act_scr != nullptr) {
        lv_obj_update_layout(disp->act_scr);
    }
    if (disp->prev_scr != nullptr) {
        lv_obj_update_layout(disp->prev_scr);
    }
    if (disp->top_layer != nullptr) {
        lv_obj_update_layout(disp->top_layer);
    }
    if (disp->sys_layer != nullptr) {
        lv_obj_update_layout(disp->sys_layer);
    }

    if (disp->act_scr == nullptr) {
        disp->inv_p = 0;
        LV_LOG_WARN("there is no active screen");
        return;
    }
    if (disp->driver->draw_ctx == nullptr || disp->driver->draw_buf == nullptr) {
        disp->inv_p = 0;
        LV_LOG_WARN("the display has no draw buffer or draw context");
        return;
    }

    join_areas(disp);
    refr_invalid_areas(disp);

    if (disp->inv_p != 0) {
        /* In full-refresh mode the single screen-sized frame goes out once everything is drawn. */
        if (disp->driver->full_refresh) {
            lv_area_t disp_area = screen_area(disp);
            lv_draw_ctx_t *draw_ctx = disp->driver->draw_ctx;
            draw_ctx->buf = disp->driver->draw_buf->buf_act;
            draw_ctx->buf_area = &disp_area;
            draw_buf_flush(disp);
            draw_ctx->buf_area = nullptr;
        }
        memset(disp->inv_areas, 0, sizeof(disp->inv_areas));
        memset(disp->inv_area_joined, 0, sizeof(disp->inv_area_joined));
        disp->inv_p = 0;
        if (disp->driver->monitor_cb != nullptr) {
            disp->driver->monitor_cb(disp->driver, lv_tick_elaps(start), s_px_num);
        }
    }
    lv_mem_buf_free_all();
    _lv_font_clean_up_fmt_txt(); /* scratch of compressed glyphs */
}
