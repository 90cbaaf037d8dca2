// The relocated /tmp of the substitute recorder.
#ifndef VELOX_SIM_PATHS_H
#define VELOX_SIM_PATHS_H

// Creates VELOX_PATH("/tmp") and its parents when missing (on the board it exists).
void sim_make_tmp_dir();

#endif
