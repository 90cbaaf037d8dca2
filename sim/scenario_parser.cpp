// Reading a scenario: its lines checked and turned into steps before anything runs.
#include "scenario.h"

#include "event_names.h"
#include "velox_protocol.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace
{

// Turns the text of a scenario into a list of steps, one for each line that is neither blank nor
// starts with #, and stops at the first bad line with its number in the error. sim_parse_scenario
// splits a line into words, picks a branch by the first word and converts the arguments at once,
// so a step carries field bytes, identifiers and milliseconds instead of words. The texts of
// expect-cmd and expect-no-cmd are cut from the line itself, because splitting would lose their
// inner blanks.
constexpr int kMaxTimeMs = 3600 * 1000;

// An identifier as the command line takes it: 0x and eight hex digits.
std::string id_text(std::uint32_t id)
{
    char text[16];
    // NOLINTNEXTLINE(cert-err33-c) ten characters and the terminator
    snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(id));
    return text;
}

// Quotes mean nothing here, so "a b" in quotes gives two words. The >> also swallows the \r of a
// CRLF line, which makes a line holding just that count as blank.
std::vector<std::string> split_words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

// The rest of the line after the first n words, trimmed.
std::string line_after_words(const std::string &line, int n)
{
    std::size_t pos = 0;
    // Each round skips the blanks before a word and stops at the blank after it. For "expect-cmd
    // 2s ui_mode 1" and n = 2, pos goes to 10, then 13, and the text starts at 14. A line that
    // ends with the nth word gives an empty text.
    for (int i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) {
            return {};
        }
    }
    const std::size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(start, end - start + 1);
}

// The same with surrounding quotes removed.
std::string rest_after_words(const std::string &line, int n)
{
    std::string text = line_after_words(line, n);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

// "expect-no-cmd TEXT [TIME]": TEXT is a quoted text followed by an optional TIME, or the
// rest of the line, whose last word is the TIME when it carries a unit (500ms, 2s). A bare
// number stays part of the text: the "1" of "ui_mode 1" is not a time.
bool parse_no_cmd(const std::string &line, std::string &text, int &ms, std::string &reason)
{
    ms = SIM_EXPECT_NO_CMD_DEFAULT_MS;
    const std::string rest = line_after_words(line, 1);
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        if (close == std::string::npos) {
            reason = "the text has no closing quote";
            return false;
        }
        text = rest.substr(1, close - 1);
        // After a closing quote a bare number is a time: "ui_mode 1" 500 gives the text ui_mode 1
        // and 500 ms.
        const std::vector<std::string> after = split_words(rest.substr(close + 1));
        if (after.size() > 1 || (after.size() == 1 && !sim_parse_time(after[0], ms))) {
            reason = "usage: expect-no-cmd TEXT [TIME]";
            return false;
        }
    } else {
        // "expect-no-cmd 2s ui_mode 1", written like expect-cmd, would look for a command
        // "2s ui_mode 1" that never comes and so always pass.
        int first_ms = 0;
        // Without a blank the whole rest is tested, so a lone 2s is refused as well. An empty rest
        // is no time and reaches the check for an empty text below.
        if (sim_parse_time(rest.substr(0, rest.find_first_of(" \t")), first_ms)) {
            reason = "usage: expect-no-cmd TEXT [TIME] (the time comes last; quote a text that starts "
                     "with a number)";
            return false;
        }
        text = rest;
        const std::size_t blank = rest.find_last_of(" \t");
        if (blank != std::string::npos) {
            const std::string last = rest.substr(blank + 1);
            int last_ms = 0;
            if (last.back() == 's' && sim_parse_time(last, last_ms)) {
                ms = last_ms;
                // Cuts the time and the blanks before it: "rec_start 500ms" leaves "rec_start" and
                // 500 ms.
                text = rest.substr(0, rest.find_last_not_of(" \t", blank) + 1);
            }
        }
    }
    if (text.empty()) {
        reason = "expect-no-cmd needs the command text";
        return false;
    }
    return true;
}

// Two digits make one byte, so 0aFF gives 0x0a and 0xff, and an empty text gives no bytes and
// succeeds. After a false the vector may hold the bytes before the bad pair.
bool parse_hex(const std::string &text, std::vector<std::uint8_t> &bytes)
{
    if (text.size() % 2 != 0) {
        return false;
    }
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::string pair = text.substr(i, 2);
        // Both characters are tested because strtoul alone would accept a pair such as "+5". The
        // cast is needed since isxdigit is undefined for negative char values.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1]))) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(std::strtoul(pair.c_str(), nullptr, 16)));
    }
    return true;
}

} // namespace

// A number without a unit is milliseconds: 500 and 500ms give 500, 1.5s gives 1500. ms is written
// just on success, which parse_no_cmd relies on to keep its default.
bool sim_parse_time(const std::string &text, int &ms)
{
    std::string number = text;
    double scale = 1.0;
    // Has to come before the test for s, because 500ms ends in s too.
    if (number.size() > 2 && number.compare(number.size() - 2, 2, "ms") == 0) {
        number.resize(number.size() - 2);
    } else if (number.size() > 1 && number.back() == 's') {
        number.resize(number.size() - 1);
        scale = 1000.0;
    }
    // Keeps out what strtod would take as well: signs, exponents, hex, inf and nan.
    if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos) {
        return false;
    }
    errno = 0;
    char *end = nullptr;
    const double v = std::strtod(number.c_str(), &end) * scale;
    // 1.2.3 passes the character test but stops strtod at the second dot, so *end is not the
    // terminator. The upper limit is inclusive, 3600s passes and 3601s does not, and it keeps the
    // result within an int.
    if (errno != 0 || *end != '\0' || !(v >= 0.0) || v > kMaxTimeMs) {
        return false;
    }
    ms = static_cast<int>(std::lround(v));
    return true;
}

// On false, steps holds the ones read before the bad line, so callers must go by the return value.
// A text without steps succeeds with an empty list.
bool sim_parse_scenario(const std::string &content, const std::string &name, std::vector<ScenarioStep> &steps,
                        std::string &error)
{
    std::istringstream in(content);
    std::string line;
    int number = 0;
    steps.clear();
    while (std::getline(in, line)) {
        ++number;
        const auto words = split_words(line);
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        auto fail = [&](const std::string &reason) {
            error = name + ":" + std::to_string(number) + ": " + reason;
            return false;
        };
        // min and max include the command word: need(2, 3) for event means a name and an optional
        // word.
        auto need = [&](std::size_t min, std::size_t max, const char *usage) {
            if (words.size() < min || words.size() > max) {
                error = name + ":" + std::to_string(number) + ": usage: " + usage;
                return false;
            }
            return true;
        };
        ScenarioStep step;
        step.line = number;
        step.source = line;
        const std::string &cmd = words[0];
        if (cmd == "set") {
            if (!need(3, 3, "set FIELD VALUE")) {
                return false;
            }
            step.kind = StepKind::Set;
            step.field = sim_find_field(words[1]);
            if (step.field == nullptr) {
                return fail("unknown field '" + words[1] + "' (velox-sim --help lists the fields)");
            }
            // Sized first because the encoder writes through the pointer. sim_record_set later
            // writes field->width bytes from here.
            step.bytes.resize(step.field->width);
            std::string reason;
            if (!sim_encode_field(*step.field, words[2], step.bytes.data(), reason)) {
                return fail(reason);
            }
        } else if (cmd == "reset") {
            if (!need(1, 1, "reset")) {
                return false;
            }
            step.kind = StepKind::Reset;
        } else if (cmd == "event") {
            if (!need(2, 3, "event NAME|ID [WORD]")) {
                return false;
            }
            step.kind = StepKind::Event;
            if (!sim_parse_event(words[1], step.id)) {
                return fail("unknown event '" + words[1] + "' (give a name from --help or a number such as " +
                            id_text(VELOX_EV_REC_START) + ")");
            }
            long long word = 0;
            // The range covers signed and unsigned spelling, and the cast below makes both the
            // same: -1 and 4294967295 give 0xFFFFFFFF. Without a third word the value stays 0.
            if (words.size() == 3 && !sim_parse_int(words[2], -2147483648LL, 0xFFFFFFFFLL, word)) {
                return fail("word '" + words[2] + "' is not a 32-bit integer");
            }
            step.word2 = static_cast<std::uint32_t>(word);
        } else if (cmd == "key") {
            if (!need(3, 3, "key NAME|CODE press|release|repeat")) {
                return false;
            }
            step.kind = StepKind::Key;
            if (!sim_parse_key(words[1], step.code)) {
                return fail("unknown key '" + words[1] + "' (give a name from --help or a code 0 to 767)");
            }
            if (!sim_parse_key_action(words[2], step.value)) {
                return fail("key action '" + words[2] + "' is not press, release or repeat");
            }
        } else if (cmd == "raw") {
            if (!need(1, 2, "raw HEX")) {
                return false;
            }
            step.kind = StepKind::Raw;
            // raw on its own is allowed and leaves bytes empty.
            if (words.size() == 2 && !parse_hex(words[1], step.bytes)) {
                return fail("'" + words[1] + "' is not an even number of hex digits");
            }
        } else if (cmd == "wait") {
            if (!need(2, 2, "wait TIME")) {
                return false;
            }
            step.kind = StepKind::Wait;
            if (!sim_parse_time(words[1], step.ms)) {
                return fail("time '" + words[1] + "' is not like 500, 500ms, 2s or 1.5s");
            }
        } else if (cmd == "expect-cmd") {
            if (words.size() < 3) {
                return fail("usage: expect-cmd TIME TEXT");
            }
            step.kind = StepKind::ExpectCmd;
            if (!sim_parse_time(words[1], step.ms)) {
                return fail("time '" + words[1] + "' is not like 500, 500ms, 2s or 1.5s");
            }
            step.text = rest_after_words(line, 2);
            if (step.text.empty()) {
                return fail("expect-cmd needs the command text");
            }
        } else if (cmd == "expect-id") {
            if (!need(3, 3, "expect-id TIME NAME|ID")) {
                return false;
            }
            step.kind = StepKind::ExpectId;
            if (!sim_parse_time(words[1], step.ms)) {
                return fail("time '" + words[1] + "' is not like 500, 500ms, 2s or 1.5s");
            }
            if (!sim_parse_event(words[2], step.id)) {
                return fail("unknown identifier '" + words[2] + "'");
            }
        } else if (cmd == "expect-no-cmd") {
            step.kind = StepKind::ExpectNoCmd;
            std::string reason;
            if (!parse_no_cmd(line, step.text, step.ms, reason)) {
                return fail(reason);
            }
        } else if (cmd == "capture") {
            if (!need(2, 2, "capture FILE.png")) {
                return false;
            }
            step.kind = StepKind::Capture;
            step.text = words[1];
        } else {
            return fail("unknown command '" + cmd +
                        "' (set, reset, event, key, raw, wait, expect-cmd, expect-id, expect-no-cmd, "
                        "capture)");
        }
        steps.push_back(std::move(step));
    }
    return true;
}
