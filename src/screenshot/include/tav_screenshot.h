// Screenshot capture: the active screen saved as a numbered PNG file on the SD card.
#ifndef TAV_SCREENSHOT_H
#define TAV_SCREENSHOT_H

#include <cstdint>

// Saves the screen as screenshotNN.png in the card's root folder (NN counts from 01 for the
// life of the program) and prints the file name and the result (1 saved, 0 failed). Runs on
// the main loop or on a path serialised with it.
void tav_screenshot_capture(void);

// Converts `pixels` snapshot pixels in place from 3 bytes of RGB565 (low byte, high byte) and
// alpha to 3 bytes of 8-bit red, green and blue, each channel's bits moved to the top and the
// low bits left zero.
void tav_screenshot_rgb565a_to_rgb888(std::uint8_t *data, std::uint32_t pixels);

// Test seam: the host folder of drive D: and the card's folder, each with a trailing '/'
// (nullptr: the drive's configured folder, the card's mount point). The picture is written
// through the drive at the card folder's path from the drive's folder.
void tav_screenshot_set_folders(const char *drive_dir, const char *card_dir);

// The system calls that put a finished picture on the card, in the order the capture makes
// them: fsync of the written file, rename to its final name, fsync of the card folder.
struct TavScreenshotCardCalls {
    int (*fsync)(int fd);
    int (*rename)(const char *from, const char *to);
};
// Test seam: calls that stand in for the system's (nullptr: the system's own).
void tav_screenshot_set_card_calls(const TavScreenshotCardCalls *calls);

#endif
