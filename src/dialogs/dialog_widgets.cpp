// Dialog widgets: the toast, the full-screen confirmation and the bottom bar, made on the top
// layer for the nodes of the dialog manager.
//
// A widget is made by a node of one of the making types; nodes of other types of the same
// style use the widget that style made last. So one widget can be the pDlgObj of several
// nodes. Each widget therefore counts the queued nodes that use it and knows which of them
// showed it: a node that goes hides the widget only when no other node that showed it is
// left (so a dialog still on screen, or one kept on screen after its time, stays visible),
// and the widget is deleted when the last of its nodes goes. When it is deleted, every
// reference this module keeps to it is cleared, so a later node never gets a widget that no
// longer exists.
#include "tav_dialog.h"

#include "tav_ui_page.h"
#include "tav_ui_widgets.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr lv_coord_t TOAST_W = 500;
constexpr lv_coord_t TOAST_H = 98;
constexpr lv_coord_t TOAST_RADIUS = 40;
constexpr uint16_t COLOR_CONFIRM_BG = 0x18C6; // dark blue-grey
constexpr uint16_t COLOR_BAR_BG = 0xF800;     // red
constexpr lv_coord_t CONFIRM_TEXT_GAP = 28;   // from the picture down to the text

// One made widget: its object, its label, how many queued nodes use it, and those of them
// that showed it.
struct Widget {
    lv_obj_t *obj;
    lv_obj_t *label;
    int users;
    std::vector<const DlgNode *> shown_by;
};

std::vector<Widget> s_widgets;
// The widget each style made last (what the non-making types use), or null.
lv_obj_t *s_toast = nullptr;
lv_obj_t *s_full_screen = nullptr;
lv_obj_t *s_custom = nullptr;
lv_style_t s_toast_style;
bool s_toast_style_ready = false;

Widget *find_widget(const lv_obj_t *obj)
{
    for (Widget &w : s_widgets) {
        if (w.obj == obj) {
            return &w;
        }
    }
    return nullptr;
}

lv_obj_t *top_layer_object()
{
    lv_obj_t *obj = lv_obj_create(lv_disp_get_layer_top(lv_disp_get_default()));
    lv_obj_remove_style_all(obj);
    return obj;
}

lv_obj_t *remember(lv_obj_t *obj, lv_obj_t *label, lv_obj_t **last_made)
{
    s_widgets.push_back(Widget{obj, label, 0, {}});
    *last_made = obj;
    return obj;
}

lv_obj_t *make_toast(const DlgNode *node)
{
    if (!s_toast_style_ready) {
        lv_style_init(&s_toast_style);
        s_toast_style_ready = true;
    }
    lv_style_set_radius(&s_toast_style, TOAST_RADIUS);
    lv_obj_t *obj = top_layer_object();
    lv_obj_add_style(obj, &s_toast_style, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_size(obj, TOAST_W, TOAST_H);
    lv_obj_t *img = lv_img_create(obj);
    lv_img_set_src(img, "D:icon_toast_video_500x98.png");
    lv_obj_align(obj, LV_ALIGN_CENTER, 0, 0);
    lv_obj_t *label = ui_label_create(obj);
    lv_label_set_text(label, node->user);
    return remember(obj, label, &s_toast);
}

lv_obj_t *make_full_screen(const DlgNode *node)
{
    lv_obj_t *obj = top_layer_object();
    lv_obj_set_size(obj, lv_pct(100), lv_pct(100));
    lv_obj_set_style_bg_color(obj, tav_color_rgb565(COLOR_CONFIRM_BG),
                              tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_bg_opa(obj, node->u8BgOpa, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_t *img = lv_img_create(obj);
    lv_obj_align(img, LV_ALIGN_TOP_MID, 0, lv_pct(19));
    lv_img_set_src(img, "F:icon_app_confirm_60x69.png");
    lv_obj_t *label = ui_label_create(obj);
    lv_obj_align_to(label, img, LV_ALIGN_OUT_BOTTOM_MID, 0, CONFIRM_TEXT_GAP);
    lv_label_set_text(label, node->user);
    lv_obj_t *ok_label = ui_strbtn_create(obj, tav_dialog_ok_event_cb);
    lv_obj_align(lv_obj_get_parent(ok_label), LV_ALIGN_BOTTOM_LEFT, 0, 0);
    lv_label_set_text(ok_label, "ok");
    return remember(obj, label, &s_full_screen);
}

lv_obj_t *make_custom(const DlgNode *node)
{
    lv_obj_t *obj = top_layer_object();
    lv_obj_set_pos(obj, 0, lv_pct(83));
    lv_obj_set_size(obj, lv_pct(100), lv_pct(18));
    lv_obj_set_style_bg_color(obj, tav_color_rgb565(COLOR_BAR_BG),
                              tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_bg_opa(obj, node->u8BgOpa, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_t *label = ui_label_create(obj);
    lv_label_set_text(label, node->user);
    return remember(obj, label, &s_custom);
}

// The node's widget: a new one for a making type, else the one its style made last.
lv_obj_t *widget_for(DlgNode *node)
{
    switch (node->iDlgStyle) {
    case DLG_STYLE_NORMAL:
        if (node->iDlgTypeID == DLG_TYPE_TOAST || node->iDlgTypeID == DLG_TYPE_TOAST_FIXED) {
            return make_toast(node);
        }
        std::puts("tav_dialog_create_normal no dialog create \r");
        return s_toast;
    case DLG_STYLE_FULL_SCREEN:
        if (node->iDlgTypeID == DLG_TYPE_CONFIRM) {
            return make_full_screen(node);
        }
        std::puts("tav_dialog_create_full_screen no dialog create \r");
        return s_full_screen;
    case DLG_STYLE_CUSTOM:
        if (node->iDlgTypeID == DLG_TYPE_BAR) {
            return make_custom(node);
        }
        std::puts("tav_dialog_create_custom no dialog create \r");
        return s_custom;
    default:
        std::puts("tav_dialog_create no dialog create \r");
        return nullptr;
    }
}

} // namespace

lv_obj_t *tav_dialog_create(DlgNode *node)
{
    if (node == nullptr) {
        std::puts("tav_dialog_create no dialog create NULL \r");
        return nullptr;
    }
    lv_obj_t *obj = widget_for(node);
    if (Widget *w = find_widget(obj)) {
        w->users++;
    }
    hide_interface(obj);
    return obj;
}

void tav_dialog_show(DlgNode *node)
{
    if (node == nullptr) {
        return;
    }
    // The text goes to the label of the node's own widget (for the numbered type, the widget of
    // its style).
    Widget *w = find_widget(node->pDlgObj);
    lv_obj_t *label = w != nullptr ? w->label : nullptr;
    if (label != nullptr) {
        if (node->iDlgTypeID == DLG_TYPE_TOAST || node->iDlgTypeID == DLG_TYPE_BAR) {
            lv_label_set_text(label, node->user);
        } else if (node->iDlgTypeID == DLG_TYPE_NUMBERED) {
            char text[TAV_DLG_USER_LEN + 2 + 12];
            // NOLINTNEXTLINE(cert-err33-c) the buffer is sized for the field, two blanks and an int
            std::snprintf(text, sizeof text, "%s  %d", node->user, static_cast<int>(node->data));
            lv_label_set_text(label, text);
        }
    }
    if (w != nullptr && std::find(w->shown_by.begin(), w->shown_by.end(), node) == w->shown_by.end()) {
        w->shown_by.push_back(node);
    }
    show_interface(node->pDlgObj);
}

void tav_dialog_hide(DlgNode *node)
{
    if (node == nullptr) {
        return;
    }
    std::printf("tav_dialog_hide iDlgLevel:%d iDlgTypeID:%d \r\n", static_cast<int>(node->iDlgLevel),
                static_cast<int>(node->iDlgTypeID));
    lv_obj_t *obj = node->pDlgObj;
    node->pDlgObj = nullptr;
    Widget *w = find_widget(obj);
    if (w == nullptr) {
        hide_interface(obj);
        return;
    }
    w->shown_by.erase(std::remove(w->shown_by.begin(), w->shown_by.end(), node), w->shown_by.end());
    if (--w->users > 0) {
        // Another dialog still uses it: it stays on screen while one of them showed it.
        if (w->shown_by.empty()) {
            hide_interface(obj);
        }
        return;
    }
    hide_interface(obj);
    for (lv_obj_t **last_made : {&s_toast, &s_full_screen, &s_custom}) {
        if (*last_made == obj) {
            *last_made = nullptr;
        }
    }
    s_widgets.erase(s_widgets.begin() + (w - s_widgets.data()));
    lv_obj_del(obj);
}

void tav_dialog_ok_event_cb(lv_event_t *e)
{
    if (lv_event_get_code(e) == LV_EVENT_CLICKED) {
        tav_mgr_dialog_delete(DLG_TYPE_CONFIRM);
    }
}
