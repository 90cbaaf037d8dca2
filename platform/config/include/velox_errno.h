// The text of an errno value, safe on any thread: strerror may build the text of an unknown
// value in one buffer that all threads share.
#ifndef VELOX_ERRNO_H
#define VELOX_ERRNO_H

#include <string.h>

inline const char *velox_errno_text(int err)
{
    const char *text = strerrordesc_np(err);
    return text != nullptr ? text : "Unknown error";
}

#endif
