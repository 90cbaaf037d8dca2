// Recording callbacks for the rows of the work table.
#include "work_recorder.h"

#include <cstdio>
#include <mutex>
#include <utility>

// The wire numbers, written out here so that tests check them independently of the program.
const WorkRowSpec kProgramWorks[TAV_UI_WORK_COUNT] = {
    {"user_guide", 5, 0}, {"home", 1, 1},    {"browser", 2, 2}, {"playback", 3, 3},
    {"menu", 4, 4},       {"factory", 6, 5}, {"hud", 8, 6},
};

namespace
{

// Static, so the table stays valid for as long as the work manager may point to it. WorkRecorder
// objects share it along with the log, so one at a time can be in use.
UiWork s_rows[TAV_UI_WORK_COUNT];

// Guards s_log and s_last_parms, which a callback and a reading test may use from different
// threads.
std::mutex s_log_lock;
std::vector<std::string> s_log;
PosParms s_last_parms{};

// The table holds plain function pointers that receive no row argument. The row is therefore a
// template parameter, and each row gets its own set of callbacks.
template <int Row>
std::string row_name()
{
    return kProgramWorks[Row].name;
}

template <int Row>
int rec_init()
{
    WorkRecorder::log(row_name<Row>() + ".init");
    return 0;
}
template <int Row>
int rec_show()
{
    WorkRecorder::log(row_name<Row>() + ".show");
    return 0;
}
template <int Row>
int rec_hide()
{
    WorkRecorder::log(row_name<Row>() + ".hide");
    return 0;
}
template <int Row>
int rec_destroy()
{
    WorkRecorder::log(row_name<Row>() + ".destroy");
    return 0;
}
template <int Row>
int rec_key(int code, int value)
{
    WorkRecorder::log(row_name<Row>() + ".key " + std::to_string(code) + " " + std::to_string(value));
    return 0;
}
template <int Row>
void rec_lang(PosParms parms)
{
    WorkRecorder::log(row_name<Row>() + ".update_language");
    // Taken only after log() has released it; the mutex is not recursive, so logging under this
    // lock would block.
    std::lock_guard<std::mutex> lock(s_log_lock);
    s_last_parms = parms;
}

template <int Row>
void install(UiWork &w)
{
    w.init = rec_init<Row>;
    w.show = rec_show<Row>;
    w.hide = rec_hide<Row>;
    w.destroy = rec_destroy<Row>;
    w.key = rec_key<Row>;
    w.update_language = rec_lang<Row>;
}

template <int... Rows>
void install_all(UiWork *table, std::integer_sequence<int, Rows...>)
{
    (install<Rows>(table[Rows]), ...);
}

} // namespace

void reset_work_table()
{
    UiWork *table = tav_ui_work_table();
    // The table can be null, for instance in the destructor when none was set before; the request
    // words are reset all the same.
    for (int i = 0; table != nullptr && i < TAV_UI_WORK_COUNT; ++i) {
        table[i].created = 0;
        table[i].state.store(WORK_STATE_NONE);
    }
    lvgl_CurrentStateId = WORK_ID_NONE;
    lvgl_open_stateID.store(WORK_ID_NONE);
    lvgl_close_stateID.store(WORK_ID_NONE);
}

WorkRecorder::WorkRecorder() : previous_(tav_ui_work_table())
{
    for (int i = 0; i < TAV_UI_WORK_COUNT; ++i) {
        s_rows[i].ui_mode = kProgramWorks[i].ui_mode;
        s_rows[i].state_id = kProgramWorks[i].state_id;
        // Cuts a name that is too long for the row and still ends it with a terminator.
        std::snprintf(s_rows[i].name, sizeof s_rows[i].name, "%s", kProgramWorks[i].name);
    }
    install_all(s_rows, std::make_integer_sequence<int, TAV_UI_WORK_COUNT>{});
    // The rows are complete before the manager sees them. The reset must follow, as it works on
    // the manager's current table.
    tav_ui_work_set_table(s_rows);
    reset_work_table();
    take();
}

WorkRecorder::~WorkRecorder()
{
    // Resets twice: first the recording rows, then, after the switch, the table that was there
    // before.
    reset_work_table();
    tav_ui_work_set_table(previous_);
    reset_work_table();
}

void WorkRecorder::log(const std::string &line)
{
    std::lock_guard<std::mutex> lock(s_log_lock);
    s_log.push_back(line);
}

std::vector<std::string> WorkRecorder::take()
{
    std::lock_guard<std::mutex> lock(s_log_lock);
    // Hands over the lines and empties the log under one lock, so a line logged meanwhile goes
    // into the next take.
    return std::exchange(s_log, {});
}

PosParms WorkRecorder::last_parms()
{
    std::lock_guard<std::mutex> lock(s_log_lock);
    return s_last_parms;
}
