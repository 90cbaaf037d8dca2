// velox-sim view: a window on the framebuffer for an engineer at a desk.
#ifndef VELOX_SIM_VIEW_CMD_H
#define VELOX_SIM_VIEW_CMD_H

#include "scenario.h"

#include <string>
#include <vector>

// Serves the queue like `serve` and shows the window until it is closed (or Esc,
// SIGINT, SIGTERM); runs the scenario's steps meanwhile when there are any. Returns the
// exit status: 0, or 1 when the window or the queue cannot be opened.
int sim_view_run(const std::vector<ScenarioStep> &steps, const std::string &name, bool keep_queue);

#endif
