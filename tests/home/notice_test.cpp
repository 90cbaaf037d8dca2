// The notices: when each comes and goes, tick by tick, how the app overlay holds them back,
// and the picture, box and language of each.
#include "home_fixture.h"

#include <string>
#include <vector>

namespace home_test
{
namespace
{

// Which of the five notices is requested; the switches in the tests below turn it into the call.
enum class Req { Sd, App, Rear, Park, Fatigue };

struct Request {
    Req req;
    int value = 0; // SD state, app status, or the rear camera's state in the record
};

// Requests made before one tick of the handler, and the notices on screen after it.
struct Tick {
    // Made in this order, so a later request can undo an earlier one before the handler runs.
    std::vector<Request> before;
    const char *on_screen; // the slots with an object, in the order app sd rear park fatigue
};

struct Case {
    const char *name;
    // Played on one page without a reset, so each entry depends on those before it.
    std::vector<Tick> ticks;
};
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// Lists the slots in a fixed order, whatever their stacking on the page, so the result can be
// compared as one text.
std::string on_screen(void)
{
    std::string out;
    // Pointers to the live slots, as a slot holds a mutex and cannot be copied.
    const std::pair<const char *, NoticeSlot *> slots[] = {{"app", &s_app_slot},
                                                           {"sd", &sd_overlay},
                                                           {"rear", &s_rear_slot},
                                                           {"park", &s_park_slot},
                                                           {"fatigue", &s_fatigue_slot}};
    for (const auto &[name, slot] : slots) {
        if (slot->obj != nullptr) {
            // The space goes in front of every name but the first: "app", then "app sd".
            out += out.empty() ? "" : " ";
            out += name;
        }
    }
    return out;
}

// The 2 is the state with the "connected" picture in kLooks.
const Request kRear{Req::Rear, 2};
const Request kPark{Req::Park};
const Request kFatigue{Req::Fatigue};
const Request kAppOn{Req::App, 1};
const Request kAppOff{Req::App, 0};
Request sd(int state)
{
    return {Req::Sd, state};
}

// n ticks with nothing new requested and the same notices on screen.
std::vector<Tick> same(int n, const char *shown)
{
    // The text is kept as a pointer, so it must outlive the table; the callers pass literals.
    return std::vector<Tick>(static_cast<std::size_t>(n), Tick{{}, shown});
}

// Puts runs of ticks end to end, so that a case can be written as one tick with a request followed
// by quiet ones.
std::vector<Tick> join(std::initializer_list<std::vector<Tick>> parts)
{
    std::vector<Tick> out;
    for (const auto &p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// The tick that handles a request counts: rear camera 1 + 3 = 4 ticks, parking 1 + 8 = 9.
// Held-back time counts too: fatigue asked for at tick 2 under the overlay has ticks 2 to 5, and
// with the overlay withdrawn at tick 3 it shows at 4 and 5. It comes one tick after the overlay
// goes, whereas a waiting SD notice appears in that same tick. A repeat at tick 4 restarts the
// rear camera's count, so it lasts to tick 7.
const Case kCases[] = {
    {"RearCameraForFourTicks", join({{{{kRear}, "rear"}}, same(3, "rear"), same(2, "")})},
    {"ParkingForNineTicks", join({{{{kPark}, "park"}}, same(8, "park"), same(2, "")})},
    {"FatigueForFourTicks", join({{{{kFatigue}, "fatigue"}}, same(3, "fatigue"), same(1, "")})},
    {"ARepeatedRequestRestartsTheCount",
     join({{{{kRear}, "rear"}}, same(2, "rear"), {{{kRear}, "rear"}}, same(3, "rear"), same(1, "")})},
    {"TimedNoticesRunSideBySide",
     join({{{{kRear, kPark}, "rear park"}}, same(3, "rear park"), same(5, "park"), same(1, "")})},
    {"FatigueHeldBackByTheOverlayShowsForTheTicksLeft",
     join({{{{kAppOn}, "app"}, {{kFatigue}, "app"}, {{kAppOff}, ""}}, same(2, "fatigue"), same(1, "")})},
    {"FatigueHeldBackPastItsTimeNeverComes",
     join({{{{kAppOn}, "app"}, {{kFatigue}, "app"}}, same(4, "app"), {{{kAppOff}, ""}}, same(2, "")})},
    {"OverlayStaysUntilWithdrawn", join({{{{kAppOn}, "app"}}, same(5, "app"), {{{kAppOff}, ""}}})},
    {"OverlayRequestedAgainAndWithdrawnWithinOneTickGoes",
     {{{kAppOn}, "app"}, {{kAppOn, kAppOff}, ""}, {{}, ""}}},
    {"OverlayRepeatedStatusOneStays", {{{kAppOn}, "app"}, {{kAppOn}, "app"}, {{kAppOff}, ""}}},
    {"SdNoticeStaysUntilItsStateReturnsToZero",
     join({{{{sd(1)}, "sd"}}, same(3, "sd"), {{{sd(0)}, ""}}, same(1, "")})},
    {"SdStateSetAndClearedWithinOneSecondNeverShows", {{{sd(3), sd(0)}, ""}, {{}, ""}}},
    {"SdNoticeStaysUnderTheOverlay", {{{sd(1)}, "sd"}, {{kAppOn}, "app sd"}, {{kAppOff}, "sd"}}},
    {"SdNoticeWaitsForTheOverlayToGo",
     {{{kAppOn}, "app"}, {{sd(2)}, "app"}, {{}, "app"}, {{kAppOff}, "sd"}, {{}, "sd"}}},
    {"OverlayComingUpHidesNoNoticeAlreadyBuilt",
     {{{kRear}, "rear"}, {{kAppOn}, "app rear"}, {{}, "app rear"}}},
};

class NoticeTiming : public HomePage, public ::testing::WithParamInterface<Case>
{
};

TEST_P(NoticeTiming, OnScreenAfterEachTick)
{
    // Kept for the whole case, so a rear camera state written at one tick is still in the record
    // at the next.
    Record record = Record::recording();
    open_page(record);
    for (std::size_t i = 0; i < GetParam().ticks.size(); ++i) {
        const Tick &t = GetParam().ticks[i];
        for (const Request &r : t.before) {
            switch (r.req) {
            case Req::Sd:
                sdcard_status(r.value);
                break;
            case Req::App:
                home_app_status(r.value);
                break;
            case Req::Rear:
                // RearCameraStatus() takes no state; it must find it in the record, so the record
                // is published before the call.
                record.set_i32(TAV_OFF_REAR_CAM, r.value);
                publish(record);
                EXPECT_EQ(RearCameraStatus(), r.value);
                break;
            case Req::Park:
                // The result is 0 even when the record holds rear camera state 2, as in
                // TimedNoticesRunSideBySide.
                EXPECT_EQ(ParkModeStatus(), 0);
                break;
            case Req::Fatigue:
                FatigueReminderStatus();
                break;
            }
        }
        // Called directly and once per entry, so one entry is exactly one step of the notices'
        // counts.
        TavLvglNoticeHandler();
        // Ticks are numbered from 1 in the message, as one counts them in the table.
        EXPECT_EQ(on_screen(), t.on_screen) << "after tick " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Home, NoticeTiming, ::testing::ValuesIn(kCases), CaseName());

// What a notice looks like: its picture in the voice language, its box and its opacity.
struct Look {
    const char *name;
    const char *language;
    Req req;
    // SD state, app status or rear camera state, depending on req; the parking and fatigue calls
    // take no value.
    int value;
    const char *picture; // "" for an image without a picture
    bool full_page;      // 100 % of the page, else a centred 186 x 100 box
    lv_opa_t bg_opa;
};
void PrintTo(const Look &c, std::ostream *os)
{
    *os << c.name;
}

// zh_CN selects the _ch pictures; en_US and also de_DE get the _en ones, while the fatigue and
// overlay pictures have no language. A state without a picture, SD 5 or rear camera 1, still
// builds its box, with the same opacity as its kind.
const Look kLooks[] = {
    {"NoCardChinese", "zh_CN", Req::Sd, 1, "D:nosd_ch.png", false, LV_OPA_COVER},
    {"NoCardEnglish", "en_US", Req::Sd, 1, "D:nosd_en.png", false, LV_OPA_COVER},
    {"CardErrorChinese", "zh_CN", Req::Sd, 2, "D:sderror_ch.png", false, LV_OPA_COVER},
    {"CardErrorEnglish", "en_US", Req::Sd, 2, "D:sderror_en.png", false, LV_OPA_COVER},
    {"FormatChinese", "zh_CN", Req::Sd, 3, "D:formatsd_ch.png", false, LV_OPA_COVER},
    {"FormatEnglish", "en_US", Req::Sd, 3, "D:formatsd_en.png", false, LV_OPA_COVER},
    {"LowStorageChinese", "zh_CN", Req::Sd, 4, "D:LowStorageSd_ch.png", false, LV_OPA_COVER},
    {"LowStorageEnglish", "en_US", Req::Sd, 4, "D:LowStorageSd_en.png", false, LV_OPA_COVER},
    {"UnknownSdStateIsAnOpaqueEmptyBox", "en_US", Req::Sd, 5, "", false, LV_OPA_COVER},
    {"RearConnectedChinese", "zh_CN", Req::Rear, 2, "D:rear_conn_ch.png", false, LV_OPA_TRANSP},
    {"RearConnectedOtherLanguage", "de_DE", Req::Rear, 2, "D:rear_conn_en.png", false, LV_OPA_TRANSP},
    {"RearDisconnectedChinese", "zh_CN", Req::Rear, 0, "D:rear_disconn_ch.png", false, LV_OPA_TRANSP},
    {"RearDisconnectedEnglish", "en_US", Req::Rear, 0, "D:rear_disconn_en.png", false, LV_OPA_TRANSP},
    {"RearStateOneIsATransparentEmptyBox", "zh_CN", Req::Rear, 1, "", false, LV_OPA_TRANSP},
    {"ParkingChinese", "zh_CN", Req::Park, 0, "D:enter_parkmode_ch.png", false, LV_OPA_TRANSP},
    {"ParkingEnglish", "en_US", Req::Park, 0, "D:enter_parkmode_en.png", false, LV_OPA_TRANSP},
    {"FatigueFillsThePage", "zh_CN", Req::Fatigue, 0, "D:FatigueReminder.png", true, LV_OPA_COVER},
    {"AppOverlayFillsThePage", "zh_CN", Req::App, 1, "D:APP.png", true, LV_OPA_COVER},
};

class NoticeLook : public HomePage, public ::testing::WithParamInterface<Look>
{
};

TEST_P(NoticeLook, PictureBoxAndOpacity)
{
    const Look &l = GetParam();
    // Set before the page opens and before the request, so the notice is built with this language.
    set_language(l.language);
    Record record = Record::recording();
    // The way the rear camera's state reaches its notice, since that call has no argument.
    record.set_i32(TAV_OFF_REAR_CAM, l.value);
    open_page(record);

    // Set by every branch of the switch, together with the request that fills the slot.
    NoticeSlot *slot = nullptr;
    switch (l.req) {
    case Req::Sd:
        sdcard_status(l.value);
        slot = &sd_overlay;
        break;
    case Req::App:
        home_app_status(l.value);
        slot = &s_app_slot;
        break;
    case Req::Rear:
        RearCameraStatus();
        slot = &s_rear_slot;
        break;
    case Req::Park:
        ParkModeStatus();
        slot = &s_park_slot;
        break;
    case Req::Fatigue:
        FatigueReminderStatus();
        slot = &s_fatigue_slot;
        break;
    }
    TavLvglNoticeHandler();
    lv_obj_t *box = slot->obj;
    // Stops here when nothing was built, as the calls below need an object.
    ASSERT_NE(box, nullptr);
    // Centring and sizes in percent become coordinates only at layout.
    lv_obj_update_layout(box);

    EXPECT_EQ(lv_obj_get_parent(box), home_parent);
    ASSERT_EQ(lv_obj_get_child_cnt(box), 1u);
    lv_obj_t *img = lv_obj_get_child(box, 0);
    // An image without a source reads as "", so the empty boxes are checked by the same line.
    EXPECT_EQ(picture_of(img), l.picture);
    // The picture stays opaque when its box is transparent, so just the picture covers the page.
    EXPECT_EQ(lv_obj_get_style_img_opa(img, LV_PART_MAIN), LV_OPA_COVER);
    EXPECT_EQ(lv_obj_get_style_bg_opa(box, LV_PART_MAIN), l.bg_opa);
    // No background colour is set: an opaque box shows the default white.
    EXPECT_EQ(lv_obj_get_style_bg_color(box, LV_PART_MAIN).full, lv_color_white().full);
    if (l.full_page) {
        EXPECT_EQ(lv_obj_get_x(box), 0);
        EXPECT_EQ(lv_obj_get_y(box), 0);
        EXPECT_EQ(lv_obj_get_width(box), kHor);
        EXPECT_EQ(lv_obj_get_height(box), kVer);
    } else {
        // On 320 x 172 this is (67, 36).
        EXPECT_EQ(lv_obj_get_x(box), (kHor - 186) / 2);
        EXPECT_EQ(lv_obj_get_y(box), (kVer - 100) / 2);
        EXPECT_EQ(lv_obj_get_width(box), 186);
        EXPECT_EQ(lv_obj_get_height(box), 100);
    }
    // Every style was removed first: no border or padding from the theme.
    EXPECT_EQ(lv_obj_get_style_border_width(box, LV_PART_MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_pad_left(box, LV_PART_MAIN), 0);
}

INSTANTIATE_TEST_SUITE_P(Home, NoticeLook, ::testing::ValuesIn(kLooks), CaseName());

TEST_F(HomePage, LaterNoticesLieAboveEarlierOnes)
{
    open_page(Record::recording());
    sdcard_status(1);
    // A handler call between the two requests builds the SD notice first; the overlay is then
    // added as a later child.
    TavLvglNoticeHandler();
    home_app_status(1);
    TavLvglNoticeHandler();
    ASSERT_NE(sd_overlay.obj, nullptr);
    ASSERT_NE(s_app_slot.obj, nullptr);
    // LVGL draws children in index order, so the higher index lies on top.
    EXPECT_LT(lv_obj_get_index(sd_overlay.obj), lv_obj_get_index(s_app_slot.obj));

    // A repeated status 1 builds the overlay again, once: still one overlay, now on top.
    home_app_status(1);
    TavLvglNoticeHandler();
    int overlays = 0;
    for (std::uint32_t i = 0; i < lv_obj_get_child_cnt(home_parent); ++i) {
        lv_obj_t *child = lv_obj_get_child(home_parent, static_cast<std::int32_t>(i));
        // The child count is tested first because the page's icons and labels have no child to ask
        // for a picture. The picture is needed too, as the SD notice is also a box with one image.
        if (lv_obj_get_child_cnt(child) == 1 && picture_of(lv_obj_get_child(child, 0)) == "D:APP.png") {
            ++overlays;
        }
    }
    EXPECT_EQ(overlays, 1);
    // The last index is the topmost place, so the overlay was built anew and not just kept.
    EXPECT_EQ(lv_obj_get_index(s_app_slot.obj), lv_obj_get_child_cnt(home_parent) - 1);
}

TEST_F(HomePage, ParkingRequestKeepsTheRearCameraStateOfTheMirror)
{
    Record record = Record::recording();
    record.set_i32(TAV_OFF_REAR_CAM, 2);
    open_page(record);
    // The state is not in the result, which is 0; it goes into the slot's value, read below before
    // any handler has run.
    EXPECT_EQ(ParkModeStatus(), 0);
    std::lock_guard<std::mutex> lock(s_park_slot.lock);
    EXPECT_EQ(s_park_slot.value, 2);
}

} // namespace
} // namespace home_test
