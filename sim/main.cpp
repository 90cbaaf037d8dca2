// velox-sim: a substitute for the recorder service, for development, tests and the demo.
#include "event_names.h"
#include "fb_capture.h"
#include "field_table.h"
#include "ipc_msg_to_ui.h"
#include "queue_reader.h"
#include "scenario.h"
#include "scenario_pace.h"
#include "sim_signals.h"
#include "status_record.h"
#include "ui_sender.h"
#include "velox_config.h"
#include "velox_protocol.h"
#include "view_cmd.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Turns the command line into one of the simulator's jobs and the result into an exit status. main
// strips a leading --keep-queue, picks the job by the first word and hands the remaining words to
// a cmd_ function or straight to a sim_ call. serve, run and pace share one pattern: open the
// record, start the queue reader, work on the main thread while the reader thread takes records,
// then stop the reader and remove the queue unless it is to be kept. Arguments and scenario files
// are checked before the record is written or the queue opened, so a typing mistake changes
// neither.
constexpr int kExitFailed = 1;
// Also returned for a scenario file that cannot be read or parsed, so a script can tell bad input
// from a step that failed while running.
constexpr int kExitUsage = 2;

// Fields, events and keys are listed from their tables, so a new table entry shows up here without
// an edit. Writes to stdout, while the error helpers below write to stderr.
void print_help()
{
    // The arguments must keep the order of the conversions: %d for the rate limit, %zu for the
    // backlog limit, then five %s for the root and the four paths. The temporary string behind the
    // last c_str() lives until printf returns.
    printf("usage: velox-sim [--keep-queue] COMMAND [ARGS]\n"
           "\n"
           "A substitute recorder: owns the status record, reads the command queue and sends\n"
           "events and keys to the user interface.\n"
           "\n"
           "commands:\n"
           "  set FIELD VALUE [FIELD VALUE ...]   write fields of the status record\n"
           "  get [FIELD ...]                     print fields of the status record\n"
           "  reset                               write a status record of zeros\n"
           "  event NAME|ID [WORD]                send an event (WORD: third word of the record)\n"
           "  key NAME|CODE press|release|repeat  send a key as a 16-byte input event\n"
           "  serve [TIME]                        read the command queue, print each record and\n"
           "                                      answer acknowledgements, until SIGINT/SIGTERM\n"
           "                                      (or for TIME)\n"
           "  run FILE [--serve]                  run a scenario while serving the queue; with\n"
           "                                      --serve keep serving after it ends\n"
           "  pace FILE RATE TIME                 send FILE's lines over and over, RATE lines a\n"
           "                                      second (1 to %d), for TIME, while serving the\n"
           "                                      queue; only set, reset, event, key and raw\n"
           "                                      lines; prints the counts of what was sent and\n"
           "                                      of the lines it could not send in the time\n"
           "  check FILE                          only check a scenario's lines\n"
           "  capture FILE.png                    write the framebuffer to a PNG file\n"
           "  view [FILE]                         a window on the framebuffer (three times its\n"
           "                                      size): serves the queue like serve (and runs\n"
           "                                      FILE), sends keyboard keys as camera keys and\n"
           "                                      shows page, recording and last command in its\n"
           "                                      title; Esc or closing the window ends it\n"
           "\n"
           "options:\n"
           "  --keep-queue   leave the queue in the system at exit (by default serve, run and\n"
           "                 pace remove it when they end). With it, what the user interface\n"
           "                 sends while velox-sim is away waits on the queue for the next\n"
           "                 velox-sim; without it those commands fail, and the user interface\n"
           "                 finds the new queue at its next command.\n"
           "\n"
           "scenario lines (# starts a comment line):\n"
           "  set FIELD VALUE | reset | event NAME|ID [WORD] | key NAME|CODE press|release|repeat\n"
           "  raw HEX | wait TIME | capture FILE.png\n"
           "  expect-cmd TIME TEXT      the text command TEXT comes on the queue within TIME\n"
           "  expect-id TIME NAME|ID    a record with this identifier comes within TIME\n"
           "  expect-no-cmd TEXT [TIME] the text command TEXT does not come within TIME (default 1s);\n"
           "                            a TIME after an unquoted TEXT needs its unit (500ms, 2s)\n"
           "  TIME is 500, 500ms, 2s or 1.5s; the first unmet expectation ends the run with status 1.\n"
           "  Expectations look at the records that came after the one the last expectation took\n"
           "  (also those that came before the line runs): expect-cmd and expect-id take the first\n"
           "  match and every record before it, so expectations are met in the order the records\n"
           "  came; expect-no-cmd takes nothing. At most %zu records wait to be taken; beyond that\n"
           "  the oldest are dropped.\n"
           "\n"
           "files (under the built-in root \"%s\", which is empty on the camera):\n"
           "  status record   %s\n"
           "  queue key file  %s\n"
           "  message socket  %s\n"
           "  framebuffer     %s\n"
           "\n"
           "fields (int32 unless noted):\n",
           SIM_PACE_MAX_RATE, SIM_QUEUE_BACKLOG_LIMIT, VELOX_ROOT, VELOX_PATH(TAV_SHAREINFO_FILE),
           sim_queue_key_path(), VELOX_PATH(IPC_MSGTOUI_SOCKET_PATH), sim_default_fb_path().c_str());
    // Each table call overwrites n, so each loop below has to follow the call for its own table.
    std::size_t n = 0;
    const FieldInfo *fields = sim_fields(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Int32 gets no note because the heading says "int32 unless noted". A kind added to
        // FieldKind would fall into the same empty case until it gets a branch here.
        const char *kind = fields[i].kind == FieldKind::Uint8   ? " (byte)"
                           : fields[i].kind == FieldKind::Bytes ? " (bytes a,b,...)"
                                                                : "";
        printf("  %-11s offset %4zu%s: %s\n", fields[i].name, fields[i].offset, kind, fields[i].meaning);
    }
    printf("\nevents:\n");
    const EventName *events = sim_event_names(n);
    for (std::size_t i = 0; i < n; ++i) {
        printf("  %-15s 0x%08x  %s\n", events[i].name, static_cast<unsigned>(events[i].id),
               events[i].meaning);
    }
    printf("  any other identifier as a number, e.g. 0x%08x\n\nkeys:\n ",
           static_cast<unsigned>(VELOX_EV_G11_0002));
    const KeyName *keys = sim_key_names(n);
    for (std::size_t i = 0; i < n; ++i) {
        printf(" %s(%u)", keys[i].name, static_cast<unsigned>(keys[i].code));
    }
    printf("\n  or any Linux key code 0 to %u\n\nexit status: 0 done, 1 a step failed, 2 bad command line "
           "or scenario\n",
           static_cast<unsigned>(VELOX_KEY_CODE_MAX));
}

// Returns the status instead of exiting, so that a caller can report and leave with one return
// statement. The message is passed through %s, so a percent sign in the user's text is printed as
// it is.
int usage_error(const std::string &message)
{
    fprintf(stderr, "velox-sim: %s (see velox-sim --help)\n", message.c_str());
    return kExitUsage;
}

// For a well-formed command that fails while it is carried out; it leaves out the pointer to
// --help, which would not help there.
int failed(const std::string &message)
{
    fprintf(stderr, "velox-sim: %s\n", message.c_str());
    return kExitFailed;
}

// Serves until SIGINT/SIGTERM, or for ms milliseconds when ms >= 0.
void serve_until_stop(int ms)
{
    // With a negative ms the deadline is simply now and is not looked at, because the loop tests
    // ms < 0 first. The steady clock keeps the length right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    while (!sim_stop_requested() && (ms < 0 || std::chrono::steady_clock::now() < deadline)) {
        // Queue records are handled on the reader's own thread, so this loop only has to notice
        // the end; the nap makes it see a signal or the deadline about 10 ms late at worst.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int cmd_set(const std::vector<std::string> &args)
{
    // An odd count means a field without its value, as in FIELD VALUE FIELD. Refusing it here is
    // what keeps args[i + 1] in range in the loop below.
    if (args.empty() || args.size() % 2 != 0) {
        return usage_error("set needs FIELD VALUE pairs");
    }
    // Check every pair before writing any.
    std::vector<std::pair<const FieldInfo *, std::vector<std::uint8_t>>> writes;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const FieldInfo *field = sim_find_field(args[i]);
        if (field == nullptr) {
            return usage_error("unknown field '" + args[i] + "'");
        }
        // sim_encode_field gets a bare pointer and no length, so the buffer must already have the
        // field's full width.
        std::vector<std::uint8_t> bytes(field->width);
        std::string error;
        if (!sim_encode_field(*field, args[i + 1], bytes.data(), error)) {
            return usage_error(error);
        }
        writes.emplace_back(field, std::move(bytes));
    }
    // Each field is written by a call of its own, in command-line order: a field given twice ends
    // with the later value, and when one write fails those before it stay written.
    for (const auto &[field, bytes] : writes) {
        std::string error;
        if (!sim_record_set(*field, bytes.data(), error)) {
            return failed(error);
        }
    }
    return 0;
}

// Looks up all names before reading the record, so an unknown name gives an error and no partial
// output. Order and repeats are kept: get b a b prints three lines.
int cmd_get(const std::vector<std::string> &args)
{
    std::vector<const FieldInfo *> wanted;
    for (const auto &name : args) {
        const FieldInfo *field = sim_find_field(name);
        if (field == nullptr) {
            return usage_error("unknown field '" + name + "'");
        }
        wanted.push_back(field);
    }
    // No names on the command line means the whole table, in table order.
    if (wanted.empty()) {
        std::size_t n = 0;
        const FieldInfo *fields = sim_fields(n);
        for (std::size_t i = 0; i < n; ++i) {
            wanted.push_back(&fields[i]);
        }
    }
    // One read serves all the wanted fields, so the printed lines come from the same copy of the
    // record. The buffer has the size of the whole record because sim_format_field is handed its
    // start, not the field's.
    std::array<std::uint8_t, TAV_SHAREINFO_SIZE> record{};
    std::string error;
    if (!sim_record_read(record.data(), error)) {
        return failed(error);
    }
    for (const FieldInfo *field : wanted) {
        printf("%s=%s\n", field->name, sim_format_field(*field, record.data()).c_str());
    }
    return 0;
}

// Shared by serve, which passes null steps, and run. keep_serving and serve_ms matter only after
// the steps: run FILE stops once the scenario ends, while run FILE --serve goes on until a signal,
// even after a failed step, and then still returns the scenario's status.
int cmd_serve_and(const std::vector<ScenarioStep> *steps, const std::string &name, bool keep_serving,
                  int serve_ms, bool keep_queue)
{
    std::string error;
    // If the record cannot be opened, the || skips the queue, and a failed sim_queue_start has
    // started no thread, so this return has no reader to stop.
    if (!sim_record_open(error) || !sim_queue_start(error)) {
        return failed(error);
    }
    int status = 0;
    if (steps != nullptr) {
        // A failure is kept in status instead of being returned at once, because the reader
        // started above still has to be stopped.
        status = sim_run_scenario(*steps, name, true, error);
        if (status != 0) {
            fprintf(stderr, "velox-sim: %s\n", error.c_str());
        } else {
            printf("scenario: %s passed\n", name.c_str());
            // Serving may go on for long after this, and stdout is block-buffered when it goes to
            // a pipe or a file; without the flush the result could stay hidden until the end.
            fflush(stdout);
        }
    }
    if (steps == nullptr || keep_serving) {
        serve_until_stop(serve_ms);
    }
    // Every path that started the reader must come through here: it joins the thread, and a
    // std::thread that is still joinable when the program's statics are destroyed ends the process
    // with std::terminate.
    sim_queue_stop(!keep_queue);
    return status;
}

// Reads the whole file into memory and passes its name on, so that a parse error reads file:line:
// reason. An unreadable file and a bad line both come back as false, and the callers answer both
// with kExitUsage.
bool load_scenario(const std::string &file, std::vector<ScenarioStep> &steps, std::string &error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot read scenario " + file;
        return false;
    }
    std::stringstream content;
    content << in.rdbuf();
    return sim_parse_scenario(content.str(), file, steps, error);
}

// pace FILE RATE TIME: the file's lines over and over while the queue is served, then one
// line per count (the soak compares them with what the user interface logged).
int cmd_pace(const std::vector<std::string> &args, bool keep_queue)
{
    long long rate = 0;
    int ms = 0;
    // The count is tested first so that args[1] and args[2] are read only when they exist. The
    // range given to sim_parse_int also keeps the later cast of rate to int exact.
    if (args.size() != 3 || !sim_parse_int(args[1], 1, SIM_PACE_MAX_RATE, rate) ||
        !sim_parse_time(args[2], ms)) {
        return usage_error("usage: pace FILE RATE TIME (RATE 1 to " + std::to_string(SIM_PACE_MAX_RATE) +
                           " lines a second, TIME such as 10s)");
    }
    std::vector<ScenarioStep> steps;
    std::string error;
    // A line such as wait 1s parses well but is refused by sim_pace_check, since a paced run takes
    // its timing from RATE alone. Both checks come before the queue is opened.
    if (!load_scenario(args[0], steps, error) || !sim_pace_check(steps, args[0], error)) {
        fprintf(stderr, "velox-sim: %s\n", error.c_str());
        return kExitUsage;
    }
    if (!sim_record_open(error) || !sim_queue_start(error)) {
        return failed(error);
    }
    PaceCounts counts;
    // The number of steps is rate * ms / 1000, taken from the file's lines in turn. RATE 20 for
    // 10s gives 20 * 10000 / 1000 = 200 steps; a file of three lines then has its first two lines
    // run 67 times and the third 66 times.
    const int status = sim_pace_scenario(steps, static_cast<int>(rate), ms, counts);
    // Stopping before the counts are printed joins the reader, so its own lines are all out and
    // cannot land between the counts.
    sim_queue_stop(!keep_queue);
    printf(
        "pace: %lld steps in %.1f s at %lld a second: %lld failed, %lld not run in the time, at most %lld ms "
        "late\n",
        counts.steps, counts.seconds, rate, counts.failed, counts.not_run, counts.max_late_ms);
    // This count and those below hold only steps that succeeded; a failed step shows up in the
    // steps and failed figures of the first line. Set and reset lines are counted together as
    // record writes.
    printf("pace: keys %lld\n", counts.keys);
    printf("pace: record writes %lld\n", counts.record_writes);
    printf("pace: raw records %lld\n", counts.raw);
    for (const auto &[id, n] : counts.events) {
        printf("pace: event 0x%08x %lld\n", static_cast<unsigned>(id), n);
    }
    if (counts.failed > 0) {
        fprintf(stderr, "velox-sim: %s:%s\n", args[0].c_str(), counts.first_failure.c_str());
    }
    // A signal in mid-run leaves fewer steps done than planned, which makes the status nonzero
    // even when no step failed; this line tells the user why.
    if (sim_stop_requested()) {
        fprintf(stderr, "velox-sim: stopped by a signal\n");
    }
    return status == 0 ? 0 : kExitFailed;
}

} // namespace

// The option counts only as the first word. After the command it is handed on as an ordinary
// argument, so velox-sim serve --keep-queue does not set keep_queue.
int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool keep_queue = false;
    if (!args.empty() && args[0] == "--keep-queue") {
        keep_queue = true;
        args.erase(args.begin());
    }
    // Tested after the option is taken off, so that velox-sim --keep-queue alone ends here and
    // args[0] below exists.
    if (args.empty()) {
        return usage_error("no command");
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        print_help();
        return 0;
    }
    // Comes before the dispatch because serving and pacing end by polling sim_stop_requested;
    // under the default action a signal would end the process before sim_queue_stop could remove
    // the queue.
    sim_install_stop_handler();

    const std::string cmd = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    std::string error;
    if (cmd == "set") {
        return cmd_set(rest);
    }
    if (cmd == "get") {
        return cmd_get(rest);
    }
    if (cmd == "reset") {
        if (!rest.empty()) {
            return usage_error("reset takes no arguments");
        }
        return sim_record_reset(error) ? 0 : failed(error);
    }
    if (cmd == "event" || cmd == "key") {
        // A one-line scenario gives the same checks and messages as a scenario file.
        std::string line = cmd;
        for (const auto &a : rest) {
            line += " " + a;
        }
        std::vector<ScenarioStep> steps;
        if (!sim_parse_scenario(line, "command line", steps, error)) {
            return usage_error(error);
        }
        // Echo is off, since the user has just typed the line. No queue reader is started either,
        // as only expectations need one.
        if (sim_run_scenario(steps, "command line", false, error) != 0) {
            return failed(error);
        }
        return 0;
    }
    if (cmd == "serve") {
        // -1 stands for no time limit in serve_until_stop. sim_parse_time yields 0 or more, so a
        // typed time cannot mean forever, and serve 0 ends at once.
        int ms = -1;
        if (rest.size() > 1 || (!rest.empty() && !sim_parse_time(rest[0], ms))) {
            return usage_error("serve takes at most a TIME such as 10s");
        }
        return cmd_serve_and(nullptr, "", true, ms, keep_queue);
    }
    if (cmd == "run" || cmd == "check") {
        // --serve counts for run only. For check FILE --serve this is false with two arguments
        // present, so the next test answers with the usage line.
        const bool serve = rest.size() == 2 && rest[1] == "--serve" && cmd == "run";
        if (rest.empty() || (rest.size() == 2 && !serve) || rest.size() > 2) {
            return usage_error(cmd == "run" ? "usage: run FILE [--serve]" : "usage: check FILE");
        }
        std::vector<ScenarioStep> steps;
        if (!load_scenario(rest[0], steps, error)) {
            fprintf(stderr, "velox-sim: %s\n", error.c_str());
            return kExitUsage;
        }
        // check ends after parsing, with no record or queue opened. Blank lines and comment lines
        // are ignored by the parser, so the number can be lower than the file's line count.
        if (cmd == "check") {
            printf("%s: %zu steps\n", rest[0].c_str(), steps.size());
            return 0;
        }
        // The -1 has an effect only with --serve: serving after the scenario then lasts until a
        // signal.
        return cmd_serve_and(&steps, rest[0], serve, -1, keep_queue);
    }
    if (cmd == "pace") {
        return cmd_pace(rest, keep_queue);
    }
    if (cmd == "view") {
        std::vector<ScenarioStep> steps;
        if (rest.size() > 1) {
            return usage_error("usage: view [FILE]");
        }
        // Without FILE the && skips loading and steps stays empty, so the view starts with no
        // scenario to run.
        if (!rest.empty() && !load_scenario(rest[0], steps, error)) {
            fprintf(stderr, "velox-sim: %s\n", error.c_str());
            return kExitUsage;
        }
        return sim_view_run(steps, rest.empty() ? "" : rest[0], keep_queue);
    }
    if (cmd == "capture") {
        if (rest.size() != 1) {
            return usage_error("usage: capture FILE.png");
        }
        return sim_capture_fb(sim_default_fb_path(), rest[0], error) ? 0 : failed(error);
    }
    return usage_error("unknown command '" + cmd + "'");
}
