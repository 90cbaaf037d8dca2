// Drive letters, the two configured drives and their folders, results and path helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

#include "res_support.h"

namespace fs = std::filesystem;
using res_test::asset_dir;
using res_test::read_bytes;
using res_test::root_dir;
using res_test::write_bytes;

namespace
{

// Exercises the LVGL file layer through drive letters and compares the results with files on the
// real disk. Before each DriveFiles test the resources are initialised and small files are written
// straight into the asset and root folders; the tests then reach them by D: and F: paths. read_all
// is the shared way to fetch a whole file through a drive. The custom drive test works on a drive
// list it resets itself, and the path helper test handles strings only, without a drive.
std::vector<uint8_t> bytes_of(const std::string &s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Reads a whole file through the drives; the result code of the first failing step is kept.
lv_fs_res_t read_all(const char *path, std::string &out)
{
    // Cleared first, so a failed open leaves an empty string and not the content of an earlier
    // call.
    out.clear();
    lv_fs_file_t f;
    lv_fs_res_t res = lv_fs_open(&f, path, LV_FS_MODE_RD);
    if (res != LV_FS_RES_OK) {
        return res;
    }
    char buf[64];
    uint32_t br = 0;
    // A short read marks the end of the file. A file of exactly 64 bytes takes two rounds: one of
    // 64 and one of 0.
    do {
        res = lv_fs_read(&f, buf, sizeof(buf), &br);
        out.append(buf, br);
    } while (res == LV_FS_RES_OK && br == sizeof(buf));
    // The file is closed after a failed read as well, and the read's error takes precedence over
    // the result of the close.
    const lv_fs_res_t cres = lv_fs_close(&f);
    return res != LV_FS_RES_OK ? res : cres;
}

// Each planted file has its own content, so a path that lands in the wrong folder shows up as
// wrong text and not only as an error. D: leads to pic and F: to pic_f; lang and mnt/mmc lie
// outside both and are reached with "..".
class DriveFiles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        res_test::init_resources(4);
        write_bytes(asset_dir() / "pic" / "lvres_fs" / "a.txt", bytes_of("picture folder"));
        write_bytes(asset_dir() / "lang" / "lvres_fs.json", bytes_of("{\"lang\":1}"));
        write_bytes(root_dir() / "mnt" / "mmc" / "lvres_fs.txt", bytes_of("card"));
        write_bytes(asset_dir() / "pic_f" / "lvres_fs.txt", bytes_of("second folder"));
    }
};

TEST_F(DriveFiles, PathsReachTheirFolders)
{
    struct Case {
        const char *path;
        const char *content;
    };
    const Case cases[] = {
        {"D:lvres_fs/a.txt", "picture folder"},
        {"D:/lvres_fs/a.txt", "picture folder"}, // a leading slash stays inside the drive's folder
        {"D:../lang/lvres_fs.json", "{\"lang\":1}"},
        {"D:/../../../../mnt/mmc/lvres_fs.txt", "card"}, // four levels up is the root
        {"F:lvres_fs.txt", "second folder"},
    };
    for (const Case &c : cases) {
        std::string content;
        EXPECT_EQ(read_all(c.path, content), LV_FS_RES_OK) << c.path;
        EXPECT_EQ(content, c.content) << c.path;
    }
}

TEST_F(DriveFiles, ErrorResults)
{
    lv_fs_file_t f;
    // Filled with junk so that the null drv checked below must have been written by the failing
    // open.
    std::memset(&f, 0xAB, sizeof(f));
    EXPECT_EQ(lv_fs_open(&f, "Q:lvres_fs/a.txt", LV_FS_MODE_RD), LV_FS_RES_NOT_EX); // no such drive
    EXPECT_EQ(f.drv, nullptr);
    EXPECT_EQ(lv_fs_open(&f, "D:lvres_fs/missing.txt", LV_FS_MODE_RD), LV_FS_RES_UNKNOWN);
    EXPECT_EQ(lv_fs_open(&f, "F:lvres_fs/missing.txt", LV_FS_MODE_RD), LV_FS_RES_UNKNOWN);
    EXPECT_EQ(lv_fs_open(&f, "", LV_FS_MODE_RD), LV_FS_RES_INV_PARAM);
    EXPECT_EQ(lv_fs_open(&f, nullptr, LV_FS_MODE_RD), LV_FS_RES_INV_PARAM);

    // A file that failed to open (or was closed) refuses every operation.
    uint32_t n = 7;
    // The handle still comes from the failed open just above. The count starts at 7, so the 0
    // expected after the read proves that a refused read resets it.
    char buf[4];
    EXPECT_EQ(lv_fs_read(&f, buf, sizeof(buf), &n), LV_FS_RES_INV_PARAM);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(lv_fs_write(&f, buf, sizeof(buf), &n), LV_FS_RES_INV_PARAM);
    EXPECT_EQ(lv_fs_seek(&f, 0, LV_FS_SEEK_SET), LV_FS_RES_INV_PARAM);
    EXPECT_EQ(lv_fs_tell(&f, &n), LV_FS_RES_INV_PARAM);
    EXPECT_EQ(lv_fs_close(&f), LV_FS_RES_INV_PARAM);

    ASSERT_EQ(lv_fs_open(&f, "D:lvres_fs/a.txt", LV_FS_MODE_RD), LV_FS_RES_OK);
    EXPECT_EQ(lv_fs_close(&f), LV_FS_RES_OK);
    // Closing has to invalidate the handle: the read is refused just as on a file that never
    // opened.
    EXPECT_EQ(lv_fs_read(&f, buf, sizeof(buf), &n), LV_FS_RES_INV_PARAM);
}

TEST_F(DriveFiles, SeekTellReadWrite)
{
    for (const char *path : {"D:lvres_fs/rw.bin", "F:lvres_fs_rw.bin"}) {
        SCOPED_TRACE(path);
        lv_fs_file_t f;
        ASSERT_EQ(lv_fs_open(&f, path, LV_FS_MODE_WR), LV_FS_RES_OK);
        uint32_t bw = 0;
        ASSERT_EQ(lv_fs_write(&f, "0123456789", 10, &bw), LV_FS_RES_OK);
        EXPECT_EQ(bw, 10u);
        // Closed before it is opened again for reading, so the ten bytes are complete when the
        // second handle looks at them.
        ASSERT_EQ(lv_fs_close(&f), LV_FS_RES_OK);

        ASSERT_EQ(lv_fs_open(&f, path, LV_FS_MODE_RD), LV_FS_RES_OK);
        uint32_t pos = 99;
        char buf[8] = {};
        uint32_t br = 0;
        EXPECT_EQ(lv_fs_seek(&f, 3, LV_FS_SEEK_SET), LV_FS_RES_OK);
        EXPECT_EQ(lv_fs_read(&f, buf, 2, &br), LV_FS_RES_OK);
        EXPECT_EQ(std::string(buf, br), "34");
        // The seek to 3 and the read of 2 bytes left the position at 5, so 2 more gives 7.
        EXPECT_EQ(lv_fs_seek(&f, 2, LV_FS_SEEK_CUR), LV_FS_RES_OK);
        EXPECT_EQ(lv_fs_tell(&f, &pos), LV_FS_RES_OK);
        EXPECT_EQ(pos, 7u);
        EXPECT_EQ(lv_fs_seek(&f, 0, LV_FS_SEEK_END), LV_FS_RES_OK);
        EXPECT_EQ(lv_fs_tell(&f, &pos), LV_FS_RES_OK);
        EXPECT_EQ(pos, 10u);
        // Reading at the end gives nothing and no error.
        EXPECT_EQ(lv_fs_read(&f, buf, sizeof(buf), &br), LV_FS_RES_OK);
        EXPECT_EQ(br, 0u);
        EXPECT_EQ(lv_fs_close(&f), LV_FS_RES_OK);
    }
}

// The first text has 20 characters and the second 5. If opening for write did not cut the file,
// the result would be "shortg first version". Both drives are checked.
TEST_F(DriveFiles, RewritingAShorterFileLeavesNoOldTail)
{
    for (const char *path : {"D:lvres_fs/short.txt", "F:lvres_fs_short.txt"}) {
        SCOPED_TRACE(path);
        for (const char *text : {"a long first version", "short"}) {
            lv_fs_file_t f;
            ASSERT_EQ(lv_fs_open(&f, path, LV_FS_MODE_WR), LV_FS_RES_OK);
            uint32_t bw = 0;
            ASSERT_EQ(lv_fs_write(&f, text, static_cast<uint32_t>(std::strlen(text)), &bw), LV_FS_RES_OK);
            ASSERT_EQ(lv_fs_close(&f), LV_FS_RES_OK);
        }
        std::string content;
        EXPECT_EQ(read_all(path, content), LV_FS_RES_OK);
        EXPECT_EQ(content, "short");
    }
}

// What a planted name on the card makes of a write: each is refused without touching the
// file it stands for, in both writing modes.
enum class Planted { SymlinkToFile, DanglingSymlink, Fifo, Folder, HardLink };

// The name is used only in the trace message that tells which case failed.
struct PlantedCase {
    Planted what;
    const char *name;
};

// Five kinds of planted name in two writing modes make ten rounds. Each round rebuilds the planted
// name and the victim from nothing, so that one result can't hide or cause another.
TEST_F(DriveFiles, AWriteNeverGoesThroughANamePlantedOnTheCard)
{
    const fs::path card = root_dir() / "mnt" / "mmc";
    const fs::path victim = root_dir() / "lvres_fs_victim.bin";
    const PlantedCase cases[] = {
        {Planted::SymlinkToFile, "symlink to a file"},
        {Planted::DanglingSymlink, "symlink to nothing"},
        {Planted::Fifo, "FIFO"},
        {Planted::Folder, "folder"},
        {Planted::HardLink, "second name of a file"},
    };
    // The cast is needed because combining two enum values with | gives an integer.
    const lv_fs_mode_t modes[] = {LV_FS_MODE_WR, static_cast<lv_fs_mode_t>(LV_FS_MODE_WR | LV_FS_MODE_RD)};
    for (const lv_fs_mode_t mode : modes) {
        for (const PlantedCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == LV_FS_MODE_WR ? " (write)" : " (read-write)"));
            const fs::path planted = card / "lvres_fs_planted.part";
            // remove_all, since the name may be a folder from an earlier round. It removes a
            // symlink itself and not the file behind it.
            fs::remove_all(planted);
            fs::remove(victim);
            fs::remove(root_dir() / "lvres_fs_created_through_link");
            write_bytes(victim, bytes_of("the program"));
            switch (c.what) {
            case Planted::SymlinkToFile:
                fs::create_symlink(victim, planted);
                break;
            case Planted::DanglingSymlink:
                // The target does not exist. An open that creates files and follows links would
                // make it, which the exists check below would notice.
                fs::create_symlink(root_dir() / "lvres_fs_created_through_link", planted);
                break;
            case Planted::Fifo:
                ASSERT_EQ(mkfifo(planted.c_str(), 0600), 0); // an open that waited here would hang
                break;
            case Planted::Folder:
                fs::create_directory(planted);
                break;
            case Planted::HardLink:
                // Nothing in the name's type gives this case away: a hard link is a regular file
                // sharing its data with the victim, so cutting it to zero length would empty the
                // victim too.
                fs::create_hard_link(victim, planted);
                break;
            }
            lv_fs_file_t f;
            const lv_fs_res_t res = lv_fs_open(&f, "D:/../../../../mnt/mmc/lvres_fs_planted.part", mode);
            EXPECT_NE(res, LV_FS_RES_OK);
            // The check above does not end the test, so a file that opened after all is closed
            // before the next round.
            if (res == LV_FS_RES_OK) {
                lv_fs_close(&f);
            }
            EXPECT_EQ(read_bytes(victim), bytes_of("the program"));
            EXPECT_FALSE(fs::exists(root_dir() / "lvres_fs_created_through_link"));
        }
    }
    fs::remove_all(card / "lvres_fs_planted.part");
    fs::remove(victim);
}

TEST_F(DriveFiles, ANewFileIsWritableByItsOwnerOnly)
{
    const fs::path made = root_dir() / "mnt" / "mmc" / "lvres_fs_new.bin";
    // The mode given to an open applies only when the file is created, so an older file would keep
    // its own permissions.
    fs::remove(made);
    // With a mask of 0 the permissions come from the open alone; under the common mask 022 a
    // request for 0666 would also end as 0644. The mask belongs to the whole process, so it is
    // restored before the ASSERT that may leave the test.
    const mode_t old_mask = umask(0);
    lv_fs_file_t f;
    const lv_fs_res_t res = lv_fs_open(&f, "D:/../../../../mnt/mmc/lvres_fs_new.bin", LV_FS_MODE_WR);
    umask(old_mask);
    ASSERT_EQ(res, LV_FS_RES_OK);
    EXPECT_EQ(lv_fs_close(&f), LV_FS_RES_OK);
    struct stat st {
    };
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    // 07777 drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    fs::remove(made);
}

TEST_F(DriveFiles, DirectoryListing)
{
    write_bytes(asset_dir() / "pic" / "lvres_fs" / "sub" / "x.txt", bytes_of("x"));
    lv_fs_dir_t dir;
    ASSERT_EQ(lv_fs_dir_open(&dir, "D:lvres_fs"), LV_FS_RES_OK);
    std::vector<std::string> names;
    char fn[LV_FS_MAX_PATH_LENGTH];
    // The end of the listing is an empty name with an OK result, so both the result and the name
    // have to be tested.
    while (lv_fs_dir_read(&dir, fn) == LV_FS_RES_OK && fn[0] != '\0') {
        names.emplace_back(fn);
    }
    EXPECT_EQ(lv_fs_dir_close(&dir), LV_FS_RES_OK);
    // Looked up one by one, because the order depends on the file system and other tests leave
    // files such as rw.bin in the same folder.
    EXPECT_NE(std::find(names.begin(), names.end(), "a.txt"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "/sub"), names.end()); // folders are marked
    EXPECT_EQ(std::find(names.begin(), names.end(), ".."), names.end());

    EXPECT_EQ(lv_fs_dir_open(&dir, "D:lvres_fs/nothing_here"), LV_FS_RES_UNKNOWN);
    EXPECT_EQ(lv_fs_dir_open(&dir, "Q:"), LV_FS_RES_NOT_EX);
}

TEST_F(DriveFiles, LettersOfTheRegisteredDrives)
{
    char letters[8];
    const std::string got = lv_fs_get_letters(letters);
    EXPECT_NE(got.find('D'), std::string::npos);
    EXPECT_NE(got.find('F'), std::string::npos);
    EXPECT_TRUE(lv_fs_is_ready('D'));
    EXPECT_FALSE(lv_fs_is_ready('Q'));
}

// A drive whose callbacks are only partly there, or that is not ready.
bool not_ready(lv_fs_drv_t *)
{
    return false;
}

TEST(CustomDrive, NotReadyAndMissingCallbacks)
{
    _lv_fs_init();
    // Static, because the library keeps the pointer it is given: the lookup of 'S' below returns
    // the address of bare itself.
    static lv_fs_drv_t busy;
    lv_fs_drv_init(&busy);
    busy.letter = 'R';
    busy.ready_cb = not_ready;
    lv_fs_drv_register(&busy);
    static lv_fs_drv_t bare;
    lv_fs_drv_init(&bare);
    bare.letter = 'S';
    lv_fs_drv_register(&bare);

    lv_fs_file_t f;
    // This drive has no open callback either, so the hardware error shows that readiness is
    // checked first.
    EXPECT_EQ(lv_fs_open(&f, "R:x", LV_FS_MODE_RD), LV_FS_RES_HW_ERR);
    // Without a ready callback a drive counts as ready, so the open gets as far as the missing
    // open callback.
    EXPECT_EQ(lv_fs_open(&f, "S:x", LV_FS_MODE_RD), LV_FS_RES_NOT_IMP);
    EXPECT_FALSE(lv_fs_is_ready('R'));
    EXPECT_TRUE(lv_fs_is_ready('S'));
    EXPECT_EQ(lv_fs_get_drv('S'), &bare);
    // Empties the drive list again, so neither test drive stays registered for later tests.
    _lv_fs_init();
    EXPECT_EQ(lv_fs_get_drv('S'), nullptr);
}

TEST(FsPathHelpers, ExtensionUpAndLast)
{
    struct Ext {
        const char *fn;
        const char *ext;
    };
    // A dot counts only after the last slash, so "dir.v2/file" has no extension; with several dots
    // the last one decides, and a name that starts with a dot is all extension.
    for (const Ext &c : {Ext{"D:a.png", "png"}, Ext{"D:dir.v2/file", ""}, Ext{"D:x.tar.gz", "gz"},
                         Ext{"D:noext", ""}, Ext{"D:.hidden", "hidden"}, Ext{"", ""}}) {
        EXPECT_STREQ(lv_fs_get_ext(c.fn), c.ext) << c.fn;
    }
    struct Up {
        const char *in;
        const char *out;
    };
    for (const Up &c : {Up{"S:/a/b/c", "S:/a/b"}, Up{"S:/a/b/", "S:/a"}, Up{"file", ""}, Up{"", ""}}) {
        // lv_fs_up shortens the string in place, so it needs a writable copy and not the literal.
        // For "S:/a/b/" the trailing slash goes first and then "b", which leaves "S:/a"; a name
        // without a folder becomes empty.
        char buf[32];
        std::strcpy(buf, c.in);
        EXPECT_STREQ(lv_fs_up(buf), c.out) << c.in;
    }
    struct Last {
        const char *in;
        const char *out;
    };
    // Unlike lv_fs_up, a trailing slash stays part of the result: "S:/a/b/" gives "b/".
    for (const Last &c : {Last{"S:/a/b/c", "c"}, Last{"S:/a/b/", "b/"}, Last{"name", "name"}, Last{"", ""}}) {
        EXPECT_STREQ(lv_fs_get_last(c.in), c.out) << c.in;
    }
}

} // namespace
