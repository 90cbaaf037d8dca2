// velox-sim view in a build without SDL2 (the camera's cross build): it says so.
#include "view_cmd.h"

#include <cstdio>

int sim_view_run(const std::vector<ScenarioStep> &, const std::string &, bool)
{
    fprintf(stderr, "velox-sim: this velox-sim was built without the window (SDL2)\n");
    return 1;
}
