// Draw descriptors from styles, the extra drawing size, and the base object's
// drawing: background (and border) in DRAW_MAIN, a late border in DRAW_POST.
#include "../draw/lv_draw.h"
#include "lv_obj.h"
#include "lv_obj_private.hpp"

namespace
{

// Multiplies two opacities and drops the low 8 bits, so 200 scaled by 128 gives 25600 >> 8 = 100.
// The shift divides by 256 rather than 255, so even 255 by 255 comes out as 254. Callers therefore
// skip the call when the object's opacity is at least LV_OPA_MAX.
lv_opa_t scale_opa(lv_opa_t opa, lv_opa_t by)
{
    return static_cast<lv_opa_t>((static_cast<uint32_t>(opa) * by) >> 8);
}

// Works on a copy of the object's coordinates, so layout geometry stays untouched. A transform
// width of 5 turns x 10..109 into 5..114. The cover check and both draw passes share this helper,
// which keeps the area claimed as covered equal to the area painted.
void transformed_coords(lv_obj_t *obj, lv_area_t *coords)
{
    lv_area_copy(coords, &obj->coords);
    const lv_coord_t w = lv_obj_get_style_transform_width(obj, LV_PART_MAIN);
    const lv_coord_t h = lv_obj_get_style_transform_height(obj, LV_PART_MAIN);
    lv_area_increase(coords, w, h);
}

} // namespace

// Handles three events for the main part and ignores every other code. The cover check answers
// through the event parameter whether the object alone hides the queried area, while the two draw
// events paint around the children.
void _lv_obj_draw_main(lv_event_t *e)
{
    lv_obj_t *obj = lv_event_get_target(e);
    const lv_event_code_t code = lv_event_get_code(e);

    if (code == LV_EVENT_COVER_CHECK) {
        auto *info = static_cast<lv_cover_check_info_t *>(lv_event_get_param(e));
        // A MASKED result set by an earlier handler is final and must not be downgraded to COVER
        // or NOT_COVER below.
        if (info->res == LV_COVER_RES_MASKED) {
            return;
        }
        // Tested before geometry and opacity, so a corner-clipping object reports MASKED even when
        // its background would not cover the area.
        if (lv_obj_get_style_clip_corner(obj, LV_PART_MAIN)) {
            info->res = LV_COVER_RES_MASKED;
            return;
        }
        const lv_coord_t r = lv_obj_get_style_radius(obj, LV_PART_MAIN);
        lv_area_t coords;
        transformed_coords(obj, &coords);
        // The radius takes part in the test: an area that reaches into a rounded-off corner is not
        // covered, although it lies inside the bounding rectangle.
        if (!_lv_area_is_in(info->area, &coords, r)) {
            info->res = LV_COVER_RES_NOT_COVER;
            return;
        }
        if (lv_obj_get_style_bg_opa(obj, LV_PART_MAIN) < LV_OPA_MAX) {
            info->res = LV_COVER_RES_NOT_COVER;
            return;
        }
        if (lv_obj_get_style_opa(obj, LV_PART_MAIN) < LV_OPA_MAX) {
            info->res = LV_COVER_RES_NOT_COVER;
            return;
        }
        if (lv_obj_get_style_blend_mode(obj, LV_PART_MAIN) != LV_BLEND_MODE_NORMAL) {
            info->res = LV_COVER_RES_NOT_COVER;
            return;
        }
        // Reached only when the area is inside the shape and the background is opaque and blended
        // normally.
        info->res = LV_COVER_RES_COVER;
    } else if (code == LV_EVENT_DRAW_MAIN) {
        lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
        lv_draw_rect_dsc_t dsc;
        lv_draw_rect_dsc_init(&dsc);
        /* With border_post the border waits for DRAW_POST, over the children. */
        if (lv_obj_get_style_border_post(obj, LV_PART_MAIN)) {
            dsc.border_post = 1;
        }
        // This call never writes border_post, so the flag set above survives it.
        lv_obj_init_draw_rect_dsc(obj, LV_PART_MAIN, &dsc);
        lv_area_t coords;
        transformed_coords(obj, &coords);
        lv_draw_rect(draw_ctx, &dsc, &coords);
    } else if (code == LV_EVENT_DRAW_POST) {
        // Without border_post the border was already painted in the main pass, so there is nothing
        // left to draw here.
        if (lv_obj_get_style_border_post(obj, LV_PART_MAIN)) {
            lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
            lv_draw_rect_dsc_t dsc;
            lv_draw_rect_dsc_init(&dsc);
            // These zeros are input for lv_obj_init_draw_rect_dsc, which skips a layer whose
            // opacity is already transparent. Only border_opa keeps its initial value, so only the
            // border is drawn. The zeros must be set after the init call and before the style
            // lookup.
            dsc.bg_opa = LV_OPA_TRANSP;
            dsc.bg_img_opa = LV_OPA_TRANSP;
            dsc.outline_opa = LV_OPA_TRANSP;
            dsc.shadow_opa = LV_OPA_TRANSP;
            lv_obj_init_draw_rect_dsc(obj, LV_PART_MAIN, &dsc);
            lv_area_t coords;
            transformed_coords(obj, &coords);
            lv_draw_rect(draw_ctx, &dsc, &coords);
        }
    }
}

extern "C" {

// The opacity fields of draw_dsc are both input and output: a layer that arrives transparent stays
// so, and the others are read from the styles. The caller must therefore initialise the descriptor
// first.
void lv_obj_init_draw_rect_dsc(lv_obj_t *obj, uint32_t part, lv_draw_rect_dsc_t *draw_dsc)
{
    const lv_opa_t opa = lv_obj_get_style_opa_recursive(obj, part);
    // Other parts stop here with just the opacities cleared and the remaining fields as they were.
    // The main part carries on and is faded by the scaling at the end.
    if (part != LV_PART_MAIN && opa <= LV_OPA_MIN) {
        draw_dsc->bg_opa = LV_OPA_TRANSP;
        draw_dsc->bg_img_opa = LV_OPA_TRANSP;
        draw_dsc->border_opa = LV_OPA_TRANSP;
        draw_dsc->outline_opa = LV_OPA_TRANSP;
        draw_dsc->shadow_opa = LV_OPA_TRANSP;
        return;
    }

    draw_dsc->radius = lv_obj_get_style_radius(obj, part);
    draw_dsc->blend_mode = lv_obj_get_style_blend_mode(obj, part);

    if (draw_dsc->bg_opa != LV_OPA_TRANSP) {
        draw_dsc->bg_opa = lv_obj_get_style_bg_opa(obj, part);
        if (draw_dsc->bg_opa > LV_OPA_MIN) {
            draw_dsc->bg_color = lv_obj_get_style_bg_color(obj, part);
            const lv_grad_dsc_t *grad = lv_obj_get_style_bg_grad(obj, part);
            // A complete gradient descriptor takes precedence and is copied whole, with its own
            // stops and direction. Otherwise a two-stop gradient is built from the separate style
            // properties, running from the background color to the gradient color.
            if (grad != nullptr && grad->dir != LV_GRAD_DIR_NONE) {
                draw_dsc->bg_grad = *grad;
            } else {
                draw_dsc->bg_grad.dir = lv_obj_get_style_bg_grad_dir(obj, part);
                if (draw_dsc->bg_grad.dir != LV_GRAD_DIR_NONE) {
                    draw_dsc->bg_grad.stops[0].color = draw_dsc->bg_color;
                    draw_dsc->bg_grad.stops[0].frac =
                        static_cast<uint8_t>(lv_obj_get_style_bg_main_stop(obj, part));
                    draw_dsc->bg_grad.stops[1].color = lv_obj_get_style_bg_grad_color(obj, part);
                    draw_dsc->bg_grad.stops[1].frac =
                        static_cast<uint8_t>(lv_obj_get_style_bg_grad_stop(obj, part));
                    draw_dsc->bg_grad.stops_count = 2;
                }
            }
        }
    }

    draw_dsc->border_width = lv_obj_get_style_border_width(obj, part);
    // A zero width leaves border_opa at the caller's value, so the opacity alone does not tell
    // whether there is a border.
    if (draw_dsc->border_width != 0) {
        if (draw_dsc->border_opa != LV_OPA_TRANSP) {
            draw_dsc->border_opa = lv_obj_get_style_border_opa(obj, part);
            if (draw_dsc->border_opa > LV_OPA_MIN) {
                draw_dsc->border_side = lv_obj_get_style_border_side(obj, part);
                draw_dsc->border_color = lv_obj_get_style_border_color(obj, part);
            }
        }
    }

    draw_dsc->outline_width = lv_obj_get_style_outline_width(obj, part);
    if (draw_dsc->outline_width != 0) {
        if (draw_dsc->outline_opa != LV_OPA_TRANSP) {
            draw_dsc->outline_opa = lv_obj_get_style_outline_opa(obj, part);
            if (draw_dsc->outline_opa > LV_OPA_MIN) {
                draw_dsc->outline_pad = lv_obj_get_style_outline_pad(obj, part);
                draw_dsc->outline_color = lv_obj_get_style_outline_color(obj, part);
            }
        }
    }

    if (draw_dsc->bg_img_opa != LV_OPA_TRANSP) {
        draw_dsc->bg_img_src = lv_obj_get_style_bg_img_src(obj, part);
        if (draw_dsc->bg_img_src != nullptr) {
            draw_dsc->bg_img_opa = lv_obj_get_style_bg_img_opa(obj, part);
            if (draw_dsc->bg_img_opa > LV_OPA_MIN) {
                // A background image may be a font symbol instead of a bitmap, so the part's text
                // font goes along with it.
                draw_dsc->bg_img_symbol_font = lv_obj_get_style_text_font(obj, part);
                draw_dsc->bg_img_recolor = lv_obj_get_style_bg_img_recolor(obj, part);
                draw_dsc->bg_img_recolor_opa = lv_obj_get_style_bg_img_recolor_opa(obj, part);
                draw_dsc->bg_img_tiled = lv_obj_get_style_bg_img_tiled(obj, part);
            }
        }
    }

    draw_dsc->shadow_width = lv_obj_get_style_shadow_width(obj, part);
    if (draw_dsc->shadow_width != 0) {
        if (draw_dsc->shadow_opa > LV_OPA_MIN) {
            draw_dsc->shadow_opa = lv_obj_get_style_shadow_opa(obj, part);
            if (draw_dsc->shadow_opa > LV_OPA_MIN) {
                draw_dsc->shadow_ofs_x = lv_obj_get_style_shadow_ofs_x(obj, part);
                draw_dsc->shadow_ofs_y = lv_obj_get_style_shadow_ofs_y(obj, part);
                draw_dsc->shadow_spread = lv_obj_get_style_shadow_spread(obj, part);
                draw_dsc->shadow_color = lv_obj_get_style_shadow_color(obj, part);
            }
        }
    }

    // Scaling comes last, so the checks above compare the unscaled style opacities. With an object
    // opacity of 128, a background of 255 becomes 127, and layers that were transparent remain 0.
    if (opa < LV_OPA_MAX) {
        draw_dsc->bg_opa = scale_opa(draw_dsc->bg_opa, opa);
        draw_dsc->bg_img_opa = scale_opa(draw_dsc->bg_img_opa, opa);
        draw_dsc->border_opa = scale_opa(draw_dsc->border_opa, opa);
        draw_dsc->shadow_opa = scale_opa(draw_dsc->shadow_opa, opa);
        draw_dsc->outline_opa = scale_opa(draw_dsc->outline_opa, opa);
    }
}

// When the text would be invisible the function returns early with only opa written, so callers
// must look at opa before relying on the other fields.
void lv_obj_init_draw_label_dsc(lv_obj_t *obj, uint32_t part, lv_draw_label_dsc_t *draw_dsc)
{
    draw_dsc->opa = lv_obj_get_style_text_opa(obj, part);
    if (draw_dsc->opa <= LV_OPA_MIN) {
        return;
    }
    const lv_opa_t opa = lv_obj_get_style_opa_recursive(obj, part);
    if (opa < LV_OPA_MAX) {
        draw_dsc->opa = scale_opa(draw_dsc->opa, opa);
    }
    // Checked again because two visible values can multiply to nothing: 10 scaled by 20 is 200 >>
    // 8 = 0.
    if (draw_dsc->opa <= LV_OPA_MIN) {
        return;
    }
    draw_dsc->color = lv_obj_get_style_text_color(obj, part);
    draw_dsc->letter_space = lv_obj_get_style_text_letter_space(obj, part);
    draw_dsc->line_space = lv_obj_get_style_text_line_space(obj, part);
    draw_dsc->decor = lv_obj_get_style_text_decor(obj, part);
    draw_dsc->blend_mode = lv_obj_get_style_blend_mode(obj, part);
    draw_dsc->font = lv_obj_get_style_text_font(obj, part);
    // Read from the main part whatever part is asked for, so all text of the object shares one
    // base direction.
    draw_dsc->bidi_dir = lv_obj_get_style_base_dir(obj, LV_PART_MAIN);
}

// Follows the label version: opa is settled first, and an invisible image leaves the other fields
// untouched.
void lv_obj_init_draw_img_dsc(lv_obj_t *obj, uint32_t part, lv_draw_img_dsc_t *draw_dsc)
{
    draw_dsc->opa = lv_obj_get_style_img_opa(obj, part);
    if (draw_dsc->opa <= LV_OPA_MIN) {
        return;
    }
    const lv_opa_t opa = lv_obj_get_style_opa_recursive(obj, part);
    if (opa < LV_OPA_MAX) {
        draw_dsc->opa = scale_opa(draw_dsc->opa, opa);
    }
    if (draw_dsc->opa <= LV_OPA_MIN) {
        return;
    }
    draw_dsc->angle = 0;
    draw_dsc->zoom = LV_IMG_ZOOM_NONE;
    // The pivot is relative to the object's top-left corner and uses integer halves, so a width of
    // 101 gives 50.
    draw_dsc->pivot.x = static_cast<lv_coord_t>(lv_area_get_width(&obj->coords) / 2);
    draw_dsc->pivot.y = static_cast<lv_coord_t>(lv_area_get_height(&obj->coords) / 2);
    draw_dsc->recolor_opa = lv_obj_get_style_img_recolor_opa(obj, part);
    if (draw_dsc->recolor_opa > 0) {
        draw_dsc->recolor = lv_obj_get_style_img_recolor(obj, part);
    }
    draw_dsc->blend_mode = lv_obj_get_style_blend_mode(obj, part);
}

// Returns one margin, applied to all sides, for what the part paints beyond its box. Shadow width
// 20, spread 2 and offsets 3 and -5 need 10 + 1 + 2 + 5 = 18; an outline of width 2 and pad 4
// needs 6, so the larger, 18, is kept. A transform of 5 then makes it 23.
lv_coord_t lv_obj_calculate_ext_draw_size(lv_obj_t *obj, uint32_t part)
{
    int32_t s = 0;
    const lv_coord_t sh_width = lv_obj_get_style_shadow_width(obj, part);
    if (sh_width != 0) {
        const lv_opa_t sh_opa = lv_obj_get_style_shadow_opa(obj, part);
        if (sh_opa > LV_OPA_MIN) {
            // The extra pixel makes up for the half lost when an odd width is divided.
            int32_t sh = sh_width / 2 + 1;
            sh += lv_obj_get_style_shadow_spread(obj, part);
            const lv_coord_t ofs_x = lv_obj_get_style_shadow_ofs_x(obj, part);
            const lv_coord_t ofs_y = lv_obj_get_style_shadow_ofs_y(obj, part);
            sh += LV_MAX(LV_ABS(ofs_x), LV_ABS(ofs_y));
            s = LV_MAX(s, sh);
        }
    }
    const lv_coord_t outline_width = lv_obj_get_style_outline_width(obj, part);
    if (outline_width != 0) {
        const lv_opa_t outline_opa = lv_obj_get_style_outline_opa(obj, part);
        if (outline_opa > LV_OPA_MIN) {
            const int32_t pad = lv_obj_get_style_outline_pad(obj, part);
            s = LV_MAX(s, pad + outline_width);
        }
    }
    const lv_coord_t w = lv_obj_get_style_transform_width(obj, part);
    const lv_coord_t h = lv_obj_get_style_transform_height(obj, part);
    const int32_t wh = LV_MAX(w, h);
    // Added rather than compared, because shadow and outline start from the enlarged box. A
    // negative transform does not reduce the margin.
    if (wh > 0) {
        s += wh;
    }
    return static_cast<lv_coord_t>(s);
}

void lv_obj_refresh_ext_draw_size(lv_obj_t *obj)
{
    const lv_coord_t s_old = _lv_obj_get_ext_draw_size(obj);
    lv_coord_t s_new = 0;
    // Handlers report the size they need through the pointer to s_new; if none does, the margin
    // becomes 0.
    lv_event_send(obj, LV_EVENT_REFR_EXT_DRAW_SIZE, &s_new);
    if (s_new != s_old) {
        // Invalidated while the old margin is still stored, so pixels painted out there are
        // redrawn when the margin shrinks. The second call, after the store, covers the new extent
        // when it grows. Moving the assignment would lose one of the two.
        lv_obj_invalidate(obj);
    }
    obj->ext_draw_size = s_new;
    if (s_new != s_old) {
        lv_obj_invalidate(obj);
    }
}

// Returns the stored margin without recalculating, so style changes show up only after
// lv_obj_refresh_ext_draw_size has run.
lv_coord_t _lv_obj_get_ext_draw_size(const lv_obj_t *obj)
{
    return obj->ext_draw_size;
}

} // extern "C"
