// SIGINT and SIGTERM end the substitute recorder cleanly: the handler only raises a flag
// that the serving loop, waits and expectations look at, so the queue is still removed.
#ifndef VELOX_SIM_SIGNALS_H
#define VELOX_SIM_SIGNALS_H

void sim_install_stop_handler();
bool sim_stop_requested();
// Raises the same flag from the program itself (the window was closed).
void sim_request_stop();

#endif
