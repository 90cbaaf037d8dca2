// Threads with a chosen stack size.
#include "tav_comm.h"

#include <climits>
#include <cstddef>
#include <unistd.h>

extern "C" int Tav_Comm_CreateThread(pthread_t *thread, void *(*fn)(void *), int stack_size)
{
    if (thread == nullptr || fn == nullptr || stack_size <= 0) {
        return -1;
    }
    size_t stack = static_cast<size_t>(stack_size);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Sanitizer builds put red zones around every frame; give them room so that a
    // stack sized for the camera still fits.
    stack *= 8;
#endif
    // The C library carves the thread's own block and its thread-local storage
    // out of the stack it is given (several KiB here); without headroom a
    // 16 KiB task is left with less than 12 KiB, and the settings store
    // rebuilding a damaged file runs past that. The minimum a thread needs for
    // itself covers that block, so it is added on top of the size asked for.
    const long min_stack = sysconf(_SC_THREAD_STACK_MIN);
    stack += min_stack > 0 ? static_cast<size_t>(min_stack) : static_cast<size_t>(PTHREAD_STACK_MIN);
    pthread_attr_t attr;
    int rc = pthread_attr_init(&attr);
    if (rc != 0) {
        return rc;
    }
    rc = pthread_attr_setstacksize(&attr, stack);
    if (rc == 0) {
        rc = pthread_create(thread, &attr, fn, nullptr);
    }
    pthread_attr_destroy(&attr);
    return rc;
}
