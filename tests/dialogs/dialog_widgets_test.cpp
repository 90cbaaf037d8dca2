// The dialog widgets: the three styles as they are made and drawn, which types make a widget
// and which use their style's last one, the label texts at show, the ok button, and widgets
// shared by several dialogs (run under AddressSanitizer to catch any use after deletion).
#include "dialog_fixture.h"

#include <string>

namespace
{

using DialogWidgets = DialogTest;

lv_area_t coords(lv_obj_t *obj)
{
    lv_obj_update_layout(obj);
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    return a;
}

// The first child of obj that is a label (the dialog text), or null.
lv_obj_t *text_label(lv_obj_t *obj)
{
    for (uint32_t i = 0; i < lv_obj_get_child_cnt(obj); i++) {
        lv_obj_t *child = lv_obj_get_child(obj, static_cast<int32_t>(i));
        if (lv_obj_check_type(child, &lv_label_class)) {
            return child;
        }
    }
    return nullptr;
}

TEST_F(DialogWidgets, TheToastIsMadeHiddenCentredWithItsPictureAndText)
{
    request(1, 8, DLG_STYLE_NORMAL, "Saved", 1000);
    lv_obj_t *toast = tav_mgr_dialog_get_obj(8);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(lv_obj_get_parent(toast), lv_disp_get_layer_top(lv_disp_get_default()));
    EXPECT_FALSE(visible(toast));
    const lv_area_t a = coords(toast);
    EXPECT_EQ(a.x1, (320 - 500) / 2);
    EXPECT_EQ(a.y1, (172 - 98) / 2);
    EXPECT_EQ(lv_area_get_width(&a), 500);
    EXPECT_EQ(lv_area_get_height(&a), 98);
    EXPECT_EQ(lv_obj_get_style_radius(toast, LV_PART_MAIN), 40);
    lv_obj_t *img = lv_obj_get_child(toast, 0);
    ASSERT_TRUE(lv_obj_check_type(img, &lv_img_class));
    EXPECT_STREQ(static_cast<const char *>(lv_img_get_src(img)), "D:icon_toast_video_500x98.png");
    EXPECT_EQ(coords(img).x1, a.x1);
    EXPECT_EQ(coords(img).y1, a.y1);
    EXPECT_STREQ(lv_label_get_text(text_label(toast)), "Saved");

    lvgl_test::advance_tick(1000);
    tav_mgr_dialog_schedule();
    EXPECT_TRUE(visible(toast));
}

struct LabelAtShow {
    int type;
    bool set_at_show;
};

TEST_F(DialogWidgets, Type8SetsTheToastTextAtEachShowType9DoesNot)
{
    const LabelAtShow cases[] = {{8, true}, {9, false}};
    for (const LabelAtShow &c : cases) {
        SCOPED_TRACE(c.type);
        request(1, c.type, DLG_STYLE_NORMAL, "Before");
        lv_obj_t *label = text_label(tav_mgr_dialog_get_obj(c.type));
        lv_label_set_text(label, "changed elsewhere");
        request(1, c.type, DLG_STYLE_NORMAL, "After"); // an update: no pass
        tav_mgr_dialog_schedule();                     // the show of this pass
        EXPECT_STREQ(lv_label_get_text(label), c.set_at_show ? "After" : "changed elsewhere");
        clear_queue();
    }
}

// Type 9 makes a newer toast after type 8 made its own: showing type 8 still writes its text
// on its own toast, not on the newest one.
TEST_F(DialogWidgets, AToastTextGoesToItsOwnToastWhenANewerOneWasMade)
{
    request(1, 8, DLG_STYLE_NORMAL, "Eight");
    lv_obj_t *eight = tav_mgr_dialog_get_obj(8);
    request(1, 9, DLG_STYLE_NORMAL, "Nine");
    lv_obj_t *nine = tav_mgr_dialog_get_obj(9);
    ASSERT_NE(eight, nine);
    request(1, 8, DLG_STYLE_NORMAL, "Eight again"); // an update: no pass
    tav_mgr_dialog_schedule();
    EXPECT_STREQ(lv_label_get_text(text_label(eight)), "Eight again");
    EXPECT_STREQ(lv_label_get_text(text_label(nine)), "Nine");
}

TEST_F(DialogWidgets, TheFullScreenConfirmationAndItsOkButton)
{
    lvgl_test::FakePointer pointer;
    tav_mgr_dialog_request({.iDlgLevel = 2,
                            .iDlgTypeID = 3,
                            .iDlgStyle = DLG_STYLE_FULL_SCREEN,
                            .user = "Format the card?",
                            .u8BgOpa = 200});
    lv_obj_t *obj = tav_mgr_dialog_get_obj(3);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(visible(obj));
    const lv_area_t a = coords(obj);
    EXPECT_EQ(lv_area_get_width(&a), 320);
    EXPECT_EQ(lv_area_get_height(&a), 172);
    EXPECT_EQ(lv_obj_get_style_bg_color(obj, LV_PART_MAIN).full, 0x18C6);
    EXPECT_EQ(lv_obj_get_style_bg_opa(obj, LV_PART_MAIN), 200);

    lv_obj_t *img = lv_obj_get_child(obj, 0);
    ASSERT_TRUE(lv_obj_check_type(img, &lv_img_class));
    EXPECT_STREQ(static_cast<const char *>(lv_img_get_src(img)), "F:icon_app_confirm_60x69.png");
    const lv_area_t pic = coords(img);
    EXPECT_EQ(pic.y1, 172 * 19 / 100);
    EXPECT_EQ((pic.x1 + pic.x2 + 1) / 2, 160);

    lv_obj_t *label = text_label(obj);
    EXPECT_STREQ(lv_label_get_text(label), "Format the card?");
    EXPECT_EQ(coords(label).y1, pic.y2 + 1 + 28);

    lv_obj_t *box = lv_obj_get_child(obj, 2);
    lv_obj_t *ok = lv_obj_get_child(box, 0);
    EXPECT_STREQ(lv_label_get_text(ok), "ok");
    const lv_area_t b = coords(box);
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(b.y2, 171);

    // Clicking ok deletes the type-3 dialog and its widget.
    pointer.click(static_cast<lv_coord_t>((b.x1 + b.x2) / 2), static_cast<lv_coord_t>((b.y1 + b.y2) / 2));
    EXPECT_EQ(tav_mgr_dialog_get_state(3), 0);
    EXPECT_EQ(top_children(), 0u);
    EXPECT_EQ(tav_mgr_dialog_key_handle(28, 1), 1);
}

TEST_F(DialogWidgets, OkActsOnClicksOnly)
{
    request(2, 3, DLG_STYLE_FULL_SCREEN, "Sure?");
    // The handler itself tells the events apart: hand it every event of a plain object.
    lv_obj_t *probe = lv_obj_create(lv_scr_act());
    lv_obj_add_event_cb(probe, tav_dialog_ok_event_cb, LV_EVENT_ALL, nullptr);
    for (lv_event_code_t code : {LV_EVENT_PRESSED, LV_EVENT_RELEASED, LV_EVENT_LONG_PRESSED}) {
        lv_event_send(probe, code, nullptr);
    }
    EXPECT_EQ(tav_mgr_dialog_get_state(3), DLG_STATE_SHOW);
    lv_event_send(probe, LV_EVENT_CLICKED, nullptr);
    EXPECT_EQ(tav_mgr_dialog_get_state(3), 0);
    lv_obj_del(probe);
}

TEST_F(DialogWidgets, TheBottomBarIsASolidRedStripWithCentredText)
{
    tav_mgr_dialog_request(
        {.iDlgLevel = 1, .iDlgTypeID = 34, .iDlgStyle = DLG_STYLE_CUSTOM, .user = "Parking", .u8BgOpa = 255});
    lv_obj_t *bar = tav_mgr_dialog_get_obj(34);
    const lv_area_t a = coords(bar);
    EXPECT_EQ(a.x1, 0);
    EXPECT_EQ(a.y1, 172 * 83 / 100);
    EXPECT_EQ(lv_area_get_width(&a), 320);
    EXPECT_EQ(lv_area_get_height(&a), 172 * 18 / 100);
    EXPECT_STREQ(lv_label_get_text(text_label(bar)), "Parking");

    display_->refresh();
    EXPECT_EQ(display_->pixel(2, a.y1 + 1), 0xF800);
    EXPECT_EQ(display_->pixel(317, 171), 0xF800);
    // The text is white and lies in the middle of the bar.
    const lv_area_t t = coords(text_label(bar));
    EXPECT_NEAR((t.y1 + t.y2) / 2, (a.y1 + a.y2) / 2, 1);
    int white = 0;
    for (int x = 0; x < 320; x++) {
        for (int y = a.y1; y <= a.y2; y++) {
            white += display_->pixel(x, y) == 0xFFFF ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20);
}

struct NoWidget {
    int style;
    int type;
    const char *line;
};

TEST_F(DialogWidgets, OtherStylesAndTypesWithoutAWidgetGetNone)
{
    const NoWidget cases[] = {
        {4, 8, "tav_dialog_create no dialog create \r\n"},
        {0, 3, "tav_dialog_create no dialog create \r\n"},
        {DLG_STYLE_NORMAL, 10, "tav_dialog_create_normal no dialog create \r\n"},
        {DLG_STYLE_FULL_SCREEN, 11, "tav_dialog_create_full_screen no dialog create \r\n"},
        {DLG_STYLE_CUSTOM, 12, "tav_dialog_create_custom no dialog create \r\n"},
    };
    for (const NoWidget &c : cases) {
        SCOPED_TRACE(c.line);
        StdoutCapture out;
        request(1, c.type, c.style);
        const std::string lines = out.take();
        EXPECT_NE(lines.find(c.line), std::string::npos) << lines;
        EXPECT_EQ(tav_mgr_dialog_get_obj(c.type), nullptr);
        EXPECT_EQ(tav_mgr_dialog_get_state(c.type), DLG_STATE_SHOW); // shown, with nothing to draw
        EXPECT_EQ(top_children(), 0u);
        clear_queue();
    }

    StdoutCapture out;
    EXPECT_EQ(tav_dialog_create(nullptr), nullptr);
    EXPECT_EQ(out.take(), "tav_dialog_create no dialog create NULL \r\n");
    tav_dialog_show(nullptr);
    tav_dialog_hide(nullptr);
}

struct Type7Case {
    int style;
    int maker; // the type that makes the style's widget
};

TEST_F(DialogWidgets, Type7ShowsItsTextAndNumberOnItsStylesWidget)
{
    const Type7Case cases[] = {{DLG_STYLE_NORMAL, 8}, {DLG_STYLE_FULL_SCREEN, 3}, {DLG_STYLE_CUSTOM, 34}};
    for (const Type7Case &c : cases) {
        SCOPED_TRACE(c.style);
        request(1, c.maker, c.style, "Maker");
        request(1, 7, c.style, "Files", 0, 0, nullptr, nullptr, 12);
        lv_obj_t *obj = tav_mgr_dialog_get_obj(7);
        EXPECT_EQ(obj, tav_mgr_dialog_get_obj(c.maker));
        EXPECT_STREQ(lv_label_get_text(text_label(obj)), "Files  12");
        clear_queue();
    }
    // The longest text and number fit whole.
    request(1, 34, DLG_STYLE_CUSTOM, "Maker");
    const std::string text(39, 'y');
    request(1, 7, DLG_STYLE_CUSTOM, text.c_str(), 0, 0, nullptr, nullptr, -2147483647 - 1);
    EXPECT_EQ(lv_label_get_text(text_label(tav_mgr_dialog_get_obj(7))), text + "  -2147483648");
}

TEST_F(DialogWidgets, ASharedWidgetLivesUntilItsLastDialogGoes)
{
    request(1, 34, DLG_STYLE_CUSTOM, "Owner");
    lv_obj_t *first = tav_mgr_dialog_get_obj(34);
    request(1, 20, DLG_STYLE_CUSTOM, "Borrower");
    ASSERT_EQ(tav_mgr_dialog_get_obj(20), first);

    // The maker goes first: its widget stays for the other dialog, which still draws on it.
    tav_mgr_dialog_delete(34);
    EXPECT_EQ(top_children(), 1u);
    EXPECT_TRUE(lv_obj_is_valid(first));
    tav_mgr_dialog_schedule();
    EXPECT_TRUE(visible(first));

    // A new maker makes a new widget, and later dialogs of the style use that one.
    request(1, 34, DLG_STYLE_CUSTOM, "Owner 2");
    lv_obj_t *second = tav_mgr_dialog_get_obj(34);
    EXPECT_NE(second, first);
    request(1, 21, DLG_STYLE_CUSTOM, "Borrower 2");
    EXPECT_EQ(tav_mgr_dialog_get_obj(21), second);
    EXPECT_EQ(top_children(), 2u);

    // The last user of the first widget goes: it is deleted, the second one stays.
    tav_mgr_dialog_delete(20);
    EXPECT_EQ(top_children(), 1u);
    EXPECT_TRUE(lv_obj_is_valid(second));

    // With every dialog of the style gone there is no widget left to use: a later dialog of a
    // non-making type gets none instead of a deleted one.
    tav_mgr_dialog_delete(34);
    tav_mgr_dialog_delete(21);
    EXPECT_EQ(top_children(), 0u);
    request(1, 22, DLG_STYLE_CUSTOM, "Late");
    EXPECT_EQ(tav_mgr_dialog_get_obj(22), nullptr);
    tav_mgr_dialog_schedule();
}

int keep_on_timeout(DlgNode *, int, int)
{
    return 0;
}

struct SharedUser {
    const char *what;
    int delay;    // the borrower's start delay
    int duration; // the borrower's time, after which it is kept on screen
    bool visible; // the shared widget once the maker's dialog went
};

// The maker's dialog goes while another dialog uses its widget: the widget stays on screen
// while that dialog had shown it (current, or kept after its time: a kept dialog is never
// shown again), and is hidden when that dialog has not come up yet.
TEST_F(DialogWidgets, AWidgetStaysUpWhileAnotherDialogThatShowedItIsLeft)
{
    const SharedUser cases[] = {
        {"the other dialog is on screen", 0, 0, true},
        {"the other dialog was kept after its time", 0, 1000, true},
        {"the other dialog waits for its start", 5000, 0, false},
    };
    for (const SharedUser &c : cases) {
        SCOPED_TRACE(c.what);
        request(1, 34, DLG_STYLE_CUSTOM, "Owner");
        lv_obj_t *bar = tav_mgr_dialog_get_obj(34);
        request(1, 20, DLG_STYLE_CUSTOM, "Borrower", c.delay, c.duration, keep_on_timeout);
        ASSERT_EQ(tav_mgr_dialog_get_obj(20), bar);
        lvgl_test::advance_tick(2000);
        tav_mgr_dialog_schedule();

        tav_mgr_dialog_delete(34);
        EXPECT_EQ(visible(bar), c.visible);
        lvgl_test::advance_tick(500);
        tav_mgr_dialog_schedule();
        EXPECT_EQ(visible(bar), c.visible) << "at the next pass";
        lvgl_test::advance_tick(5000);
        tav_mgr_dialog_schedule();
        EXPECT_TRUE(visible(bar)) << "the other dialog's widget once its time came";
        clear_queue();
    }
}

TEST_F(DialogWidgets, HidingADialogLogsItsLevelAndType)
{
    request(2, 34, DLG_STYLE_CUSTOM, "Bar");
    StdoutCapture out;
    tav_mgr_dialog_delete(34);
    EXPECT_NE(out.take().find("tav_dialog_hide iDlgLevel:2 iDlgTypeID:34 \r\n"), std::string::npos);
}

} // namespace
