// Pictures: sized to the picture unless a size is set (a bigger object repeats
// the picture), drawn with lv_draw_img. A picture that cannot be read is
// logged once and shows as an empty image.
#include "lv_img.h"
#include "../draw/lv_draw.h"
#include "../misc/lv_log.h"
#include "../misc/lv_mem.h"

#include <cstring>

namespace
{

// Implements the picture widget as a class on top of lv_obj_class. lv_img_set_src finds the source
// type, reads the picture's header through the decoder and stores source, size and format in the
// object; the event handler then reports that size to the layout, answers cover and hit tests, and
// draws the picture as tiles. File paths and symbols are held as private copies, while variable
// sources are borrowed from the caller. src_type decides which of the two applies, so it has to
// match the pointer in src whenever that pointer is released.
void img_constructor(const lv_obj_class_t *class_p, lv_obj_t *obj);
void img_destructor(const lv_obj_class_t *class_p, lv_obj_t *obj);
void img_event(const lv_obj_class_t *class_p, lv_event_t *e);

// The cast relies on lv_img_t starting with its lv_obj_t part and on obj having been created from
// lv_img_class or a class derived from it. It also drops const, so callers holding a const object
// must not write through the result.
lv_img_t *as_img(const lv_obj_t *obj)
{
    return reinterpret_cast<lv_img_t *>(const_cast<lv_obj_t *>(obj));
}

bool owns_src(const lv_img_t *img)
{
    return img->src_type == LV_IMG_SRC_FILE || img->src_type == LV_IMG_SRC_SYMBOL;
}

// Ownership is judged by the current src_type, so call this before storing the type of a new
// source. Otherwise a borrowed variable could be freed or a copied path leaked. src_type itself is
// left unchanged.
void free_src(lv_img_t *img)
{
    if (owns_src(img) && img->src != nullptr) {
        lv_mem_free(const_cast<void *>(img->src));
    }
    img->src = nullptr;
}

void img_constructor(const lv_obj_class_t *, lv_obj_t *obj)
{
    lv_img_t *img = as_img(obj);
    // Null together with the unknown type makes the first free_src call a no-op.
    img->src = nullptr;
    img->src_type = LV_IMG_SRC_UNKNOWN;
    img->cf = LV_IMG_CF_UNKNOWN;
    img->w = 0;
    img->h = 0;
    img->angle = 0;
    img->zoom = LV_IMG_ZOOM_NONE;
    img->antialias = 1;
    img->offset.x = 0;
    img->offset.y = 0;
    img->pivot.x = 0;
    img->pivot.y = 0;
    img->obj_size_mode = LV_IMG_SIZE_MODE_VIRTUAL;
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    // Makes the library ask through LV_EVENT_HIT_TEST, which img_event answers, once the object is
    // made clickable.
    lv_obj_add_flag(obj, LV_OBJ_FLAG_ADV_HITTEST);
}

void img_destructor(const lv_obj_class_t *, lv_obj_t *obj)
{
    free_src(as_img(obj));
}

// Distance from the object's edge to its content on one side: padding 5 with a border of 2 gives
// 7.
lv_coord_t pad_border(const lv_obj_t *obj, lv_style_prop_t side)
{
    const lv_coord_t border = lv_obj_get_style_border_width(obj, LV_PART_MAIN);
    lv_style_value_t v = lv_obj_get_style_prop(obj, LV_PART_MAIN, side);
    return static_cast<lv_coord_t>(v.num + border);
}

void draw_picture(lv_event_t *e)
{
    lv_obj_t *obj = lv_event_get_target(e);
    lv_img_t *img = as_img(obj);
    // The zero size check also protects the tile loops below, whose steps are the picture's width
    // and height and would never advance.
    if (img->w == 0 || img->h == 0 || img->src == nullptr) {
        return;
    }
    if (img->src_type != LV_IMG_SRC_FILE && img->src_type != LV_IMG_SRC_VARIABLE) {
        return;
    }
    lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);

    lv_area_t content;
    lv_area_copy(&content, &obj->coords);
    content.x1 = static_cast<lv_coord_t>(content.x1 + pad_border(obj, LV_STYLE_PAD_LEFT));
    content.y1 = static_cast<lv_coord_t>(content.y1 + pad_border(obj, LV_STYLE_PAD_TOP));
    content.x2 = static_cast<lv_coord_t>(content.x2 - pad_border(obj, LV_STYLE_PAD_RIGHT));
    content.y2 = static_cast<lv_coord_t>(content.y2 - pad_border(obj, LV_STYLE_PAD_BOTTOM));

    lv_draw_img_dsc_t dsc;
    lv_draw_img_dsc_init(&dsc);
    lv_obj_init_draw_img_dsc(obj, LV_PART_MAIN, &dsc);
    if (dsc.opa <= LV_OPA_MIN) {
        return;
    }
    dsc.zoom = img->zoom;
    dsc.angle = static_cast<int16_t>(img->angle);
    dsc.pivot = img->pivot;
    dsc.antialias = img->antialias;

    lv_area_t clip;
    // Nothing to draw when the content lies wholly outside the area being redrawn.
    if (!_lv_area_intersect(&clip, draw_ctx->clip_area, &content)) {
        return;
    }
    const lv_area_t *clip_ori = draw_ctx->clip_area;
    // The context now points at a local variable, so the old pointer has to be put back before
    // this function returns.
    draw_ctx->clip_area = &clip;

    /* The picture repeats over the whole content area, starting at the offset. */
    lv_area_t tile;
    int32_t y1 = content.y1 + img->offset.y;
    // A positive offset would leave a gap before the first tile, so start one picture earlier.
    // With the content at 10, offset 5 and height 20, y1 goes from 15 to -5 and the rows start at
    // -5, 15 and 35. One step back is enough while the offset is smaller than the picture.
    if (y1 > content.y1) {
        y1 -= img->h;
    }
    for (; y1 <= content.y2; y1 += img->h) {
        int32_t x1 = content.x1 + img->offset.x;
        if (x1 > content.x1) {
            x1 -= img->w;
        }
        for (; x1 <= content.x2; x1 += img->w) {
            tile.x1 = static_cast<lv_coord_t>(x1);
            tile.y1 = static_cast<lv_coord_t>(y1);
            // Area coordinates are inclusive, hence the -1: a 20 pixel wide tile at 10 ends at 29.
            tile.x2 = static_cast<lv_coord_t>(x1 + img->w - 1);
            tile.y2 = static_cast<lv_coord_t>(y1 + img->h - 1);
            lv_draw_img(draw_ctx, &dsc, &tile, img->src);
        }
    }
    draw_ctx->clip_area = clip_ori;
}

void img_event(const lv_obj_class_t *, lv_event_t *e)
{
    const lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t *obj = lv_event_get_target(e);
    lv_img_t *img = as_img(obj);

    // Handled apart from the other events because the base class must give its verdict on the
    // background first. The picture can then only raise a "not covered" result to "covered".
    if (code == LV_EVENT_COVER_CHECK) {
        auto *info = static_cast<lv_cover_check_info_t *>(lv_event_get_param(e));
        /* The background must cover too. */
        if (lv_obj_event_base(&lv_img_class, e) != LV_RES_OK) {
            return;
        }
        if (info->res == LV_COVER_RES_COVER) {
            return;
        }
        // A masked result must stand, since an opaque picture does not undo the mask.
        if (info->res == LV_COVER_RES_MASKED) {
            return;
        }
        if (img->src_type != LV_IMG_SRC_FILE && img->src_type != LV_IMG_SRC_VARIABLE) {
            return;
        }
        // Other formats may have transparent pixels, through which the objects behind would show.
        if (img->cf != LV_IMG_CF_TRUE_COLOR && img->cf != LV_IMG_CF_RAW) {
            return;
        }
        if (lv_obj_get_style_img_opa(obj, LV_PART_MAIN) != LV_OPA_COVER || img->w == 0 || img->h == 0) {
            return;
        }
        lv_area_t content;
        lv_area_copy(&content, &obj->coords);
        content.x1 = static_cast<lv_coord_t>(content.x1 + pad_border(obj, LV_STYLE_PAD_LEFT));
        content.y1 = static_cast<lv_coord_t>(content.y1 + pad_border(obj, LV_STYLE_PAD_TOP));
        content.x2 = static_cast<lv_coord_t>(content.x2 - pad_border(obj, LV_STYLE_PAD_RIGHT));
        content.y2 = static_cast<lv_coord_t>(content.y2 - pad_border(obj, LV_STYLE_PAD_BOTTOM));
        // Tiles fill the content area only, so an area reaching into the padding or border is not
        // covered by the picture.
        info->res = _lv_area_is_in(info->area, &content, 0) ? LV_COVER_RES_COVER : LV_COVER_RES_NOT_COVER;
        return;
    }

    // Anything but LV_RES_OK means the object may have been deleted, so it must not be touched
    // afterwards.
    if (lv_obj_event_base(&lv_img_class, e) != LV_RES_OK) {
        return;
    }
    switch (code) {
    case LV_EVENT_GET_SELF_SIZE: {
        auto *p = static_cast<lv_point_t *>(lv_event_get_param(e));
        // The natural size of the content, which the LV_SIZE_CONTENT defaults of the class rely
        // on. Without a readable picture it is 0 by 0.
        p->x = img->w;
        p->y = img->h;
        break;
    }
    case LV_EVENT_HIT_TEST: {
        auto *info = static_cast<lv_hit_test_info_t *>(lv_event_get_param(e));
        info->res = _lv_area_is_point_on(&obj->coords, info->point, 0);
        break;
    }
    case LV_EVENT_DRAW_MAIN:
        draw_picture(e);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" {

// The initialisers are positional and must keep the order of the struct's fields. The instance
// size has to be that of lv_img_t, or as_img would reach past the allocation.
const lv_obj_class_t lv_img_class = {
    &lv_obj_class, /* base_class */
    img_constructor,
    img_destructor,
    nullptr, /* user_data */
    img_event,
    LV_SIZE_CONTENT, /* width_def */
    LV_SIZE_CONTENT, /* height_def */
    LV_OBJ_CLASS_EDITABLE_INHERIT,
    LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    sizeof(lv_img_t),
};

// Creation has two steps: the first allocates the object, the second runs the constructors.
// Returns null when the allocation fails.
lv_obj_t *lv_img_create(lv_obj_t *parent)
{
    lv_obj_t *obj = lv_obj_class_create_obj(&lv_img_class, parent);
    if (obj != nullptr) {
        lv_obj_class_init_obj(obj);
    }
    return obj;
}

// Null or an unrecognised source clears the picture. A variable source is not copied and must
// outlive its use by the object.
void lv_img_set_src(lv_obj_t *obj, const void *src)
{
    lv_img_t *img = as_img(obj);
    // Marks the old area for redraw before the size can change; the call at the end covers the new
    // one.
    lv_obj_invalidate(obj);

    const lv_img_src_t src_type =
        src == nullptr ? static_cast<lv_img_src_t>(LV_IMG_SRC_UNKNOWN) : lv_img_src_get_type(src);
    if (src_type == LV_IMG_SRC_UNKNOWN) {
        if (src != nullptr) {
            LV_LOG_WARN("lv_img_set_src: unknown image type");
        }
        free_src(img);
        img->src_type = LV_IMG_SRC_UNKNOWN;
        img->w = 0;
        img->h = 0;
        img->cf = LV_IMG_CF_UNKNOWN;
        lv_obj_refresh_self_size(obj);
        return;
    }

    lv_img_header_t header;
    std::memset(&header, 0, sizeof(header));
    // Read before the old source is released, because src may be the very pointer this object
    // holds.
    const bool readable = lv_img_decoder_get_info(src, &header) == LV_RES_OK;

    if (src_type == LV_IMG_SRC_VARIABLE) {
        // Must come before src_type is updated, as the old type tells whether the old source is
        // owned.
        free_src(img);
        img->src = src;
    } else if (img->src != src) {
        /* Paths and symbols are copied: the caller's string may go away. */
        const auto *str = static_cast<const char *>(src);
        const size_t len = std::strlen(str) + 1;
        auto *copy = static_cast<char *>(lv_mem_alloc(len));
        // The copy is made before anything is released, so on failure the object keeps its
        // previous picture, type and size.
        if (copy == nullptr) {
            LV_LOG_ERROR("out of memory: picture source not set");
            return;
        }
        std::memcpy(copy, str, len);
        free_src(img);
        img->src = copy;
    }
    img->src_type = src_type;

    if (!readable) {
        if (src_type == LV_IMG_SRC_FILE) {
            LV_LOG_WARN("cannot read the picture %s: shown empty", static_cast<const char *>(img->src));
        } else {
            LV_LOG_WARN("cannot read the picture: shown empty");
        }
        // Drops whatever the decoder may have filled in before failing. The resulting zero size
        // keeps draw_picture from drawing.
        std::memset(&header, 0, sizeof(header));
    }
    img->w = static_cast<lv_coord_t>(header.w);
    img->h = static_cast<lv_coord_t>(header.h);
    img->cf = header.cf;
    // Centres the pivot, rounding down: a width of 101 gives 50. This replaces an earlier
    // lv_img_set_pivot, so set a custom pivot after the source.
    img->pivot.x = static_cast<lv_coord_t>(header.w / 2);
    img->pivot.y = static_cast<lv_coord_t>(header.h / 2);

    lv_obj_refresh_self_size(obj);
    lv_obj_invalidate(obj);
}

// For files and symbols this is the object's own copy, valid until the source is replaced or the
// object deleted. Callers must not free it.
const void *lv_img_get_src(lv_obj_t *obj)
{
    return as_img(obj)->src;
}

void lv_img_set_offset_x(lv_obj_t *obj, lv_coord_t x)
{
    lv_img_t *img = as_img(obj);
    // The remainder keeps its sign: with a width of 100, 250 becomes 50 and -130 becomes -30.
    // Without a picture the value is stored as given, since dividing by zero is undefined.
    img->offset.x = img->w != 0 ? static_cast<lv_coord_t>(x % img->w) : x;
    lv_obj_invalidate(obj);
}

void lv_img_set_offset_y(lv_obj_t *obj, lv_coord_t y)
{
    lv_img_t *img = as_img(obj);
    img->offset.y = img->h != 0 ? static_cast<lv_coord_t>(y % img->h) : y;
    lv_obj_invalidate(obj);
}

void lv_img_set_antialias(lv_obj_t *obj, bool antialias)
{
    as_img(obj)->antialias = antialias ? 1 : 0;
    lv_obj_invalidate(obj);
}

void lv_img_set_zoom(lv_obj_t *obj, uint16_t zoom)
{
    /* Zooming is not drawn by this renderer: the value is kept for the getter only. */
    as_img(obj)->zoom = zoom == 0 ? 1 : zoom;
    lv_obj_invalidate(obj);
}

void lv_img_set_angle(lv_obj_t *obj, int16_t angle)
{
    /* Rotation is not drawn by this renderer: the value is kept for the getter only. */
    int32_t a = angle % 3600;
    // The remainder of a negative angle is negative, so shift it into 0 to 3599: -900 becomes
    // 2700. That range also fits the int16_t cast in draw_picture.
    if (a < 0) {
        a += 3600;
    }
    as_img(obj)->angle = static_cast<uint16_t>(a);
    lv_obj_invalidate(obj);
}

void lv_img_set_pivot(lv_obj_t *obj, lv_coord_t x, lv_coord_t y)
{
    lv_img_t *img = as_img(obj);
    img->pivot.x = x;
    img->pivot.y = y;
    lv_obj_invalidate(obj);
}

void lv_img_set_size_mode(lv_obj_t *obj, lv_img_size_mode_t mode)
{
    as_img(obj)->obj_size_mode = mode;
    lv_obj_refresh_self_size(obj);
}

uint16_t lv_img_get_zoom(lv_obj_t *obj)
{
    return as_img(obj)->zoom;
}

uint16_t lv_img_get_angle(lv_obj_t *obj)
{
    return as_img(obj)->angle;
}

// Returns the reduced offset, which may differ from the one passed in: 250 on a picture 100 wide
// reads back as 50.
lv_coord_t lv_img_get_offset_x(lv_obj_t *obj)
{
    return as_img(obj)->offset.x;
}

lv_coord_t lv_img_get_offset_y(lv_obj_t *obj)
{
    return as_img(obj)->offset.y;
}

} // extern "C"
