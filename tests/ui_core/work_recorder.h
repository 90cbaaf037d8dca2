// A table of the program's seven works given to the work manager, whose callbacks log each
// call as "<row name>.<callback>" (keeping the block update_language got), to compare with
// what the tests expect. The table given before is put back at the end.
#ifndef TESTS_UI_CORE_WORK_RECORDER_H
#define TESTS_UI_CORE_WORK_RECORDER_H

#include "tav_ui_work.h"

#include <string>
#include <vector>

// One row of the program's work table as the recorder knows it.
struct WorkRowSpec {
    const char *name;
    int ui_mode;
    int state_id;
};
// The program's seven works in table order; the recording table is made from them, and
// tests/app compares the program's own table with them.
extern const WorkRowSpec kProgramWorks[TAV_UI_WORK_COUNT];

class WorkRecorder
{
  public:
    WorkRecorder();  // gives the recording table and resets every row and request word
    ~WorkRecorder(); // resets, and gives the table given before again

    WorkRecorder(const WorkRecorder &) = delete;
    WorkRecorder &operator=(const WorkRecorder &) = delete;

    // The calls logged since the last take, in order.
    static std::vector<std::string> take();
    // Key calls are logged as "<row>.key <code> <value>".
    static void log(const std::string &line);
    // The block the last update_language call received.
    static PosParms last_parms();

  private:
    UiWork *previous_;
};

// Resets every row of the given table to not created and the three request words to WORK_ID_NONE.
void reset_work_table();

#endif
