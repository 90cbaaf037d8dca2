// The end-to-end runner: velox-sim serving the command queue, veloxui on the screen file under
// faketime, and a scenario played against both, line by line.
//
// A scenario is a text file of lines (# starts a comment):
//   start-ui [DATE TIME]        start veloxui (lines before it prepare the recorder's state),
//                               its clock at DATE TIME (2024-03-05 23:59:58) or the run's start
//   second-ui TIME TEXT         another veloxui, started beside the first, ends within TIME
//                               with a failure status after one line holding TEXT
//   set ... | reset | event ... | key ... | raw ...
//                               the same line given to velox-sim as a command of its own
//   setting KEY VALUE           a setting of the store (tavset set)
//   tavset ARGS...              tavset run with these arguments (it must succeed)
//   expect-tavset TEXT          the last tavset run printed TEXT
//   wait TIME                   TIME is 500, 500ms, 2s or 1.5s
//   expect-cmd TIME TEXT        the text command comes on the queue within TIME; commands are
//                               taken in the order they came (the match and all before it)
//   expect-no-cmd TEXT [TIME]   the command does not come within TIME (default 1s)
//   expect-log TIME TEXT        veloxui prints a line holding TEXT within TIME (taken in order)
//   screen TIME NAME            the screen shows reference/NAME.png within TIME (outside the
//                               masks); with VELOX_GOLDEN_UPDATE=1 the first screen that differs
//                               from the previous one and then holds still is written there
//   mask X Y W H | mask none    an area the following screen lines do not compare
//   capture NAME                the screen as NAME.png in the run's folder
//   card-shot TIME NAME         the SD card holds the screenshot NAME within TIME, and its
//                               pixels are the screen's, each channel's bits at the top of its
//                               byte with the low bits zero (the card starts empty)
//   expect-no-log TIME TEXT     veloxui prints no line holding TEXT (after the last one taken)
//                               within TIME
//   sim-kill                    velox-sim ends by SIGKILL (a crashed recorder: its queue stays)
//   sim-start                   velox-sim serves the queue again (a restarted recorder); the
//                               commands it prints are taken from its start on
//   queue-remove                the command queue is removed from the system
//   truncate FILE SIZE          FILE (a path under the root) cut or grown to SIZE bytes
//   remove FILE                 FILE (or folder, with its contents) under the root removed
//   replace FILE TEXT           FILE under the root replaced by a new file holding TEXT
//   scramble FILE AT N          N bytes of FILE under the root from offset AT overwritten in
//                               place with garbage
//   mkdir FOLDER                FOLDER under the root made
//   symlink FILE TARGET         a symbolic link FILE under the root naming TARGET under the
//                               root (which need not exist)
//   expect-file TIME FILE       FILE under the root exists within TIME
//   expect-file-text FILE TEXT  FILE under the root holds exactly TEXT
//   expect-no-file FILE         FILE under the root does not exist (not even as a link)
// veloxui must still run at the end of the scenario.
#ifndef TESTS_VELOXUI_E2E_RUNNER_H
#define TESTS_VELOXUI_E2E_RUNNER_H

#include "child_process.h"
#include "golden_png.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

struct E2eConfig {
    std::filesystem::path root;          // the build's relocation root
    std::filesystem::path sim;           // velox-sim
    std::filesystem::path veloxui;       // veloxui
    std::filesystem::path tavset;        // tavset
    std::filesystem::path reference_dir; // reviewed screens, NAME.png
    std::filesystem::path work_dir;      // outputs of this run: program logs, captures, actuals
    std::string start_time;              // the wall clock veloxui starts at (faketime)
    bool update_references = false;
};

struct MaskArea {
    int x, y, w, h;
};

class E2eRun
{
  public:
    explicit E2eRun(E2eConfig config);
    ~E2eRun(); // stops both programs

    E2eRun(const E2eRun &) = delete;
    E2eRun &operator=(const E2eRun &) = delete;

    // Starts velox-sim serving the queue; false (with error()) when it does not come up.
    bool start_sim();
    // Plays every line of the file; false at the first failed line (see error()).
    bool play_file(const std::filesystem::path &scenario);
    // Plays one line; false when it fails.
    bool play_line(const std::string &line);
    // Stops veloxui and velox-sim; false when veloxui had ended before.
    bool stop();

    const std::string &error() const
    {
        return error_;
    }
    // The screens written by capture lines, in order (names without .png).
    const std::vector<std::string> &captures() const
    {
        return captures_;
    }
    std::string ui_output() const
    {
        return ui_.output();
    }
    std::string sim_output() const
    {
        return sim_.output();
    }
    pid_t ui_pid() const
    {
        return ui_.pid();
    }
    // The screen file as it is now.
    golden::Frame read_screen() const;

  private:
    bool fail(const std::string &why);
    bool start_ui(const std::string &start_time);
    static std::vector<std::string> ui_environment(const std::string &start_time);
    bool second_ui(std::chrono::milliseconds within, const std::string &text);
    bool run_sim_command(const std::vector<std::string> &args);
    bool expect_cmd(std::chrono::milliseconds within, const std::string &text);
    bool expect_no_cmd(std::chrono::milliseconds within, const std::string &text);
    bool expect_log(std::chrono::milliseconds within, const std::string &text);
    bool screen(std::chrono::milliseconds within, const std::string &name);
    bool update_screen(std::chrono::milliseconds within, const std::string &name);
    bool card_shot(std::chrono::milliseconds within, const std::string &name);
    bool expect_no_log(std::chrono::milliseconds within, const std::string &text);
    bool launch_sim(const std::string &log_name);
    bool file_line(const std::vector<std::string> &w, const std::string &line);
    // FILE of a scenario line as a path under the root; false for a path that leaves it.
    bool under_root(const std::string &file, std::filesystem::path &out);
    // The text commands velox-sim has printed so far, in order.
    std::vector<std::string> queue_commands() const;
    bool masked(int x, int y) const;

    E2eConfig config_;
    ChildProcess sim_;
    ChildProcess ui_;
    bool ui_started_ = false;
    std::size_t cmd_cursor_ = 0;
    std::size_t log_cursor_ = 0;
    int sim_starts_ = 0;
    std::string tavset_output_;
    std::vector<MaskArea> masks_;
    golden::Frame last_screen_;
    std::vector<std::string> captures_;
    int line_number_ = 0;
    std::string error_;
};

// "500", "500ms", "2s" or "1.5s"; false when the text is none of these.
bool parse_e2e_time(const std::string &text, std::chrono::milliseconds &out);

#endif
