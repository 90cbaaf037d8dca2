// Rectangle drawing through the draw context, and its descriptor.
#include "lv_draw_rect.h"

#include <cstring>

#include "lv_draw.h"

// Fills a rectangle descriptor with defaults and passes non-empty rectangles on to the drawing
// context's own primitive.
void lv_draw_rect_dsc_init(lv_draw_rect_dsc_t *dsc)
{
    memset(dsc, 0, sizeof(*dsc));
    dsc->bg_color = lv_color_white();
    dsc->bg_grad.stops[0].color = lv_color_white();
    dsc->bg_grad.stops[1].color = lv_color_black();
    // Stop 0 keeps position 0 from the memset, so the default gradient runs from white to black.
    dsc->bg_grad.stops[1].frac = 0xFF;
    dsc->bg_grad.stops_count = 2;
    dsc->border_color = lv_color_black();
    dsc->shadow_color = lv_color_black();
    dsc->bg_img_symbol_font = LV_FONT_DEFAULT;
    // Border, outline and shadow widths stay 0, so these opaque defaults show no edges until a
    // width is set.
    dsc->bg_opa = LV_OPA_COVER;
    dsc->bg_img_opa = LV_OPA_COVER;
    dsc->outline_opa = LV_OPA_COVER;
    dsc->border_opa = LV_OPA_COVER;
    dsc->shadow_opa = LV_OPA_COVER;
    dsc->border_side = LV_BORDER_SIDE_FULL;
}

void lv_draw_rect(lv_draw_ctx_t *draw_ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords)
{
    // Inverted areas, with x2 < x1 for instance, are dropped here too.
    if (lv_area_get_height(coords) < 1 || lv_area_get_width(coords) < 1) {
        return;
    }
    if (draw_ctx->draw_rect != nullptr) {
        draw_ctx->draw_rect(draw_ctx, dsc, coords);
    }
}
