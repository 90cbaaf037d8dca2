// tavset's command line mapped onto the settings store's operations.
#ifndef TAVSET_CMD_H
#define TAVSET_CMD_H

#include <cstdio>

// Runs one tavset command line. The tool's own output goes to out (the store
// prints "show" lines on stdout itself). Always returns 0, the exit status.
int tavset_main(int argc, char **argv, std::FILE *out);

#endif
