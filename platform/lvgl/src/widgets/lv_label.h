// Text labels.
#ifndef LV_LABEL_H
#define LV_LABEL_H

#include "../core/lv_obj.h"
#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LV_LABEL_WAIT_CHAR_COUNT    3
#define LV_LABEL_DOT_NUM            3
#define LV_LABEL_POS_LAST           0xFFFF
#define LV_LABEL_TEXT_SELECTION_OFF LV_DRAW_LABEL_NO_TXT_SEL

enum {
    LV_LABEL_LONG_WRAP,
    LV_LABEL_LONG_DOT,
    LV_LABEL_LONG_SCROLL,
    LV_LABEL_LONG_SCROLL_CIRCULAR,
    LV_LABEL_LONG_CLIP,
};
typedef uint8_t lv_label_long_mode_t;

typedef struct {
    lv_obj_t obj;
    char *text;
    uint32_t dot_end;
    lv_point_t offset;
    uint8_t static_txt : 1; /* the text is not owned by the label */
    uint8_t recolor : 1;
    uint8_t expand : 1;
    uint8_t dot_tmp_alloc : 1;
    lv_label_long_mode_t long_mode : 3;
} lv_label_t;

extern const lv_obj_class_t lv_label_class;

lv_obj_t *lv_label_create(lv_obj_t *parent);
/* Copies text (NULL refreshes the current text). */
void lv_label_set_text(lv_obj_t *obj, const char *text);
void lv_label_set_text_fmt(lv_obj_t *obj, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
/* Uses text without copying it: it must stay valid while the label shows it. */
void lv_label_set_text_static(lv_obj_t *obj, const char *text);
void lv_label_set_long_mode(lv_obj_t *obj, lv_label_long_mode_t long_mode);
void lv_label_set_recolor(lv_obj_t *obj, bool en);
char *lv_label_get_text(const lv_obj_t *obj);
lv_label_long_mode_t lv_label_get_long_mode(const lv_obj_t *obj);
bool lv_label_get_recolor(const lv_obj_t *obj);
void lv_label_ins_text(lv_obj_t *obj, uint32_t pos, const char *txt);
void lv_label_cut_text(lv_obj_t *obj, uint32_t pos, uint32_t cnt);

#ifdef __cplusplus
}
#endif

#endif /* LV_LABEL_H */
