// The recording indicator: the state machine that the recording events drive, the counted
// recording time and the blinking picture, one refresh tick at a time.
#include "home_fixture.h"

#include <string>
#include <vector>

namespace home_test
{
namespace
{

enum class Act { Tick, Start, Stop, EndEmergency };

// One step: an event (Start with its kind and the result it must give), or a number of
// ticks followed by what the indicator and the time show.
struct Step {
    Act act;
    int n = 0;         // ticks, or the kind passed to start_recording
    int result = 0;    // what start_recording returns
    const char *time;  // label text after the ticks
    bool time_shown;   // label visible
    const char *image; // indicator picture ("" for none yet)
    bool image_shown;  // indicator visible
};

Step ticks(int n, const char *time, bool time_shown, const char *image, bool image_shown)
{
    return {Act::Tick, n, 0, time, time_shown, image, image_shown};
}
Step start(int kind, int result = 0)
{
    return {Act::Start, kind, result, nullptr, false, nullptr, false};
}
Step event(Act act)
{
    return {act, 0, 0, nullptr, false, nullptr, false};
}

constexpr const char *kRec = "D:icon_recing.png";
constexpr const char *kEmerg = "D:icon_emerg.png";

struct Case {
    const char *name;
    std::int32_t rec_switch; // in the record at the first show
    std::int32_t rec_kind;
    std::uint8_t sd_ready;
    std::vector<Step> steps;
};
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

const Case kCases[] = {
    {"CountsFromTheFirstTickAndBlinks",
     1,
     0,
     1,
     {ticks(1, "00:01", true, kRec, true), ticks(1, "00:02", true, kRec, false),
      ticks(1, "00:03", true, kRec, true)}},
    {"MinuteRollsOverAfter59",
     1,
     0,
     1,
     {start(0), ticks(59, "00:59", true, kRec, true), ticks(1, "01:00", true, kRec, false)}},
    {"MinutesAreNotLimitedAt100", 1, 0, 1, {start(0), ticks(6000, "100:00", true, kRec, false)}},
    {"StoppedAtFirstShowWhenTheRecorderIsNotRecording", 0, 0, 1, {ticks(1, "00:00", false, kRec, false)}},
    {"StopHidesThenStartCountsAgain",
     1,
     0,
     1,
     {start(0), ticks(3, "00:03", true, kRec, true), event(Act::Stop), ticks(1, "00:00", false, kRec, false),
      ticks(2, "00:00", false, kRec, false), start(0), ticks(1, "00:01", true, kRec, false)}},
    {"EmergencyGoesOnWithTheTimeThenEndRestartsNormal",
     1,
     0,
     1,
     {start(0), ticks(130, "02:10", true, kRec, false), start(1), ticks(1, "02:11", true, kEmerg, true),
      ticks(1, "02:12", true, kEmerg, false), event(Act::EndEmergency), ticks(1, "00:01", true, kRec, true)}},
    {"RecordingKind128IsEmergencyFromTheStart",
     0,
     128,
     1,
     {start(0, 2), ticks(1, "00:01", true, kEmerg, true)}},
    {"RecordingKind2IsEmergencyFromTheStart", 0, 2, 1, {start(0, 2), ticks(2, "00:02", true, kEmerg, false)}},
    {"OtherKindIsAnEmergencyLookWithANewCount",
     1,
     0,
     1,
     {ticks(5, "00:05", true, kRec, true), start(7), ticks(1, "00:01", true, kEmerg, true)}},
    {"NoCardRefusesTheStart", 0, 0, 0, {start(0, 1), ticks(1, "00:00", false, kRec, false)}},
    {"FaultyCardStopsARunningRecording",
     1,
     0,
     2,
     {ticks(1, "00:01", true, kRec, true), start(0, 1), ticks(1, "00:00", false, kRec, false)}},
    {"EndEmergencyCountsEvenFromStopped",
     0,
     0,
     1,
     {event(Act::EndEmergency), ticks(1, "00:01", true, kRec, true)}},
    {"BlinkPhaseCarriesOverToTheNextRecording",
     1,
     0,
     1,
     {ticks(1, "00:01", true, kRec, true), event(Act::Stop), ticks(1, "00:00", false, kRec, false), start(0),
      ticks(1, "00:01", true, kRec, false)}},
};

class RecIndicator : public HomePage, public ::testing::WithParamInterface<Case>
{
};

TEST_P(RecIndicator, Steps)
{
    const Case &c = GetParam();
    Record record = Record::recording();
    record.set_u8(TAV_OFF_SD_READY, c.sd_ready);
    record.set_i32(TAV_OFF_REC_SWITCH, c.rec_switch);
    record.set_i32(TAV_OFF_REC_KIND, c.rec_kind);
    open_page(record);

    // Before the first tick the indicator has no picture and the time is blank.
    EXPECT_EQ(picture_of(icon_rec.obj), "");
    EXPECT_EQ(label_text(rec_time_label), " ");

    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step &s = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        switch (s.act) {
        case Act::Start:
            EXPECT_EQ(start_recording(s.n), s.result);
            break;
        case Act::Stop:
            stop_recording();
            break;
        case Act::EndEmergency:
            EXPECT_EQ(end_emergency(), 0);
            break;
        case Act::Tick:
            for (int t = 0; t < s.n; ++t) {
                update_rec();
            }
            EXPECT_EQ(label_text(rec_time_label), s.time);
            EXPECT_EQ(!is_hidden(rec_time_label), s.time_shown);
            EXPECT_EQ(picture_of(icon_rec.obj), s.image);
            EXPECT_EQ(!is_hidden(icon_rec.obj), s.image_shown);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Home, RecIndicator, ::testing::ValuesIn(kCases), CaseName());

} // namespace
} // namespace home_test
