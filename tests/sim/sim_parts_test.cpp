// The parts of velox-sim: scenario lines, field values, the input event record, the
// queue record decoding and the framebuffer colour conversion.
#include "event_names.h"
#include "fb_capture.h"
#include "field_table.h"
#include "queue_reader.h"
#include "scenario.h"
#include "ui_sender.h"
#include "velox_protocol.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace
{

TEST(SimScenario, ParsesEveryCommand)
{
    const std::string text = "# a comment\n"
                             "\n"
                             "set sd_ready 1\n"
                             "set sd_value -1\n"
                             "set sd_fault_b 0,0,1\n"
                             "reset\n"
                             "event rec-start\n"
                             "event 0x01110002 42\n"
                             "key home press\n"
                             "key 107 repeat\n"
                             "raw 0c000000\n"
                             "wait 1.5s\n"
                             "expect-cmd 2s \"ui_mode 1\"\n"
                             "expect-cmd 250ms SetAlphaEn 0 187\n"
                             "expect-id 500 0x03010001\n"
                             "capture out.png\n";
    std::vector<ScenarioStep> steps;
    std::string error;
    ASSERT_TRUE(sim_parse_scenario(text, "t.scn", steps, error)) << error;
    ASSERT_EQ(steps.size(), 14u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].kind, StepKind::Set);
    EXPECT_STREQ(steps[0].field->name, "sd_ready");
    EXPECT_EQ(steps[0].bytes, std::vector<std::uint8_t>{1});
    // The four bytes of -1 are the same in either byte order, so this shows the width and the sign
    // of the field, not its order.
    EXPECT_EQ(steps[1].bytes, (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    // Three bytes were given for a field of four. The missing one is filled with zero at the end,
    // so the 1 stays at index 2.
    EXPECT_EQ(steps[2].bytes, (std::vector<std::uint8_t>{0, 0, 1, 0}));
    EXPECT_EQ(steps[3].kind, StepKind::Reset);
    // The event was given by name on this line and as a hex number on the next; both end up as the
    // same kind of 32-bit id. The optional second argument becomes word2.
    EXPECT_EQ(steps[4].id, 0x01070007u);
    EXPECT_EQ(steps[5].id, 0x01110002u);
    EXPECT_EQ(steps[5].word2, 42u);
    // A key may be a name or a decimal code, and the action becomes the value of the input event:
    // press is 1 and repeat is 2.
    EXPECT_EQ(steps[6].code, 102);
    EXPECT_EQ(steps[6].value, 1);
    EXPECT_EQ(steps[7].code, 107);
    EXPECT_EQ(steps[7].value, 2);
    EXPECT_EQ(steps[8].bytes, (std::vector<std::uint8_t>{0x0C, 0, 0, 0}));
    EXPECT_EQ(steps[9].ms, 1500);
    // The quotes are taken off here, while the unquoted text of the next step is the rest of its
    // line with its inner spaces. Both forms must give the plain command text, since that is what
    // is compared with the queue.
    EXPECT_EQ(steps[10].text, "ui_mode 1");
    EXPECT_EQ(steps[10].ms, 2000);
    EXPECT_EQ(steps[11].text, "SetAlphaEn 0 187");
    EXPECT_EQ(steps[11].ms, 250);
    EXPECT_EQ(steps[12].id, 0x03010001u);
    EXPECT_EQ(steps[13].text, "out.png");
}

TEST(SimScenario, BadLinesNameTheirLineAndReason)
{
    struct Case {
        const char *line;
        const char *error;
    };
    // The refused numbers sit just past their limits: 256 for a byte, 4294967296 (2 to the 32nd)
    // for a 32-bit field, 768 for a key code whose highest value is 767. The messages are compared
    // whole, so a change of wording in the parser has to be made here too.
    const Case cases[] = {
        {"set sd_redy 1", "s.scn:2: unknown field 'sd_redy' (velox-sim --help lists the fields)"},
        {"set sd_ready 256", "s.scn:2: value '256' of sd_ready is not a byte (0 to 255)"},
        {"set res_4k one", "s.scn:2: value 'one' of res_4k is not a 32-bit integer"},
        {"set res_4k 4294967296", "s.scn:2: value '4294967296' of res_4k is not a 32-bit integer"},
        {"set sd_fault_a 1,2,3",
         "s.scn:2: value '1,2,3' of sd_fault_a must be up to 2 comma-separated bytes (0 to 255)"},
        {"set sd_ready", "s.scn:2: usage: set FIELD VALUE"},
        {"event rec-begin",
         "s.scn:2: unknown event 'rec-begin' (give a name from --help or a number such as 0x01070007)"},
        {"key home push", "s.scn:2: key action 'push' is not press, release or repeat"},
        {"key 768 press", "s.scn:2: unknown key '768' (give a name from --help or a code 0 to 767)"},
        {"wait soon", "s.scn:2: time 'soon' is not like 500, 500ms, 2s or 1.5s"},
        {"wait -5", "s.scn:2: time '-5' is not like 500, 500ms, 2s or 1.5s"},
        {"expect-cmd 2s", "s.scn:2: usage: expect-cmd TIME TEXT"},
        {"raw 0c0", "s.scn:2: '0c0' is not an even number of hex digits"},
        {"capture", "s.scn:2: usage: capture FILE.png"},
        {"jump home",
         "s.scn:2: unknown command 'jump' (set, reset, event, key, raw, wait, expect-cmd, expect-id, "
         "expect-no-cmd, capture)"},
        {"expect-no-cmd", "s.scn:2: expect-no-cmd needs the command text"},
        {"expect-no-cmd 2s ui_mode 1",
         "s.scn:2: usage: expect-no-cmd TEXT [TIME] (the time comes last; quote a "
         "text that starts with a number)"},
        {"expect-no-cmd \"ui_mode 1", "s.scn:2: the text has no closing quote"},
        {"expect-no-cmd \"ui_mode 1\" soon", "s.scn:2: usage: expect-no-cmd TEXT [TIME]"},
    };
    for (const auto &c : cases) {
        std::vector<ScenarioStep> steps;
        std::string error;
        // The bad line stands between two good ones, so the parser must count to 2 to name it, and
        // a good line after it must not hide the error.
        EXPECT_FALSE(sim_parse_scenario(std::string("reset\n") + c.line + "\nreset\n", "s.scn", steps, error))
            << c.line;
        EXPECT_EQ(error, c.error);
    }
}

TEST(SimScenario, ExpectNoCmdTextAndTime)
{
    struct Case {
        const char *line;
        const char *text;
        int ms;
    };
    // Without quotes the last word is taken as the time if it has a unit: "ui_mode 1" keeps its 1
    // and waits the default 1000 ms, while "ui_mode 1 2s" waits 2000. After a closing quote a bare
    // 500 is a time as well, and inside the quotes even "2s" and the double space stay text.
    const Case cases[] = {
        {"expect-no-cmd ui_mode 1", "ui_mode 1", 1000},
        {"expect-no-cmd ui_mode 1 2s", "ui_mode 1", 2000},
        {"expect-no-cmd  SetAlphaEn 0 187\t250ms ", "SetAlphaEn 0 187", 250},
        {"expect-no-cmd \"ui_mode 1\" 500", "ui_mode 1", 500},
        {"expect-no-cmd \"ui_mode  2s\"", "ui_mode  2s", 1000},
    };
    for (const auto &c : cases) {
        std::vector<ScenarioStep> steps;
        std::string error;
        ASSERT_TRUE(sim_parse_scenario(c.line, "t.scn", steps, error)) << c.line << ": " << error;
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].kind, StepKind::ExpectNoCmd) << c.line;
        EXPECT_EQ(steps[0].text, c.text) << c.line;
        EXPECT_EQ(steps[0].ms, c.ms) << c.line;
    }
}

TEST(SimScenario, Times)
{
    struct Case {
        const char *text;
        int ms;
    };
    // Results are in milliseconds, and a number without a unit already is one. The upper limit of
    // an hour is itself allowed: 3600s passes and 3601s is among the refused times below.
    const Case good[] = {{"0", 0},     {"500", 500},   {"500ms", 500},
                         {"2s", 2000}, {"1.5s", 1500}, {"3600s", 3600000}};
    for (const auto &c : good) {
        // Starts at -1 so that the "0" case can't pass with a result that was never written.
        int ms = -1;
        EXPECT_TRUE(sim_parse_time(c.text, ms)) << c.text;
        EXPECT_EQ(ms, c.ms) << c.text;
    }
    for (const char *bad : {"", "s", "ms", "1h", "3601s", "1..5s", "-1"}) {
        int ms = 0;
        EXPECT_FALSE(sim_parse_time(bad, ms)) << bad;
    }
}

TEST(SimParts, NumbersAreDecimalOrHex)
{
    struct Case {
        const char *text;
        bool ok;
        long long value;
    };
    // Hex needs its 0x prefix, with the sign in front of it: "-0x10" is -16. Without the prefix a
    // number is decimal whatever zeros it starts with, so "08" is 8 and not a broken octal number.
    // Characters left over after the digits refuse the whole text.
    const Case cases[] = {
        {"60", true, 60},     {"060", true, 60}, {"-010", true, -10}, {"0x1F", true, 31}, {"0X1f", true, 31},
        {"-0x10", true, -16}, {"+7", true, 7},   {"08", true, 8},     {"0x", false, 0},   {"1e3", false, 0},
        {"12abc", false, 0},  {"", false, 0},    {"-", false, 0},     {"0xG", false, 0},
    };
    for (const auto &c : cases) {
        // The start value matches no expected result, so a parse that succeeds without storing its
        // number is caught.
        long long v = -999;
        EXPECT_EQ(sim_parse_int(c.text, -1000000, 1000000, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // As a field value: a limit written with a leading zero is not read as octal.
    const FieldInfo *limit = sim_find_field("edog_limit");
    ASSERT_NE(limit, nullptr);
    std::uint8_t bytes[4] = {};
    std::string error;
    ASSERT_TRUE(sim_encode_field(*limit, "060", bytes, error)) << error;
    // Read as octal, "060" would give 48 here.
    EXPECT_EQ(bytes[0], 60);
}

TEST(SimParts, EventAndKeyNames)
{
    std::uint32_t id = 0;
    EXPECT_TRUE(sim_parse_event("rec-start", id));
    EXPECT_EQ(id, 0x01070007u);
    EXPECT_TRUE(sim_parse_event("page-hud", id));
    EXPECT_EQ(id, 0x010F0005u);
    // One more than the largest 32-bit number: it must be refused, not cut down to 0.
    EXPECT_FALSE(sim_parse_event("0x100000000", id));
    std::uint16_t code = 0;
    EXPECT_TRUE(sim_parse_key("zoomout", code));
    EXPECT_EQ(code, 419);
    // Release is 0, so the start value has to be something else for the check below to mean
    // anything.
    std::int32_t value = -1;
    EXPECT_TRUE(sim_parse_key_action("release", value));
    EXPECT_EQ(value, 0);
}

TEST(SimParts, InputEventRecordIs32BitLayout)
{
    std::uint8_t event[16];
    // Two 32-bit time words, a 16-bit type, a 16-bit code and a 32-bit value make 16 bytes, low
    // byte first. The time words differ in all their bytes, so a swapped order or a wider time
    // field shows. A 64-bit Linux host's own struct input_event has 8-byte time fields and would
    // not fit this layout.
    sim_encode_input_event(event, 0x01020304, 0x0A0B0C0D, 1, 102, -1);
    const std::uint8_t expected[16] = {0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A,
                                       0x01, 0x00, 102,  0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(event, expected, 16), 0);
}

TEST(SimParts, QueueRecordDecoding)
{
    std::array<std::uint8_t, TAV_QMSG_BODY_SIZE> body{};
    // The 14 bytes are the 9 of "ui_mode 8", a zero and the 4 of "junk". The decoded text must end
    // at the zero, while param_len still reports the 14 that were sent.
    tav_qmsg_encode(body.data(), 0x03010001, 1, 77, "ui_mode 8\0junk", 14);
    QueueRecord r;
    ASSERT_TRUE(sim_queue_decode(3, body.data(), body.size(), r));
    EXPECT_EQ(r.text, "ui_mode 8");
    EXPECT_EQ(r.param_len, 14u);
    EXPECT_EQ(sim_queue_describe(r),
              "queue: class 3 id 0x03010001 wait_ack 1 uptime 77 len 14 text \"ui_mode 8\"");
    // The same body with its length given as 279 must be refused instead of being decoded in part.
    EXPECT_FALSE(sim_queue_decode(3, body.data(), 279, r));

    tav_qmsg_encode(body.data(), 0x03010001, 0, 0, "a\"b\n", 4);
    ASSERT_TRUE(sim_queue_decode(3, body.data(), body.size(), r));
    // A quote is printed with a backslash and the newline as \x0a, so a record stays on one line
    // of output and its text can't be mistaken for the closing quote.
    EXPECT_EQ(sim_queue_describe(r),
              "queue: class 3 id 0x03010001 wait_ack 0 uptime 0 len 4 text \"a\\\"b\\x0a\"");
}

TEST(SimParts, Rgb565IsShiftedUpAsTheTestPicturesStoreIt)
{
    // White, black, each channel at full scale, and 0x0861 (1, 3, 1): no bit of a channel is repeated.
    const std::uint8_t pixels[] = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x61, 0x08};
    // The second argument counts pixels, not bytes: 12 bytes hold 6 pixels, low byte first. Full
    // scale is 31 << 3 = 248 for red and blue and 63 << 2 = 252 for green; the last pixel gives 1
    // << 3 = 8, 3 << 2 = 12 and 8 again.
    const auto rgb = sim_rgb565_to_rgb888(pixels, 6);
    EXPECT_EQ(rgb,
              (std::vector<std::uint8_t>{248, 252, 248, 0, 0, 0, 248, 0, 0, 0, 252, 0, 0, 0, 248, 8, 12, 8}));
}

} // namespace
