// Which store operations each command line makes, in which order, and what
// tavset prints itself.
#include "recording_settings.h"
#include "tavset_cmd.h"
#include "usage_text.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

// Runs tavset_main inside the test program and compares its status, the store calls it made and
// the text it printed. run() resets the recorder, builds argv and gives the command a memory
// stream to print to. The calls stay in the recorder after run() returns, so they must be read
// before the next run. A table of rows supplies the command lines, and one separate test covers an
// empty argument list.
struct Outcome {
    int status;
    std::string out;
};

Outcome run(std::vector<std::string> args, int result = 0)
{
    // The reset must come before result is set, as it replaces the whole recorder.
    recording_settings() = RecordingSettings{};
    recording_settings().result = result;
    std::vector<char *> argv;
    for (std::string &arg : args) {
        argv.push_back(arg.data());
    }
    // Ends argv as main's is ended; args.size() leaves this entry out of the count.
    argv.push_back(nullptr);
    char *text = nullptr;
    std::size_t size = 0;
    std::FILE *out = ::open_memstream(&text, &size);
    const int status = tavset_main(static_cast<int>(args.size()), argv.data(), out);
    // Closing the stream brings text and size up to date, so they are read only afterwards. The
    // buffer is then the caller's to free.
    std::fclose(out);
    std::string printed(text, size);
    std::free(text);
    return {status, printed};
}

using Calls = std::vector<std::string>;

// One command line and what it must lead to. As result also goes to Start and Stop, SetFails
// expects Set and Stop to follow a Start that returned -1.
struct Row {
    const char *label;
    std::vector<std::string> args;
    int result; // what every store call returns
    Calls calls;
    std::string out; // "USAGE" stands for the usage text
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const Row &c, std::ostream *os)
{
    *os << c.label;
}

class Command : public ::testing::TestWithParam<Row>
{
};

} // namespace

TEST_P(Command, MakesItsCallsAndPrints)
{
    const Row &row = GetParam();
    const Outcome outcome = run(row.args, row.result);
    // The status is 0 for failed store calls and usage errors too; a failed set shows only in the
    // missing "set ok".
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(recording_settings().calls, row.calls);
    // The usage text is built from the row's own first argument, so a path or a "%s" in the
    // program name must be printed as given.
    EXPECT_EQ(outcome.out, row.out == "USAGE" ? usage_text(row.args[0]) : row.out);
}

// The numbers in Start and Stop are the load and save flags: load gives Start(1) and Stop(1), save
// gives Start(0) and Stop(1). The lambda at the end turns labels into test names, so a label must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, Command,
    ::testing::Values(
        Row{"Set", {"tavset", "set", "k", "v"}, 0, {"Start(0)", "Set(k,v)", "Stop(0)"}, "set ok\n"},
        Row{"SetFails", {"tavset", "set", "k", "v"}, -1, {"Start(0)", "Set(k,v)", "Stop(0)"}, ""},
        Row{"Get", {"tavset", "get", "k"}, 0, {"Start(0)", "GetKeys(k,1024)", "Stop(0)"}, "stored\n"},
        Row{"GetMissing", {"tavset", "get", "k"}, 1, {"Start(0)", "GetKeys(k,1024)", "Stop(0)"}, ""},
        Row{"Del", {"tavset", "del", "k"}, 0, {"Start(0)", "DelKey(k)", "Stop(0)"}, ""},
        Row{"Crc", {"tavset", "crc"}, 0, {"Start(0)", "Stop(1)"}, ""},
        Row{"Save", {"tavset", "save"}, 0, {"Start(0)", "Stop(1)"}, ""},
        Row{"SaveFails", {"tavset", "save"}, -1, {"Start(0)", "Stop(1)"}, ""},
        Row{"Load", {"tavset", "load"}, 0, {"Start(1)", "Stop(1)"}, ""},
        Row{"Show", {"tavset", "show", "Camera.*"}, 0, {"Start(0)", "ShowAll(Camera.*,0,0)", "Stop(0)"}, ""},
        Row{"ResetHasNoStop", {"tavset", "reset"}, 0, {"Start(0)", "ResetToDefault()"}, ""},
        Row{"EmptyValue", {"tavset", "set", "k", ""}, 0, {"Start(0)", "Set(k,)", "Stop(0)"}, "set ok\n"},
        // Usage: nothing is opened.
        Row{"NoCommand", {"tavset"}, 0, {}, "USAGE"},
        Row{"SetWithoutValue", {"tavset", "set", "k"}, 0, {}, "USAGE"},
        Row{"GetWithoutName", {"tavset", "get"}, 0, {}, "USAGE"},
        Row{"GetTooMany", {"tavset", "get", "a", "b"}, 0, {}, "USAGE"},
        Row{"SaveWithName", {"tavset", "save", "x"}, 0, {}, "USAGE"},
        Row{"ResetWithName", {"tavset", "reset", "x"}, 0, {}, "USAGE"},
        Row{"ShowWithoutPattern", {"tavset", "show"}, 0, {}, "USAGE"},
        Row{"UpperCase", {"tavset", "SET", "k", "v"}, 0, {}, "USAGE"},
        Row{"Unknown", {"tavset", "list"}, 0, {}, "USAGE"},
        Row{"PrefixOfWord", {"tavset", "se", "k", "v"}, 0, {}, "USAGE"},
        Row{"FourArguments", {"tavset", "set", "k", "v", "w"}, 0, {}, "USAGE"},
        Row{"FiveArguments", {"tavset", "set", "k", "v", "w", "x"}, 0, {}, "USAGE"},
        Row{"PathAsProgramName", {"/usr/bin/tavset", "bogus"}, 0, {}, "USAGE"},
        Row{"OddProgramName", {"./my tavset%s", "help"}, 0, {}, "USAGE"}),
    [](const auto &param_info) { return std::string(param_info.param.label); });

TEST(CommandLine, EmptyArgumentListPrintsUsageWithAStandInName)
{
    recording_settings() = RecordingSettings{};
    // With a count of 0 there is no argv[0] to take the program name from, so the expected text
    // uses "tavset".
    char *argv[] = {nullptr};
    char *text = nullptr;
    std::size_t size = 0;
    std::FILE *out = ::open_memstream(&text, &size);
    EXPECT_EQ(tavset_main(0, argv, out), 0);
    std::fclose(out);
    EXPECT_EQ(std::string(text, size), usage_text("tavset"));
    std::free(text);
    EXPECT_TRUE(recording_settings().calls.empty());
}
