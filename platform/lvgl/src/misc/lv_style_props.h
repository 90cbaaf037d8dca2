// The list of style properties that have a setter and a getter:
// NUM(name, NAME, type), PTR(name, NAME, type) and COLOR(name, NAME) entries.
// The includer defines the three macros, expands LV_STYLE_PROP_LIST and undefines them.
#ifndef LV_STYLE_PROPS_H
#define LV_STYLE_PROPS_H

/* clang-format off */
#define LV_STYLE_PROP_LIST(NUM, PTR, COLOR)                                 \
    NUM(width, WIDTH, lv_coord_t)                                           \
    NUM(min_width, MIN_WIDTH, lv_coord_t)                                   \
    NUM(max_width, MAX_WIDTH, lv_coord_t)                                   \
    NUM(height, HEIGHT, lv_coord_t)                                         \
    NUM(min_height, MIN_HEIGHT, lv_coord_t)                                 \
    NUM(max_height, MAX_HEIGHT, lv_coord_t)                                 \
    NUM(x, X, lv_coord_t)                                                   \
    NUM(y, Y, lv_coord_t)                                                   \
    NUM(align, ALIGN, lv_align_t)                                           \
    NUM(transform_width, TRANSFORM_WIDTH, lv_coord_t)                       \
    NUM(transform_height, TRANSFORM_HEIGHT, lv_coord_t)                     \
    NUM(translate_x, TRANSLATE_X, lv_coord_t)                               \
    NUM(translate_y, TRANSLATE_Y, lv_coord_t)                               \
    NUM(transform_zoom, TRANSFORM_ZOOM, lv_coord_t)                         \
    NUM(transform_angle, TRANSFORM_ANGLE, lv_coord_t)                       \
    NUM(transform_pivot_x, TRANSFORM_PIVOT_X, lv_coord_t)                   \
    NUM(transform_pivot_y, TRANSFORM_PIVOT_Y, lv_coord_t)                   \
    NUM(pad_top, PAD_TOP, lv_coord_t)                                       \
    NUM(pad_bottom, PAD_BOTTOM, lv_coord_t)                                 \
    NUM(pad_left, PAD_LEFT, lv_coord_t)                                     \
    NUM(pad_right, PAD_RIGHT, lv_coord_t)                                   \
    NUM(pad_row, PAD_ROW, lv_coord_t)                                       \
    NUM(pad_column, PAD_COLUMN, lv_coord_t)                                 \
    COLOR(bg_color, BG_COLOR)                                               \
    NUM(bg_opa, BG_OPA, lv_opa_t)                                           \
    COLOR(bg_grad_color, BG_GRAD_COLOR)                                     \
    NUM(bg_grad_dir, BG_GRAD_DIR, lv_grad_dir_t)                            \
    NUM(bg_main_stop, BG_MAIN_STOP, lv_coord_t)                             \
    NUM(bg_grad_stop, BG_GRAD_STOP, lv_coord_t)                             \
    PTR(bg_grad, BG_GRAD, const lv_grad_dsc_t *)                            \
    NUM(bg_dither_mode, BG_DITHER_MODE, lv_dither_mode_t)                   \
    PTR(bg_img_src, BG_IMG_SRC, const void *)                               \
    NUM(bg_img_opa, BG_IMG_OPA, lv_opa_t)                                   \
    COLOR(bg_img_recolor, BG_IMG_RECOLOR)                                   \
    NUM(bg_img_recolor_opa, BG_IMG_RECOLOR_OPA, lv_opa_t)                   \
    NUM(bg_img_tiled, BG_IMG_TILED, bool)                                   \
    COLOR(border_color, BORDER_COLOR)                                       \
    NUM(border_opa, BORDER_OPA, lv_opa_t)                                   \
    NUM(border_width, BORDER_WIDTH, lv_coord_t)                             \
    NUM(border_side, BORDER_SIDE, lv_border_side_t)                         \
    NUM(border_post, BORDER_POST, bool)                                     \
    NUM(outline_width, OUTLINE_WIDTH, lv_coord_t)                           \
    COLOR(outline_color, OUTLINE_COLOR)                                     \
    NUM(outline_opa, OUTLINE_OPA, lv_opa_t)                                 \
    NUM(outline_pad, OUTLINE_PAD, lv_coord_t)                               \
    NUM(shadow_width, SHADOW_WIDTH, lv_coord_t)                             \
    NUM(shadow_ofs_x, SHADOW_OFS_X, lv_coord_t)                             \
    NUM(shadow_ofs_y, SHADOW_OFS_Y, lv_coord_t)                             \
    NUM(shadow_spread, SHADOW_SPREAD, lv_coord_t)                           \
    COLOR(shadow_color, SHADOW_COLOR)                                       \
    NUM(shadow_opa, SHADOW_OPA, lv_opa_t)                                   \
    NUM(img_opa, IMG_OPA, lv_opa_t)                                         \
    COLOR(img_recolor, IMG_RECOLOR)                                         \
    NUM(img_recolor_opa, IMG_RECOLOR_OPA, lv_opa_t)                         \
    NUM(line_width, LINE_WIDTH, lv_coord_t)                                 \
    NUM(line_dash_width, LINE_DASH_WIDTH, lv_coord_t)                       \
    NUM(line_dash_gap, LINE_DASH_GAP, lv_coord_t)                           \
    NUM(line_rounded, LINE_ROUNDED, bool)                                   \
    COLOR(line_color, LINE_COLOR)                                           \
    NUM(line_opa, LINE_OPA, lv_opa_t)                                       \
    NUM(arc_width, ARC_WIDTH, lv_coord_t)                                   \
    NUM(arc_rounded, ARC_ROUNDED, bool)                                     \
    COLOR(arc_color, ARC_COLOR)                                             \
    NUM(arc_opa, ARC_OPA, lv_opa_t)                                         \
    PTR(arc_img_src, ARC_IMG_SRC, const void *)                             \
    COLOR(text_color, TEXT_COLOR)                                           \
    NUM(text_opa, TEXT_OPA, lv_opa_t)                                       \
    PTR(text_font, TEXT_FONT, const lv_font_t *)                            \
    NUM(text_letter_space, TEXT_LETTER_SPACE, lv_coord_t)                   \
    NUM(text_line_space, TEXT_LINE_SPACE, lv_coord_t)                       \
    NUM(text_decor, TEXT_DECOR, lv_text_decor_t)                            \
    NUM(text_align, TEXT_ALIGN, lv_text_align_t)                            \
    NUM(radius, RADIUS, lv_coord_t)                                         \
    NUM(clip_corner, CLIP_CORNER, bool)                                     \
    NUM(opa, OPA, lv_opa_t)                                                 \
    NUM(color_filter_opa, COLOR_FILTER_OPA, lv_opa_t)                       \
    NUM(anim_time, ANIM_TIME, uint32_t)                                     \
    NUM(anim_speed, ANIM_SPEED, uint32_t)                                   \
    NUM(blend_mode, BLEND_MODE, lv_blend_mode_t)                            \
    NUM(layout, LAYOUT, uint16_t)                                           \
    NUM(base_dir, BASE_DIR, lv_base_dir_t)
/* clang-format on */

#endif /* LV_STYLE_PROPS_H */
