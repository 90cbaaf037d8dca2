// A test drive for the graphics library's file system: a drive letter mapped to a folder in
// the build tree, so tests never touch the staged asset tree or the card folder, with
// failures that a test can switch on per operation and counters of what was opened.
#ifndef TESTS_FOLDER_DRIVE_H
#define TESTS_FOLDER_DRIVE_H

#include "lvgl/lvgl.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test_drive
{

struct Faults {
    lv_fs_res_t open = LV_FS_RES_OK; // a failed open returns no file; the library then reports its own code
    lv_fs_res_t seek_end = LV_FS_RES_OK;
    lv_fs_res_t seek_set = LV_FS_RES_OK;
    lv_fs_res_t tell = LV_FS_RES_OK;
    lv_fs_res_t read = LV_FS_RES_OK;
    lv_fs_res_t write = LV_FS_RES_OK;
    lv_fs_res_t close = LV_FS_RES_OK;
    long tell_length = -1; // >= 0: tell reports this length instead of the real position
    std::function<void()> before_write = nullptr; // called at each write before its bytes are written
};

// Registers the drive for `letter` over `folder` (a path "X:a/b" opens folder/a/b, "X:/../c"
// opens folder/../c) and makes it the one the library uses for that letter until uninstall().
// A path that leads outside `sandbox` (default: the folder itself) fails the test and opens
// nothing. One drive per process.
void install(char letter, const std::filesystem::path &folder, const std::filesystem::path &sandbox = {});
// Gives the letter back to the drive that had it before install().
void uninstall();

Faults &faults();
int open_files();                         // files open now
const std::vector<std::string> &opened(); // every path opened since install(), as the drive got it

} // namespace test_drive

#endif
