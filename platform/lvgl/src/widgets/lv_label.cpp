// Labels.
//
// A text, sized to its content unless a width is set, wrapped at the
// content width, drawn with lv_draw_label. The text is clipped to the content
// area, so a label needs no extra drawing room around it and a text change
// redraws only the label's own box.
#include "lv_label.h"
#include "../draw/lv_draw.h"
#include "../misc/lv_log.h"
#include "../misc/lv_mem.h"
#include "../misc/lv_txt.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{

// Each label holds one text pointer, and the static_txt bit says whether the label must free it.
// Calls that build a new text fill a fresh buffer first and then hand it to take_text, so a failed
// allocation leaves the old text showing. Changes end in refr_text, which asks for a new
// measurement and a redraw. The library answers with LV_EVENT_GET_SELF_SIZE, where the text is
// measured, and LV_EVENT_DRAW_MAIN, where it is painted. Both take their flags from text_flags, so
// the measured and the painted line breaks agree.
void label_constructor(const lv_obj_class_t *class_p, lv_obj_t *obj);
void label_destructor(const lv_obj_class_t *class_p, lv_obj_t *obj);
void label_event(const lv_obj_class_t *class_p, lv_event_t *e);

// Valid because obj is the first member of lv_label_t and the class sets the instance size to
// sizeof(lv_label_t). It drops const, so getters must take care not to write through it.
lv_label_t *as_label(const lv_obj_t *obj)
{
    return reinterpret_cast<lv_label_t *>(const_cast<lv_obj_t *>(obj));
}

lv_text_flag_t text_flags(const lv_obj_t *obj)
{
    const lv_label_t *label = as_label(obj);
    lv_text_flag_t flag = LV_TEXT_FLAG_NONE;
    if (label->recolor) {
        flag |= LV_TEXT_FLAG_RECOLOR;
    }
    if (label->expand) {
        flag |= LV_TEXT_FLAG_EXPAND;
    }
    return flag;
}

// A width given by a layout such as flex (w_layout) counts as fixed even if the style says
// LV_SIZE_CONTENT, so the text then wraps at the width the layout chose.
bool width_is_content(const lv_obj_t *obj)
{
    return lv_obj_get_style_width(obj, LV_PART_MAIN) == LV_SIZE_CONTENT && !obj->w_layout;
}

// Does nothing without a text, which lets the constructor call setters before the first text
// exists.
void refr_text(lv_obj_t *obj)
{
    if (as_label(obj)->text == nullptr) {
        return;
    }
    lv_obj_refresh_self_size(obj);
    lv_obj_invalidate(obj);
}

// Clears the pointer but leaves static_txt as it was, so a caller that installs a new text must
// set that bit too.
void free_own_text(lv_label_t *label)
{
    if (label->text != nullptr && !label->static_txt) {
        lv_mem_free(label->text);
    }
    label->text = nullptr;
}

/* Takes a text the label owns from now on (NULL: out of memory, the label shows nothing). */
void take_text(lv_obj_t *obj, char *text)
{
    lv_label_t *label = as_label(obj);
    // Marks the old box before the text changes. When text is NULL this is also the only redraw
    // request, since refr_text then returns early.
    lv_obj_invalidate(obj);
    free_own_text(label);
    label->text = text;
    label->static_txt = 0;
    refr_text(obj);
}

void draw_text(lv_event_t *e)
{
    lv_obj_t *obj = lv_event_get_target(e);
    lv_label_t *label = as_label(obj);
    lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
    if (label->text == nullptr) {
        return;
    }

    lv_area_t txt_coords;
    lv_obj_get_content_coords(obj, &txt_coords);

    lv_text_flag_t flag = text_flags(obj);
    // With a content width the box was measured without a wrap limit, so drawing must not wrap at
    // the box edge either.
    if (width_is_content(obj)) {
        flag |= LV_TEXT_FLAG_FIT;
    }

    lv_draw_label_dsc_t dsc;
    lv_draw_label_dsc_init(&dsc);
    dsc.ofs_x = label->offset.x;
    dsc.ofs_y = label->offset.y;
    lv_obj_init_draw_label_dsc(obj, LV_PART_MAIN, &dsc);
    // Set after the style values are filled in, so that the alignment worked out for this text and
    // the flags above are the ones used.
    dsc.align = lv_obj_calculate_style_text_align(obj, LV_PART_MAIN, label->text);
    dsc.flag = flag;
    if (dsc.opa <= LV_OPA_MIN) {
        return;
    }

    // The clip is the overlap of the content area and the area being redrawn; with no overlap
    // there is nothing to paint.
    lv_area_t txt_clip;
    if (!_lv_area_intersect(&txt_clip, &txt_coords, draw_ctx->clip_area)) {
        return;
    }
    if (label->long_mode == LV_LABEL_LONG_WRAP) {
        /* Lines below the content area may still show in the bottom padding's clip. */
        txt_coords.y2 = obj->coords.y2;
    }
    const lv_area_t *clip_ori = draw_ctx->clip_area;
    // txt_clip lives on this stack frame, so the context must get its own clip pointer back before
    // the method returns.
    draw_ctx->clip_area = &txt_clip;
    lv_draw_label(draw_ctx, &dsc, &txt_coords, label->text, nullptr);
    draw_ctx->clip_area = clip_ori;
}

void label_constructor(const lv_obj_class_t *, lv_obj_t *obj)
{
    lv_label_t *label = as_label(obj);
    // The text must be NULL before the first lv_label_set_text, because take_text frees whatever
    // pointer it finds there.
    label->text = nullptr;
    label->static_txt = 0;
    label->recolor = 0;
    label->expand = 0;
    label->dot_end = 0xFFFFFFFF;
    label->long_mode = LV_LABEL_LONG_WRAP;
    label->offset.x = 0;
    label->offset.y = 0;
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
    lv_label_set_long_mode(obj, LV_LABEL_LONG_WRAP);
    lv_label_set_text(obj, "Text");
}

void label_destructor(const lv_obj_class_t *, lv_obj_t *obj)
{
    free_own_text(as_label(obj));
}

void label_event(const lv_obj_class_t *, lv_event_t *e)
{
    // Any result but LV_RES_OK means the object may have been deleted by the base handling, so it
    // must not be touched afterwards.
    if (lv_obj_event_base(&lv_label_class, e) != LV_RES_OK) {
        return;
    }
    const lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t *obj = lv_event_get_target(e);
    lv_label_t *label = as_label(obj);

    switch (code) {
    case LV_EVENT_STYLE_CHANGED:
    case LV_EVENT_SIZE_CHANGED:
        refr_text(obj);
        break;
    case LV_EVENT_GET_SELF_SIZE: {
        if (label->text == nullptr) {
            break;
        }
        const lv_font_t *font = lv_obj_get_style_text_font(obj, LV_PART_MAIN);
        const lv_coord_t letter_space = lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN);
        const lv_coord_t line_space = lv_obj_get_style_text_line_space(obj, LV_PART_MAIN);
        // LV_COORD_MAX means no wrap limit, so only line breaks in the text start new lines.
        // Otherwise the limit is the width inside the padding: a 100 px box with 10 px padding on
        // both sides and no border wraps at 80.
        const lv_coord_t w =
            width_is_content(obj) ? static_cast<lv_coord_t>(LV_COORD_MAX) : lv_obj_get_content_width(obj);
        lv_point_t size;
        lv_txt_get_size(&size, label->text, font, letter_space, line_space, w, text_flags(obj));
        auto *self_size = static_cast<lv_point_t *>(lv_event_get_param(e));
        // Keeps the larger value per axis, so a size already asked for by the base class is not
        // reduced.
        self_size->x = LV_MAX(self_size->x, size.x);
        self_size->y = LV_MAX(self_size->y, size.y);
        break;
    }
    case LV_EVENT_DRAW_MAIN:
        draw_text(e);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" {

const lv_obj_class_t lv_label_class = {
    &lv_obj_class, /* base_class */
    label_constructor,
    label_destructor,
    nullptr, /* user_data */
    label_event,
    LV_SIZE_CONTENT, /* width_def */
    LV_SIZE_CONTENT, /* height_def */
    LV_OBJ_CLASS_EDITABLE_INHERIT,
    LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    sizeof(lv_label_t),
};

// Construction runs inside lv_obj_class_init_obj, so a new label already shows "Text". Returns
// NULL when the object could not be created.
lv_obj_t *lv_label_create(lv_obj_t *parent)
{
    lv_obj_t *obj = lv_obj_class_create_obj(&lv_label_class, parent);
    if (obj != nullptr) {
        lv_obj_class_init_obj(obj);
    }
    return obj;
}

void lv_label_set_text(lv_obj_t *obj, const char *text)
{
    lv_label_t *label = as_label(obj);
    if (text == nullptr) {
        /* Refresh with the current text. */
        lv_obj_invalidate(obj);
        refr_text(obj);
        return;
    }
    /* Copy first: text may point into the current text. */
    const size_t len = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(lv_mem_alloc(len));
    if (copy == nullptr) {
        LV_LOG_ERROR("out of memory: label text not set");
        return;
    }
    std::memcpy(copy, text, len);
    LV_UNUSED(label);
    take_text(obj, copy);
}

void lv_label_set_text_fmt(lv_obj_t *obj, const char *fmt, ...)
{
    // Unlike lv_label_set_text, a NULL format does not even refresh the label.
    if (fmt == nullptr) {
        return;
    }
    va_list args;
    va_start(args, fmt);
    va_list args2;
    // The first vsnprintf uses up args, so the second pass needs its own copy, which must be ended
    // on every way out.
    va_copy(args2, args);
    // Measures without writing. "%d km" with 42 gives 5, so 6 bytes are allocated for "42 km" and
    // its terminator. Arguments may point into the current text, which is freed only after
    // formatting.
    const int len = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    if (len < 0) {
        va_end(args2);
        return;
    }
    auto *text = static_cast<char *>(lv_mem_alloc(static_cast<size_t>(len) + 1));
    if (text == nullptr) {
        va_end(args2);
        LV_LOG_ERROR("out of memory: label text not set");
        return;
    }
    // NOLINTNEXTLINE(cert-err33-c) sized by the first pass over the same arguments
    std::vsnprintf(text, static_cast<size_t>(len) + 1, fmt, args2);
    va_end(args2);
    take_text(obj, text);
}

void lv_label_set_text_static(lv_obj_t *obj, const char *text)
{
    lv_label_t *label = as_label(obj);
    lv_obj_invalidate(obj);
    if (text != nullptr) {
        free_own_text(label);
        label->text = const_cast<char *>(text);
        label->static_txt = 1;
    }
    refr_text(obj);
}

void lv_label_set_long_mode(lv_obj_t *obj, lv_label_long_mode_t long_mode)
{
    lv_label_t *label = as_label(obj);
    // The field has three bits; the mask keeps the value within 0 to 7.
    label->long_mode = long_mode & 0x7;
    label->offset.x = 0;
    label->offset.y = 0;
    /* Scrolling and clipped labels keep one line per line of text. */
    label->expand = (long_mode == LV_LABEL_LONG_SCROLL || long_mode == LV_LABEL_LONG_SCROLL_CIRCULAR ||
                     long_mode == LV_LABEL_LONG_CLIP)
                        ? 1
                        : 0;
    refr_text(obj);
}

void lv_label_set_recolor(lv_obj_t *obj, bool en)
{
    lv_label_t *label = as_label(obj);
    // Returns early to save a new measurement. A real change needs one, because colour commands
    // such as "#ff0000 red#" take no width when recolouring is on.
    if (label->recolor == (en ? 1 : 0)) {
        return;
    }
    label->recolor = en ? 1 : 0;
    refr_text(obj);
}

// Gives the label's own pointer, not a copy: it goes stale at the next text change and may be
// NULL.
char *lv_label_get_text(const lv_obj_t *obj)
{
    return as_label(obj)->text;
}

lv_label_long_mode_t lv_label_get_long_mode(const lv_obj_t *obj)
{
    return as_label(obj)->long_mode;
}

bool lv_label_get_recolor(const lv_obj_t *obj)
{
    return as_label(obj)->recolor != 0;
}

// pos counts characters, not bytes, which differ in UTF-8. A static text is left untouched: the
// result is a new buffer that the label owns.
void lv_label_ins_text(lv_obj_t *obj, uint32_t pos, const char *txt)
{
    lv_label_t *label = as_label(obj);
    if (label->text == nullptr || txt == nullptr) {
        return;
    }
    const size_t old_len = std::strlen(label->text);
    const size_t ins_len = std::strlen(txt);
    // Room for both texts and one terminator: "abc" plus "xy" takes 6 bytes. The copy below fills
    // the first 4 and _lv_txt_ins uses the rest.
    auto *buf = static_cast<char *>(lv_mem_alloc(old_len + ins_len + 1));
    if (buf == nullptr) {
        return;
    }
    std::memcpy(buf, label->text, old_len + 1);
    if (pos == LV_LABEL_POS_LAST) {
        pos = static_cast<uint32_t>(_lv_txt_get_encoded_length(buf));
    }
    _lv_txt_ins(buf, pos, txt);
    take_text(obj, buf);
}

void lv_label_cut_text(lv_obj_t *obj, uint32_t pos, uint32_t cnt)
{
    lv_label_t *label = as_label(obj);
    if (label->text == nullptr) {
        return;
    }
    const size_t len = std::strlen(label->text);
    // Cutting can only shorten the text, so the old size is enough. pos and cnt are in characters,
    // as for inserting.
    auto *buf = static_cast<char *>(lv_mem_alloc(len + 1));
    if (buf == nullptr) {
        return;
    }
    std::memcpy(buf, label->text, len + 1);
    _lv_txt_cut(buf, pos, cnt);
    take_text(obj, buf);
}

} // extern "C"
