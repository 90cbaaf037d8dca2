// Plays an end-to-end scenario against velox-sim and veloxui (see e2e_runner.h).
#include "e2e_runner.h"

#include "command_queue.h"
#include "tav_ui_msg_to_velox.h"
#include "velox_config.h"

#include <png.h>
#include <sys/ipc.h>
#include <sys/msg.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace
{

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The size read_screen() insists on: 55040 pixels of two bytes, so a complete screen file holds
// 110080 bytes. A width other than this one marks a frame as empty throughout the code below.
constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 172;
// The pause between two looks in the waiting loops. They look first and check the time afterwards,
// so even a limit of zero gets one look.
constexpr milliseconds POLL{20};
constexpr milliseconds STILL_FOR{300}; // a screen that holds still this long is complete
constexpr milliseconds SIM_START_LIMIT{10000};
constexpr milliseconds COMMAND_LIMIT{10000};
constexpr milliseconds STOP_LIMIT{5000};

std::vector<std::string> split_words(const std::string &line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

// The text after the first n words of the line, without surrounding blanks or quotes.
std::string rest_after(const std::string &line, std::size_t n)
{
    // Working on the line itself, not on split words, keeps the blanks inside the text. With n =
    // 2, the line expect-log 2s "a  b" gives a  b with both spaces.
    const char *blanks = " \t\r";
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(blanks, pos);
        pos = pos == std::string::npos ? pos : line.find_first_of(blanks, pos);
        if (pos == std::string::npos) {
            return "";
        }
    }
    pos = line.find_first_not_of(blanks, pos);
    if (pos == std::string::npos) {
        return "";
    }
    std::string rest = line.substr(pos, line.find_last_not_of(blanks) + 1 - pos);
    // One outer pair is removed, and only when the text both starts and ends with a quote. The
    // size test keeps a lone quote from counting as both ends.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        rest = rest.substr(1, rest.size() - 2);
    }
    return rest;
}

// Undoes velox-sim's escaping of a command text (\" \\ \xNN).
std::string unescape(const std::string &s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
        } else if (s[i + 1] == 'x' && i + 3 < s.size()) {
            // Two hex digits become one byte: \x41 gives A. The index moves on by three here and
            // the loop adds the fourth step, past the whole escape.
            out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += s[i + 1];
            ++i;
        }
    }
    return out;
}

// Compares two frames pixel by pixel, leaving out the masked areas. A differ of -1 means the sizes
// do not match and nothing was compared; otherwise it is the count of differing pixels. first_x
// and first_y are written only when a pixel differs, the topmost row first, so callers set them
// beforehand.
bool same_outside(const golden::Frame &a, const golden::Frame &b, const std::vector<MaskArea> &masks,
                  long *differ, int *first_x, int *first_y)
{
    if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size()) {
        *differ = -1;
        return false;
    }
    *differ = 0;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            bool in_mask = false;
            for (const MaskArea &m : masks) {
                // The right and bottom edges are outside: x = 10 with w = 5 masks columns 10 to
                // 14.
                if (x >= m.x && x < m.x + m.w && y >= m.y && y < m.y + m.h) {
                    in_mask = true;
                    break;
                }
            }
            const std::size_t i = static_cast<std::size_t>(y * a.w + x);
            if (!in_mask && a.px[i] != b.px[i]) {
                if (*differ == 0) {
                    *first_x = x;
                    *first_y = y;
                }
                ++*differ;
            }
        }
    }
    return *differ == 0;
}

// The file whose key names the recorder's command queue under a root.
std::filesystem::path queue_key_file(const std::filesystem::path &root)
{
    return root / "tmp" / "velox_recv_msg";
}

} // namespace

// Reads a number with an optional unit, ms when none is given. Callers use the result to decide
// whether a word is a time at all, so text that is no number gives false instead of an exception,
// and out is then left alone.
bool parse_e2e_time(const std::string &text, milliseconds &out)
{
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        const std::string unit = text.substr(used);
        if (v < 0 || (unit != "" && unit != "ms" && unit != "s")) {
            return false;
        }
        // Fractions survive the change to milliseconds and are cut off after it: 1.5s gives 1500,
        // 0.5ms gives 0.
        out = milliseconds(static_cast<long>(unit == "s" ? v * 1000 : v));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

E2eRun::E2eRun(E2eConfig config) : config_(std::move(config)) {}

E2eRun::~E2eRun()
{
    // The interface goes first, so it does not outlive the simulator it talks to. After stop()
    // both calls find no process and return at once.
    ui_.stop(SIGKILL, STOP_LIMIT);
    sim_.stop(SIGTERM, STOP_LIMIT);
}

// Returns false so that a caller can record the reason and leave in one statement. The line number
// is the one play_line() counted last.
bool E2eRun::fail(const std::string &why)
{
    error_ = "line " + std::to_string(line_number_) + ": " + why;
    return false;
}

golden::Frame E2eRun::read_screen() const
{
    golden::Frame f;
    std::ifstream in(config_.root / "dev" / "fb0", std::ios::binary);
    // One byte more than a screen holds: a file that is too long then reads as 110081 bytes and is
    // refused just like one that is too short.
    std::vector<char> bytes(static_cast<std::size_t>(SCREEN_W * SCREEN_H * 2) + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(SCREEN_W * SCREEN_H * 2)) {
        return f; // not set up yet: an empty frame
    }
    f.w = SCREEN_W;
    f.h = SCREEN_H;
    f.px.resize(static_cast<std::size_t>(SCREEN_W * SCREEN_H));
    for (std::size_t i = 0; i < f.px.size(); ++i) {
        // The low byte comes first: the bytes 0x34 0x12 make the pixel 0x1234. The casts to
        // unsigned char keep a byte above 0x7F from spreading its sign into the other half.
        f.px[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                             static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return f;
}

// Clears what an earlier run left and then launches the simulator. The clearing has to come first,
// since launch_sim() takes an existing queue as the sign of readiness. Apart from the queue,
// failures here surface as filesystem exceptions, not through fail().
bool E2eRun::start_sim()
{
    namespace fs = std::filesystem;
    fs::create_directories(config_.work_dir);
    fs::create_directories(config_.root / "tmp");
    fs::create_directories(config_.root / "dev");
    // A fresh start: an empty command queue, a new status record and an empty screen file,
    // which the display driver takes as a screen of pixels.
    const std::string queue_error = fresh_command_queue(queue_key_file(config_.root).string());
    if (!queue_error.empty()) {
        return fail(queue_error);
    }
    fs::remove(config_.root / "tmp" / "tav_shareinfo");
    // The settings store starts from its defaults.
    fs::remove_all(VELOX_SETTINGS_DIR);
    std::ofstream(config_.root / "dev" / "fb0", std::ios::trunc).flush();
    // An empty SD card: screenshots are numbered from the program's start.
    fs::remove_all(config_.root / "mnt" / "mmc");
    fs::create_directories(config_.root / "mnt" / "mmc");

    return launch_sim("velox-sim.log");
}

bool E2eRun::launch_sim(const std::string &log_name)
{
    namespace fs = std::filesystem;
    if (!sim_.start({config_.sim.string(), "serve"}, (config_.work_dir / log_name).string())) {
        return fail("velox-sim did not start");
    }
    // Counted only after a successful start. After one start the next sim-start line therefore
    // writes velox-sim-2.log, and each simulator keeps a log of its own.
    ++sim_starts_;
    const auto end = Clock::now() + SIM_START_LIMIT;
    // Serving once its queue is there. The key file alone is no sign: it stays from an earlier
    // velox-sim when the recorder restarts, and a loaded machine may take a while to start the new one.
    const fs::path key_file = queue_key_file(config_.root);
    const auto queue_open = [&key_file] {
        // ftok builds the key from the identity of the file, not from its name, and gives -1 while
        // the file is missing. It is asked again on each look because the file may appear or be
        // replaced meanwhile. msgget without IPC_CREAT only finds a queue and never makes one.
        const key_t key = ftok(key_file.c_str(), TAV_VELOX_QUEUE_PROJ);
        return key != -1 && msgget(key, 0) != -1;
    };
    while (!queue_open()) {
        // A simulator that has ended cannot open the queue any more, so the wait stops early and
        // its output goes into the message.
        if (!sim_.running() || Clock::now() > end) {
            return fail("velox-sim did not open the command queue:\n" + sim_.output());
        }
        std::this_thread::sleep_for(POLL);
    }
    return true;
}

// Turns a path from the scenario into one below the root, judging by its text alone. Absolute and
// empty paths are refused, and so is any path with a .. part, even one such as a/../b that would
// stay inside. On refusal the error is already set and out is unchanged.
bool E2eRun::under_root(const std::string &file, std::filesystem::path &out)
{
    const std::filesystem::path rel(file);
    if (rel.empty() || rel.is_absolute()) {
        return fail("not a path under the root: " + file);
    }
    for (const auto &part : rel) {
        if (part == "..") {
            return fail("not a path under the root: " + file);
        }
    }
    out = config_.root / rel;
    return true;
}

// The lines that change files of the root or the recorder's presence behind veloxui's back.
bool E2eRun::file_line(const std::vector<std::string> &w, const std::string &line)
{
    namespace fs = std::filesystem;
    const std::string &cmd = w[0];
    std::error_code ec;
    if (cmd == "sim-kill") {
        sim_.stop(SIGKILL, STOP_LIMIT);
        return true;
    }
    if (cmd == "sim-start") {
        sim_.stop(SIGTERM, STOP_LIMIT);
        // The cursor is an index into the commands of the current log. Kept from the old log, it
        // would skip the first commands of the new one.
        cmd_cursor_ = 0; // the new log starts empty
        return launch_sim("velox-sim-" + std::to_string(sim_starts_ + 1) + ".log");
    }
    if (cmd == "queue-remove") {
        const key_t key = ftok(queue_key_file(config_.root).c_str(), TAV_VELOX_QUEUE_PROJ);
        const int qid = key == -1 ? -1 : msgget(key, 0);
        if (qid == -1 || msgctl(qid, IPC_RMID, nullptr) != 0) {
            return fail("no command queue to remove");
        }
        return true;
    }
    // From here on the second word is a path, which is why the three commands above, which take
    // none, are handled before this check.
    fs::path path;
    if (w.size() < 2 || !under_root(w[1], path)) {
        // With too few words under_root() never ran and no reason is recorded yet. Otherwise it
        // has already set one, which must not be overwritten.
        return w.size() < 2 ? fail("cannot read the line: " + line) : false;
    }
    if (cmd == "truncate" && w.size() == 3) {
        fs::resize_file(path, std::stoul(w[2]), ec);
        return ec ? fail("truncate " + path.string() + ": " + ec.message()) : true;
    }
    if (cmd == "remove" && w.size() == 2) {
        // Takes a file or a whole directory tree. A path that does not exist is no error.
        fs::remove_all(path, ec);
        return ec ? fail("remove " + path.string() + ": " + ec.message()) : true;
    }
    if (cmd == "replace") {
        // A new file renamed over the old one, as a program that rewrites a file whole does.
        const fs::path fresh = path.string() + ".new";
        std::ofstream(fresh, std::ios::binary | std::ios::trunc) << rest_after(line, 2);
        // The rename puts the complete new file in place in one step, so a reader sees the old
        // text or the new one, never a part. A program that still has the old file open keeps the
        // old contents.
        fs::rename(fresh, path, ec);
        return ec ? fail("replace " + path.string() + ": " + ec.message()) : true;
    }
    if (cmd == "scramble" && w.size() == 4) {
        // Bytes overwritten in place, as a torn write or a failing card leaves them.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        const long at = std::stol(w[2]);
        const long n = std::stol(w[3]);
        file.seekp(at);
        for (long i = 0; i < n && file; ++i) {
            // A fixed pattern, so that each run damages the file in the same way: the first bytes
            // are 7, 158 and 53 (309 cut to its low eight bits).
            file.put(static_cast<char>((i * 151 + 7) & 0xff));
        }
        return file ? true : fail("scramble " + path.string() + ": cannot write there");
    }
    if (cmd == "symlink" && w.size() == 3) {
        // A link planted by someone else, naming a file under the root that need not exist.
        fs::path target;
        if (!under_root(w[2], target)) {
            return false;
        }
        fs::create_symlink(target, path, ec);
        return ec ? fail("symlink " + path.string() + ": " + ec.message()) : true;
    }
    if (cmd == "mkdir" && w.size() == 2) {
        fs::create_directories(path, ec);
        return ec ? fail("mkdir " + path.string() + ": " + ec.message()) : true;
    }
    if (cmd == "expect-file-text" && w.size() >= 3) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        const std::string got = read.str();
        const std::string want = rest_after(line, 2);
        // The whole content must match to the byte, so a newline at the end of the file makes it
        // differ. The replace line writes none, so its text can be checked here. Testing the
        // stream makes a missing file fail even when the wanted text is empty.
        return in && got == want ? true
                                 : fail(path.string() + " holds \"" + got + "\", not \"" + want + "\"");
    }
    if (cmd == "expect-no-file" && w.size() == 2) {
        // The name itself, so a link (even one to nothing) counts as a file.
        return fs::exists(fs::symlink_status(path)) ? fail(path.string() + " exists") : true;
    }
    return fail("cannot read the line: " + line);
}

std::vector<std::string> E2eRun::ui_environment(const std::string &start_time)
{
    // Under faketime: the wall clock starts at the given time and runs on from there.
    return {
        "LD_PRELOAD=" VELOX_FAKETIME_LIB,
        "FAKETIME=@" + start_time,
        "TZ=UTC",
        // A sanitizer build accepts the preloaded clock library before its own runtime.
        "ASAN_OPTIONS=verify_asan_link_order=0",
    };
}

bool E2eRun::start_ui(const std::string &start_time)
{
    if (!ui_.start({config_.veloxui.string()}, (config_.work_dir / "veloxui.log").string(),
                   ui_environment(start_time))) {
        return fail("veloxui did not start");
    }
    // Lets stop() tell an interface that ended early from a scenario that never started one.
    ui_started_ = true;
    return true;
}

// Another veloxui started beside the running one, in the same environment: it must end
// within the time, not by a signal and not with 0, having printed exactly one line, which
// holds the text. A second one that does not end is killed when this returns.
bool E2eRun::second_ui(milliseconds within, const std::string &text)
{
    ChildProcess second;
    if (!second.start({config_.veloxui.string()}, (config_.work_dir / "veloxui-second.log").string(),
                      ui_environment(config_.start_time))) {
        return fail("the second veloxui did not start");
    }
    // A wait that times out leaves the process running, and its output is read before it is
    // killed, so the message shows what it had printed by then.
    const int status = second.wait(within);
    const std::string out = second.output();
    if (status == -1) {
        second.stop(SIGKILL, STOP_LIMIT);
        return fail("the second veloxui still ran after " + std::to_string(within.count()) + " ms:\n" + out);
    }
    const auto lines = std::count(out.begin(), out.end(), '\n');
    // Values above 127 stand for an end by signal, for example 134 for SIGABRT. Lines are counted
    // by their newline characters, so a message without one counts as zero lines and fails.
    if (status == 0 || status > 127 || lines != 1 || out.find(text) == std::string::npos) {
        return fail("the second veloxui ended with status " + std::to_string(status) + " after " +
                    std::to_string(lines) + " lines, not one holding \"" + text + "\":\n" + out);
    }
    return true;
}

// Runs the simulator program once more as a short client. The words of the scenario line become
// its arguments as they were split, command word included. Splitting knows no quotes, so a quoted
// phrase arrives as several arguments with the quote marks still on them.
bool E2eRun::run_sim_command(const std::vector<std::string> &args)
{
    std::vector<std::string> argv{config_.sim.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto out = config_.work_dir / "velox-sim-command.log";
    const int status = run_program(argv, out.string(), COMMAND_LIMIT);
    if (status != 0) {
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return fail("velox-sim command failed (status " + std::to_string(status) + "):\n" + s.str());
    }
    return true;
}

// Rebuilds the list of received commands from the simulator's whole log on each call. The log only
// grows while one simulator runs, so a command keeps its index and cmd_cursor_ stays valid between
// calls.
std::vector<std::string> E2eRun::queue_commands() const
{
    std::vector<std::string> cmds;
    std::istringstream in(sim_.output());
    std::string line;
    const std::string marker = " text \"";
    while (std::getline(in, line)) {
        const std::size_t at = line.find(marker);
        // A line still being written lacks its closing quote and is passed over; a later call
        // finds it complete. The prefix test comes first and also keeps back() away from empty
        // lines.
        if (line.rfind("queue: class ", 0) != 0 || at == std::string::npos || line.back() != '"') {
            continue;
        }
        const std::size_t begin = at + marker.size();
        cmds.push_back(unescape(line.substr(begin, line.size() - 1 - begin)));
    }
    return cmds;
}

// Waits for a command after the last one taken and moves the cursor behind it. Commands passed
// over on the way are used up too: with A, B, C received, expecting B leaves only C, and expecting
// A afterwards fails.
bool E2eRun::expect_cmd(milliseconds within, const std::string &text)
{
    const auto end = Clock::now() + within;
    for (;;) {
        const std::vector<std::string> cmds = queue_commands();
        for (std::size_t i = cmd_cursor_; i < cmds.size(); ++i) {
            if (cmds[i] == text) {
                cmd_cursor_ = i + 1;
                return true;
            }
        }
        if (Clock::now() > end) {
            std::string seen;
            for (std::size_t i = cmd_cursor_; i < cmds.size(); ++i) {
                seen += " \"" + cmds[i] + "\"";
            }
            return fail("command \"" + text +
                        "\" did not come; came after the last one taken:" + (seen.empty() ? " none" : seen));
        }
        std::this_thread::sleep_for(POLL);
    }
}

bool E2eRun::expect_no_cmd(milliseconds within, const std::string &text)
{
    // Sleeps the full time before looking, because a command may come at the last moment. Commands
    // that arrived before this line but after the cursor count as well, and the cursor stays where
    // it is.
    std::this_thread::sleep_for(within);
    const std::vector<std::string> cmds = queue_commands();
    for (std::size_t i = cmd_cursor_; i < cmds.size(); ++i) {
        if (cmds[i] == text) {
            return fail("command \"" + text + "\" came");
        }
    }
    return true;
}

// Searches the interface's output from log_cursor_ on and moves the cursor to the end of the
// match. Expected texts must therefore appear in the order of the scenario, and one printed line
// cannot satisfy two equal expectations.
bool E2eRun::expect_log(milliseconds within, const std::string &text)
{
    const auto end = Clock::now() + within;
    for (;;) {
        const std::string out = ui_.output();
        const std::size_t at = out.find(text, log_cursor_);
        if (at != std::string::npos) {
            log_cursor_ = at + text.size();
            return true;
        }
        if (Clock::now() > end) {
            return fail("veloxui did not print \"" + text + "\"");
        }
        std::this_thread::sleep_for(POLL);
    }
}

bool E2eRun::expect_no_log(milliseconds within, const std::string &text)
{
    std::this_thread::sleep_for(within);
    // Covers everything printed since the last match of expect_log(), not only what came during
    // the sleep.
    if (ui_.output().find(text, log_cursor_) != std::string::npos) {
        return fail("veloxui printed \"" + text + "\"");
    }
    return true;
}

// Polls until the screen equals the stored picture outside the masks. Passing states in between do
// no harm, since only a match or the time limit ends the wait. When references are being updated,
// the picture is written instead of compared.
bool E2eRun::screen(milliseconds within, const std::string &name)
{
    if (config_.update_references) {
        return update_screen(within, name);
    }
    const auto path = config_.reference_dir / (name + ".png");
    golden::Frame want;
    if (!golden::read_png(path, want)) {
        return fail("no reference picture " + path.string() + " (VELOX_GOLDEN_UPDATE=1 writes it)");
    }
    const auto end = Clock::now() + within;
    for (;;) {
        const golden::Frame now = read_screen();
        long differ = 0;
        int fx = -1;
        int fy = -1;
        if (same_outside(now, want, masks_, &differ, &fx, &fy)) {
            last_screen_ = now;
            return true;
        }
        // The comparison comes before this check, so a final screen still counts even if the
        // program has ended since drawing it.
        if (!ui_.running() || Clock::now() > end) {
            const auto actual = config_.work_dir / (name + ".actual.png");
            if (now.w == SCREEN_W) {
                golden::write_png(actual, now);
            }
            std::string why = "screen " + name + " not shown";
            why += !ui_.running() ? " (veloxui ended)" : "";
            why += differ < 0 ? ": no screen yet"
                              : ": " + std::to_string(differ) + " pixels differ, the first at (" +
                                    std::to_string(fx) + ", " + std::to_string(fy) + "); the screen is in " +
                                    actual.string();
            return fail(why);
        }
        std::this_thread::sleep_for(POLL);
    }
}

bool E2eRun::update_screen(milliseconds within, const std::string &name)
{
    // The first screen that differs from the last one taken and then holds still; at the time
    // limit, the screen as it is.
    const auto end = Clock::now() + within;
    golden::Frame candidate;
    auto candidate_since = Clock::now();
    long differ = 0;
    int fx = 0;
    int fy = 0;
    for (;;) {
        const golden::Frame now = read_screen();
        const bool changed =
            now.w == SCREEN_W &&
            (last_screen_.w != SCREEN_W || !same_outside(now, last_screen_, masks_, &differ, &fx, &fy));
        if (!changed) {
            // Back to the old screen or none at all: the stillness measured so far is void.
            candidate = {};
        } else if (candidate.w != SCREEN_W || !same_outside(now, candidate, {}, &differ, &fx, &fy)) {
            candidate = now;
            candidate_since = Clock::now();
        } else if (Clock::now() - candidate_since >= STILL_FOR) {
            break;
        }
        if (Clock::now() > end) {
            candidate = now;
            break;
        }
        std::this_thread::sleep_for(POLL);
    }
    if (candidate.w != SCREEN_W) {
        return fail("screen " + name + ": no screen to write");
    }
    std::filesystem::create_directories(config_.reference_dir);
    golden::write_png(config_.reference_dir / (name + ".png"), candidate);
    last_screen_ = candidate;
    return true;
}

// Carries out one line of the scenario. Blank lines and those starting with # count towards the
// line number but do nothing. Word counts and times are part of the conditions, so a known command
// with a wrong form falls through to the message at the end. The parse calls in the conditions
// also fill t for the branch they guard.
bool E2eRun::play_line(const std::string &line)
{
    ++line_number_;
    const std::vector<std::string> w = split_words(line);
    if (w.empty() || w[0][0] == '#') {
        return true;
    }
    const std::string &cmd = w[0];
    milliseconds t{0};
    if (cmd == "start-ui" && (w.size() == 1 || w.size() == 3)) {
        return start_ui(w.size() == 3 ? w[1] + " " + w[2] : config_.start_time);
    }
    if (cmd == "second-ui" && w.size() >= 3 && parse_e2e_time(w[1], t)) {
        return second_ui(t, rest_after(line, 2));
    }
    if (cmd == "set" || cmd == "reset" || cmd == "event" || cmd == "key" || cmd == "raw") {
        return run_sim_command(w);
    }
    if (cmd == "setting" && w.size() >= 3) {
        // The value goes over as one argument, blanks included, while the tavset line below passes
        // each word separately.
        const auto out = config_.work_dir / "tavset.log";
        if (run_program({config_.tavset.string(), "set", w[1], rest_after(line, 2)}, out.string(),
                        COMMAND_LIMIT) != 0) {
            return fail("tavset set " + w[1] + " failed");
        }
        return true;
    }
    if (cmd == "tavset" && w.size() >= 2) {
        const auto out = config_.work_dir / "tavset.log";
        std::vector<std::string> argv{config_.tavset.string()};
        argv.insert(argv.end(), w.begin() + 1, w.end());
        const int status = run_program(argv, out.string(), COMMAND_LIMIT);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        // Kept even when the program failed. A later expect-tavset line looks at this text, and a
        // setting line in between does not change it.
        tavset_output_ = text.str();
        return status == 0
                   ? true
                   : fail("tavset failed (status " + std::to_string(status) + "):\n" + tavset_output_);
    }
    if (cmd == "expect-tavset" && w.size() >= 2) {
        const std::string text = rest_after(line, 1);
        return tavset_output_.find(text) != std::string::npos
                   ? true
                   : fail("tavset did not print \"" + text + "\":\n" + tavset_output_);
    }
    if (cmd == "wait" && w.size() == 2 && parse_e2e_time(w[1], t)) {
        std::this_thread::sleep_for(t);
        return true;
    }
    if (cmd == "expect-cmd" && w.size() >= 3 && parse_e2e_time(w[1], t)) {
        return expect_cmd(t, rest_after(line, 2));
    }
    if (cmd == "expect-no-cmd" && w.size() >= 2) {
        // A trailing word that reads as a time is the time limit.
        if (w.size() >= 3 && parse_e2e_time(w.back(), t) &&
            !std::isdigit(static_cast<unsigned char>(w.back().back()))) {
            std::string text = rest_after(line, 1);
            text = text.substr(0, text.rfind(w.back()));
            while (!text.empty() && text.back() == ' ') {
                text.pop_back();
            }
            // rest_after() could not remove the quotes, because the time stood behind the closing
            // one.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
                text = text.substr(1, text.size() - 2);
            }
            return expect_no_cmd(t, text);
        }
        return expect_no_cmd(milliseconds(1000), rest_after(line, 1));
    }
    if (cmd == "expect-log" && w.size() >= 3 && parse_e2e_time(w[1], t)) {
        return expect_log(t, rest_after(line, 2));
    }
    if (cmd == "expect-no-log" && w.size() >= 3 && parse_e2e_time(w[1], t)) {
        return expect_no_log(t, rest_after(line, 2));
    }
    if (cmd == "expect-file" && w.size() == 3 && parse_e2e_time(w[1], t)) {
        std::filesystem::path path;
        if (!under_root(w[2], path)) {
            return false;
        }
        const auto end = Clock::now() + t;
        while (!std::filesystem::exists(path)) {
            if (Clock::now() > end) {
                return fail(path.string() + " did not come");
            }
            std::this_thread::sleep_for(POLL);
        }
        return true;
    }
    if (cmd == "sim-kill" || cmd == "sim-start" || cmd == "queue-remove" || cmd == "truncate" ||
        cmd == "remove" || cmd == "replace" || cmd == "scramble" || cmd == "mkdir" || cmd == "symlink" ||
        cmd == "expect-file-text" || cmd == "expect-no-file") {
        return file_line(w, line);
    }
    if (cmd == "screen" && w.size() == 3 && parse_e2e_time(w[1], t)) {
        return screen(t, w[2]);
    }
    if (cmd == "mask" && w.size() == 2 && w[1] == "none") {
        masks_.clear();
        return true;
    }
    if (cmd == "mask" && w.size() == 5) {
        // Masks add up over the following screen lines until mask none clears them.
        masks_.push_back({std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[3]), std::stoi(w[4])});
        return true;
    }
    if (cmd == "card-shot" && w.size() == 3 && parse_e2e_time(w[1], t)) {
        return card_shot(t, w[2]);
    }
    if (cmd == "capture" && w.size() == 2) {
        const golden::Frame now = read_screen();
        if (now.w != SCREEN_W || !golden::write_png(config_.work_dir / (w[1] + ".png"), now)) {
            return fail("capture " + w[1] + ": no screen");
        }
        captures_.push_back(w[1]);
        return true;
    }
    return fail("cannot read the line: " + line);
}

// Waits for a picture on the card and compares it with what the screen shows at that moment. The
// scenario must leave the screen unchanged between the screenshot and this line.
bool E2eRun::card_shot(milliseconds within, const std::string &name)
{
    const std::filesystem::path path = config_.root / "mnt" / "mmc" / name;
    const auto end = Clock::now() + within;
    std::vector<std::uint8_t> rgb;
    png_image image{};
    for (;;) {
        // Read once the file is whole: the program writes it in one go and closes it.
        image = png_image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, path.c_str()) != 0) {
            image.format = PNG_FORMAT_RGB;
            rgb.assign(PNG_IMAGE_SIZE(image), 0);
            if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0) {
                break;
            }
        }
        // A failed attempt may leave reader state behind, which has to be released before the
        // structure is set up anew.
        png_image_free(&image);
        if (Clock::now() > end) {
            return fail("card-shot " + name + ": no readable picture at " + path.string());
        }
        std::this_thread::sleep_for(POLL);
    }
    if (image.width != SCREEN_W || image.height != SCREEN_H) {
        return fail("card-shot " + name + ": " + std::to_string(image.width) + " x " +
                    std::to_string(image.height) + " pixels");
    }
    // Each channel's bits at the top of its byte, the low bits zero.
    const golden::Frame now = read_screen();
    int differ = 0;
    for (std::size_t i = 0; i < now.px.size(); ++i) {
        const std::uint16_t v = now.px[i];
        const std::uint8_t *p = &rgb[i * 3];
        // The pixel holds 5 bits of red, 6 of green and 5 of blue. White, 0xFFFF, must appear in
        // the picture as 248, 252, 248, not as 255 three times.
        if (p[0] != ((v >> 11) << 3) || p[1] != (((v >> 5) & 0x3F) << 2) || p[2] != ((v & 0x1F) << 3)) {
            ++differ;
        }
    }
    if (differ != 0) {
        return fail("card-shot " + name + ": " + std::to_string(differ) + " pixels differ from the screen");
    }
    return true;
}

// Plays the lines in order and stops at the first that fails. Only the line number starts afresh:
// masks, cursors and the running programs carry over when another file is played on the same
// object.
bool E2eRun::play_file(const std::filesystem::path &scenario)
{
    std::ifstream in(scenario);
    if (!in) {
        error_ = "cannot open " + scenario.string();
        return false;
    }
    line_number_ = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!play_line(line)) {
            error_ = scenario.filename().string() + " " + error_;
            return false;
        }
    }
    return true;
}

bool E2eRun::stop()
{
    // Asked before any signal is sent, since afterwards an early end could not be told from the
    // one caused here. The call also collects an ended program, which is what makes the status on
    // the next line the real one.
    const bool was_running = ui_started_ && ui_.running();
    const int ui_status = ui_.status();
    ui_.stop(SIGTERM, STOP_LIMIT);
    sim_.stop(SIGTERM, STOP_LIMIT);
    if (ui_started_ && !was_running) {
        error_ = "veloxui ended during the scenario (status " + std::to_string(ui_status) + ")";
        return false;
    }
    return true;
}
