// Where the print level comes from; split out so the reading can be tested on its own.
#ifndef TAV_COMM_PRINT_LEVEL_H
#define TAV_COMM_PRINT_LEVEL_H

namespace tav_comm
{

// The level written in text: optional blanks, a decimal number from 0 to 99,
// optional blanks and line end. Anything else gives fallback.
int parse_print_level(const char *text, int fallback);

// The level in the file at path, or fallback when it is missing or holds no level.
int read_print_level_file(const char *path, int fallback);

// The level of the file at path as seen at now_tenths (monotonic tenths of a
// second): the file is read at the first call and then at most once every 10
// tenths; in between the last value is returned.
int cached_print_level(const char *path, int now_tenths);

// Forgets the cached value so that the next call reads the file (for tests).
void reset_print_level_cache();

} // namespace tav_comm

#endif
