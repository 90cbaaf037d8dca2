// Access to the status record: the client-part rule, short reads and the derived values.
#include "stdout_capture.h"
#include "tav_shareinfo.h"

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// Each test gets its own record file so the tests can run in parallel.
class ShareInfoFile : public ::testing::Test
{
  protected:
    // The folder takes the running test's name; for a parameterized test that name contains a
    // slash, so create_directories builds a nested path. Clearing it first removes what an aborted
    // run left behind. The record file itself is not created, so each test decides what stands at
    // the path.
    void SetUp() override
    {
        dir_ = std::filesystem::path(TEST_WORK_DIR) / "shareinfo" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "tav_shareinfo").string();
        tav_shareinfo_set_path(path_.c_str());
    }
    void TearDown() override
    {
        // The result is ignored on purpose: a test may have closed the record already, and closing
        // when nothing is open returns -1.
        Tav_ShareInfo_Close();
        tav_shareinfo_set_path(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // Makes the file hold exactly these bytes.
    void write_bytes(const std::vector<std::uint8_t> &bytes)
    {
        // O_TRUNC rewrites the existing file in place, so a descriptor opened on it earlier sees
        // the new bytes. The ASSERT checks here return from this helper alone; the calling test
        // goes on after a failure.
        const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }
    // Fills the file with a known pattern of the given size.
    void write_pattern(std::size_t size)
    {
        // Since 7 is odd, 256 consecutive positions hold 256 different byte values, so data read
        // from a slightly wrong offset shows up. The pattern repeats after 256 bytes. Position 950
        // gives 6651, which is 0xFB as a byte.
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        }
        write_bytes(bytes);
    }
    std::vector<std::uint8_t> file_bytes() const
    {
        // The buffer is larger than the 1824-byte record, so a file that has grown too long makes
        // a comparison fail instead of being cut to fit. A file that is missing or can't be read
        // gives an empty vector, the same as an empty file.
        std::vector<std::uint8_t> bytes(4096);
        const int fd = open(path_.c_str(), O_RDONLY);
        const ssize_t n = fd >= 0 ? read(fd, bytes.data(), bytes.size()) : -1;
        if (fd >= 0) {
            close(fd);
        }
        bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return bytes;
    }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(ShareInfoFile, OpenCreatesTheFileAndCloseNeedsAnOpenFile)
{
    EXPECT_EQ(Tav_ShareInfo_Close(), -1);
    ASSERT_EQ(Tav_ShareInfo_Open(1), 0);
    EXPECT_TRUE(std::filesystem::exists(path_));
    // Opening creates the file without giving it any content, so a record that has just been
    // created is still too short to read.
    EXPECT_EQ(std::filesystem::file_size(path_), 0u);
    EXPECT_EQ(Tav_ShareInfo_Close(), 0);
    EXPECT_EQ(Tav_ShareInfo_Close(), -1);

    // The write uses 20 bytes at 1544, a range that a client is allowed to write, so the -1 can
    // only come from the record not being open.
    std::array<std::uint8_t, 20> part{};
    EXPECT_EQ(Tav_ShareInfo_Read_PartInfo(part.data(), 20, 0), -1) << "not open";
    EXPECT_EQ(Tav_ShareInfo_Write_PartInfo(part.data(), 20, 1544), -1) << "not open";

    // The parent folder doesn't exist, so even the owner's creating open fails. The Close that
    // follows checks that a failed open leaves nothing open.
    tav_shareinfo_set_path((dir_ / "missing" / "file").c_str());
    EXPECT_EQ(Tav_ShareInfo_Open(0), -1);
    EXPECT_EQ(Tav_ShareInfo_Close(), -1);
}

TEST_F(ShareInfoFile, CreatedFileIsNotWritableByOtherUsers)
{
    // With no umask to hide it, the creation mode itself must keep other users out.
    const mode_t saved = umask(0);
    const int opened = Tav_ShareInfo_Open(1);
    // The umask belongs to the whole process, so it is put back before the first ASSERT, which
    // could leave the test early and keep it at 0.
    umask(saved);
    ASSERT_EQ(opened, 0);
    struct stat st {
    };
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    // The mask drops the file type bits but keeps set-user-ID, set-group-ID and sticky, so those
    // must be clear too.
    EXPECT_EQ(st.st_mode & 07777, 0660u) << "owner and group read and write, nothing for others";
}

// The recorder runs as root and opens the record read-write, creating it: a link planted
// at the path in the shared temporary folder must not make it create or overwrite the
// file the link names, and only a regular file is taken. Reported once, until an open
// succeeds again.
TEST_F(ShareInfoFile, OpenTakesOnlyARegularFileAndNeverFollowsALink)
{
    const std::string target = (dir_ / "target").string();
    const std::string whole = (dir_ / "whole").string();
    std::vector<std::uint8_t> record(TAV_SHAREINFO_SIZE, 0x5a);
    // A failure reported by an earlier test of this process is behind a successful open.
    ASSERT_EQ(Tav_ShareInfo_Open(0), 0);
    ASSERT_EQ(Tav_ShareInfo_Close(), 0);
    // The path has to be free before the first case, because creating a symbolic link or a FIFO
    // fails when the name already exists.
    std::filesystem::remove(path_);
    struct Case {
        const char *name;
        std::function<void()> plant;
        const char *reason;
    };
    const Case cases[] = {
        {"dangling link", [&] { std::filesystem::create_symlink(target, path_); },
         "a symbolic link, not followed"},
        {"link to a whole record",
         [&] {
             write_bytes(record);
             std::filesystem::rename(path_, whole);
             std::filesystem::create_symlink(whole, path_);
         },
         "a symbolic link, not followed"},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0); }, "not a regular file"},
        {"folder", [&] { std::filesystem::create_directory(path_); }, "Is a directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        StdoutCapture out;
        // Three failed opens must give one report between them, and changing between owner and
        // client mode must not bring a second one. The comparison with a single line below checks
        // both.
        for (const int client_mode : {0, 1, 0}) {
            EXPECT_EQ(Tav_ShareInfo_Open(client_mode), -1);
            EXPECT_EQ(Tav_ShareInfo_Close(), -1) << "nothing is open";
        }
        EXPECT_EQ(out.take(), "status record " + path_ + " not opened: " + c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(target)) << "the link's target was not created";
        // Just the case that links to a whole record creates this file; for the others the block
        // is skipped.
        if (std::filesystem::exists(whole)) {
            std::ifstream in(whole, std::ios::binary);
            const std::vector<std::uint8_t> kept((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(kept, record) << "the linked file was left as it was";
        }
        // remove_all takes away a link, a FIFO or a folder alike, and for a link it removes the
        // link and not what it points to.
        std::filesystem::remove_all(path_);
        std::filesystem::remove(whole);
        StdoutCapture again;
        // This success also rearms the report. Without it the next case would fail silently and
        // its expected line would be missing.
        ASSERT_EQ(Tav_ShareInfo_Open(0), 0) << "a regular file is created and opened";
        EXPECT_EQ(again.take(), "");
        ASSERT_EQ(Tav_ShareInfo_Close(), 0);
        std::filesystem::remove(path_);
    }
}

TEST_F(ShareInfoFile, ClientMayWriteOnlyTheClientPart)
{
    struct Case {
        int client_mode;
        int length;
        int offset;
        int expected;
    };
    // In client mode 20 bytes at 1544 are accepted, which covers 1544 to 1563. Starting 4 bytes
    // earlier, running 4 bytes longer or writing 4 bytes at 84 is refused. The owner, mode 0, may
    // do the first three of these.
    const Case cases[] = {
        {1, 20, 1544, 0}, {1, 20, 1540, -1}, {1, 24, 1544, -1}, {1, 4, 84, -1},
        {0, 20, 1544, 0}, {0, 20, 1540, 0},  {0, 24, 1544, 0},
    };
    const std::array<std::uint8_t, 24> data{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8,
                                            0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0,
                                            0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8};
    for (const auto &c : cases) {
        write_pattern(TAV_SHAREINFO_SIZE);
        const auto before = file_bytes();
        ASSERT_EQ(Tav_ShareInfo_Open(c.client_mode), 0);
        EXPECT_EQ(Tav_ShareInfo_Write_PartInfo(data.data(), c.length, c.offset), c.expected)
            << "mode " << c.client_mode << " length " << c.length << " offset " << c.offset;
        Tav_ShareInfo_Close();
        // The expected file is the old content with the written range laid over it. For 20 bytes
        // at 1540 that changes 1540 to 1559 and nothing else; after a refused write the file must
        // match the old content byte for byte.
        auto expected = before;
        if (c.expected == 0) {
            std::copy(data.begin(), data.begin() + c.length, expected.begin() + c.offset);
        }
        EXPECT_EQ(file_bytes(), expected) << "mode " << c.client_mode << " length " << c.length;
    }
}

TEST_F(ShareInfoFile, OnlyTheOwnerWritesTheWholeRecord)
{
    std::array<std::uint8_t, TAV_SHAREINFO_SIZE> record{};
    record.fill(0x5A);
    write_pattern(100);
    const auto before = file_bytes();

    ASSERT_EQ(Tav_ShareInfo_Open(1), 0);
    EXPECT_EQ(Tav_ShareInfo_Write(record.data()), -1);
    EXPECT_EQ(file_bytes(), before);

    // The record is still open in client mode here. A second open without a close must take on the
    // new mode, or the owner's write below would be refused. That write also has to grow the file
    // from 100 bytes to the full 1824.
    ASSERT_EQ(Tav_ShareInfo_Open(0), 0);
    EXPECT_EQ(Tav_ShareInfo_Write(record.data()), 0);
    EXPECT_EQ(file_bytes(), std::vector<std::uint8_t>(record.begin(), record.end()));
}

TEST_F(ShareInfoFile, ShortReadsFailButKeepTheBytesDelivered)
{
    write_pattern(1000);
    ASSERT_EQ(Tav_ShareInfo_Open(1), 0);

    std::array<std::uint8_t, TAV_SHAREINFO_SIZE> record{};
    EXPECT_EQ(Tav_ShareInfo_Read(record.data()), -1) << "file shorter than the record";

    std::array<std::uint8_t, 100> part{};
    part.fill(0xEE);
    // The file ends at 1000, so a request for 100 bytes from 950 can deliver 50. The call reports
    // failure, yet those 50 bytes are in the buffer; the 0xEE fill shows where delivery stopped.
    EXPECT_EQ(Tav_ShareInfo_Read_PartInfo(part.data(), 100, 950), -1);
    for (std::size_t i = 0; i < 50; ++i) {
        EXPECT_EQ(part[i], static_cast<std::uint8_t>((950 + i) * 7 + 1)) << i;
    }
    EXPECT_EQ(part[50], 0xEE) << "bytes beyond the end stay as they were";

    // 950 plus 50 ends exactly at the end of the file, which counts as a full read even though the
    // file is shorter than a whole record.
    EXPECT_EQ(Tav_ShareInfo_Read_PartInfo(part.data(), 50, 950), 0);
    // The file is rewritten while the record stays open, and the next read must see the longer
    // content without a new open. Its last byte, at 1823, is 12762 cut to a byte, 0xDA.
    write_pattern(TAV_SHAREINFO_SIZE);
    EXPECT_EQ(Tav_ShareInfo_Read(record.data()), 0);
    EXPECT_EQ(record[1823], static_cast<std::uint8_t>(1823 * 7 + 1));
}

TEST_F(ShareInfoFile, PartReadsFillOnlyTheirRangeOfTheMirror)
{
    std::array<std::uint8_t, TAV_SHAREINFO_SIZE> record{};
    tav_rec_put_i32(record.data(), TAV_OFF_GPS_STATE, 2);
    tav_rec_put_i32(record.data(), TAV_OFF_WIFI_ON, 1);
    ASSERT_EQ(Tav_ShareInfo_Open(0), 0);
    ASSERT_EQ(Tav_ShareInfo_Write(record.data()), 0);

    {
        // The mirror is shared by the whole process, so zeroing it removes values left by other
        // tests. The inner block releases the lock before the reads below, which would deadlock if
        // they take the same mutex.
        std::lock_guard<std::mutex> lock(shareInfoLock);
        std::fill(std::begin(shareInfo), std::end(shareInfo), 0);
    }
    EXPECT_EQ(tav_shareinfo_read_part(TAV_PART_GPS), 0);
    EXPECT_EQ(tav_shareinfo_i32(TAV_OFF_GPS_STATE), 2);
    EXPECT_EQ(tav_shareinfo_i32(TAV_OFF_WIFI_ON), 0) << "network part not read yet";
    EXPECT_EQ(tav_shareinfo_read_part(TAV_PART_NETWORK), 0);
    EXPECT_EQ(tav_shareinfo_i32(TAV_OFF_WIFI_ON), 1);
}

// What the recorder may do to its file while the home page polls it every second.
enum class RecordFault {
    // This fault changes the file the reader already holds open. The others change what the path
    // names, while the reader's old descriptor still leads to the good record, so a reader that
    // trusted its descriptor alone would miss them.
    truncated,
    deleted,
    replaced_shorter,
    replaced_empty,
    replaced_by_link,
    replaced_by_fifo
};

struct RecordFaultCase {
    const char *name;
    RecordFault fault;
    const char *reason; // the reason the one report gives
};

// The case's name, so that the test's listed name stays the same from build to build.
void PrintTo(const RecordFaultCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShareInfoFault : public ShareInfoFile, public ::testing::WithParamInterface<RecordFaultCase>
{
  protected:
    // The owner's record with the given Wi-Fi and GPS values, written as a new file at the
    // path (the old one, if any, stays open in the reader).
    void publish(std::int32_t wifi, std::int32_t gps)
    {
        std::array<std::uint8_t, TAV_SHAREINFO_SIZE> record{};
        tav_rec_put_i32(record.data(), TAV_OFF_WIFI_ON, wifi);
        tav_rec_put_i32(record.data(), TAV_OFF_GPS_STATE, gps);
        const std::string fresh = path_ + ".new";
        const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, record.data(), record.size()), static_cast<ssize_t>(record.size()));
        close(fd);
        // The rename swaps the finished file in as one step, so the path does not name a
        // half-written record at any moment. A reader that opened the old file keeps that one and
        // has to look at the path again to find this one.
        std::filesystem::rename(fresh, path_);
    }
    void replace_with(std::size_t size)
    {
        const std::string fresh = path_ + ".new";
        // The filler is deliberately not zero. With 1000 bytes the file covers both the GPS state
        // at 276 and the Wi-Fi value at 932, so if a short file leaked into the mirror they would
        // read 0x78787878 instead of 2 and 1.
        std::vector<char> bytes(size, 'x');
        const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.data(), size), static_cast<ssize_t>(size));
        close(fd);
        std::filesystem::rename(fresh, path_);
    }
    // One poll of the home page's refresh: every part it reads.
    static int poll()
    {
        // Each part is read even after one has failed, so the result runs from 0 to 7 and shows
        // whether all parts agree on the state of the file.
        int failed = 0;
        for (const ShareInfoPart part : {TAV_PART_GPS, TAV_PART_STORAGE, TAV_PART_NETWORK, TAV_PART_VIDEO,
                                         TAV_PART_CAPTURE, TAV_PART_RECORDING, TAV_PART_EDOG}) {
            failed += tav_shareinfo_read_part(part) != 0 ? 1 : 0;
        }
        return failed;
    }
};

TEST_P(ShareInfoFault, LastGoodValuesStayAndTheFailureIsReportedOnce)
{
    const RecordFaultCase &c = GetParam();
    publish(1, 2);
    ASSERT_EQ(Tav_ShareInfo_Open(1), 0);
    {
        StdoutCapture out; // a report left by an earlier case is not this one's
        // A successful read fills the mirror with the values that must survive the fault. It also
        // settles a failure state carried over from an earlier case, whose recovery line would
        // otherwise spoil the capture below.
        ASSERT_EQ(tav_shareinfo_read_all(), 0);
    }
    ASSERT_EQ(tav_shareinfo_i32(TAV_OFF_WIFI_ON), 1);

    switch (c.fault) {
    case RecordFault::truncated:
        // The storage fields at 64 to 91 still lie inside these 100 bytes, yet the poll below
        // expects their part to fail too. The size is judged against the whole record, not against
        // the part being read.
        std::filesystem::resize_file(path_, 100);
        break;
    case RecordFault::deleted:
        std::filesystem::remove(path_);
        break;
    case RecordFault::replaced_shorter:
        replace_with(1000);
        break;
    case RecordFault::replaced_empty:
        replace_with(0);
        break;
    case RecordFault::replaced_by_link: {
        // A whole record elsewhere, reached through a link: not read, however good it is.
        const std::string elsewhere = (dir_ / "elsewhere").string();
        std::filesystem::rename(path_, elsewhere);
        std::filesystem::create_symlink(elsewhere, path_);
        break;
    }
    case RecordFault::replaced_by_fifo:
        std::filesystem::remove(path_);
        // Opening a FIFO for reading in the ordinary blocking way waits for a writer, and there is
        // none here. A reader that did so would hang this test instead of failing it.
        ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
        break;
    }
    StdoutCapture failing;
    // Three polls of seven parts make 21 failed reads, and the full read after the loop is one
    // more. All 22 share a single report, while the mirror keeps 1 and 2 throughout.
    for (int second = 0; second < 3; ++second) {
        EXPECT_EQ(poll(), 7) << "every read fails, second " << second;
        EXPECT_EQ(tav_shareinfo_i32(TAV_OFF_WIFI_ON), 1);
        EXPECT_EQ(tav_shareinfo_i32(TAV_OFF_GPS_STATE), 2);
    }
    EXPECT_EQ(tav_shareinfo_read_all(), -1);
    EXPECT_EQ(failing.take(),
              "status record " + path_ + " unreadable: " + c.reason + "; the last values stay\n");

    // The recorder writes a whole record again: read at the next poll, reported once.
    publish(0, 3);
    StdoutCapture back;
    // The record isn't opened again by the test, so the poll itself has to pick up the new file.
    // The second poll shows that the recovery line is not repeated.
    EXPECT_EQ(poll(), 0);
    EXPECT_EQ(poll(), 0);
    EXPECT_EQ(back.take(), "status record " + path_ + " readable again\n");
    // The new values 0 and 3 differ from the earlier 1 and 2, so they prove that the mirror was
    // refreshed and not merely kept.
    EXPECT_EQ(tav_shareinfo_i32(TAV_OFF_WIFI_ON), 0);
    EXPECT_EQ(tav_shareinfo_i32(TAV_OFF_GPS_STATE), 3);
}

// The byte counts in the reasons come from the sizes used in the test's switch, 100, 1000 and 0,
// and must change together with them. The last argument turns each case name into a test name, so
// names are limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, ShareInfoFault,
    ::testing::Values(
        RecordFaultCase{"Truncated", RecordFault::truncated, "shorter than the record (100 bytes)"},
        RecordFaultCase{"Deleted", RecordFault::deleted, "missing"},
        RecordFaultCase{"ReplacedShorter", RecordFault::replaced_shorter,
                        "shorter than the record (1000 bytes)"},
        RecordFaultCase{"ReplacedEmpty", RecordFault::replaced_empty, "shorter than the record (0 bytes)"},
        RecordFaultCase{"ReplacedByLink", RecordFault::replaced_by_link, "a symbolic link, not followed"},
        RecordFaultCase{"ReplacedByFifo", RecordFault::replaced_by_fifo, "not a regular file"}),
    [](const ::testing::TestParamInfo<RecordFaultCase> &p) { return std::string(p.param.name); });

// The record as the recorder's 32-bit board lays it out: 1824 bytes, each field at the
// offset written here as a number (not the program's constant), read into the mirror by
// the part that holds it. A wrong offset, a part that misses its field or a field read with
// a host-sized type shows as a value that does not arrive.
TEST_F(ShareInfoFile, EveryFieldArrivesFromItsBoardOffsetThroughItsPart)
{
    struct Case {
        const char *name;
        std::size_t board_offset;
        std::size_t field;
        ShareInfoPart part;
    };
    const Case cases[] = {
        {"sd_value", 64, TAV_OFF_SD_VALUE, TAV_PART_STORAGE},
        {"eRearCam", 124, TAV_OFF_REAR_CAM, TAV_PART_CAPTURE},
        {"mic_on", 164, TAV_OFF_MIC_ON, TAV_PART_CAPTURE},
        {"rec_kind", 180, TAV_OFF_REC_KIND, TAV_PART_RECORDING},
        {"sd_blocked", 196, TAV_OFF_SD_BLOCKED, TAV_PART_RECORDING},
        {"gps_state", 276, TAV_OFF_GPS_STATE, TAV_PART_GPS},
        {"rec_switch", 736, TAV_OFF_REC_SWITCH, TAV_PART_REC_SWITCH},
        {"wifi_on", 932, TAV_OFF_WIFI_ON, TAV_PART_NETWORK},
        {"edog_type", 1772, TAV_OFF_EDOG_TYPE, TAV_PART_EDOG},
        {"edog_value", 1776, TAV_OFF_EDOG_VALUE, TAV_PART_EDOG},
        {"edog_limit", 1780, TAV_OFF_EDOG_LIMIT, TAV_PART_EDOG},
        {"edog_speed", 1784, TAV_OFF_EDOG_SPEED, TAV_PART_EDOG},
        {"res_4k", 1804, TAV_OFF_RES_4K, TAV_PART_VIDEO},
        {"res_2k", 1808, TAV_OFF_RES_2K, TAV_PART_VIDEO},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // -2 from the top byte down: a reader of the wrong width or byte order sees another value.
        std::vector<std::uint8_t> bytes(1824);
        // Read as little-endian these bytes are 0xFFFFFFFE, which is -2. Read in the opposite
        // order they would give 0xFEFFFFFF, which is -16777217.
        const std::uint8_t value[4] = {0xFE, 0xFF, 0xFF, 0xFF};
        std::copy(std::begin(value), std::end(value), bytes.begin() + static_cast<long>(c.board_offset));
        write_bytes(bytes);
        ASSERT_EQ(Tav_ShareInfo_Open(1), 0);
        {
            std::lock_guard<std::mutex> lock(shareInfoLock);
            // With the mirror zeroed, the -2 expected below can't be left over from an earlier
            // read.
            std::fill(std::begin(shareInfo), std::end(shareInfo), 0);
        }
        EXPECT_EQ(tav_shareinfo_read_part(c.part), 0);
        EXPECT_EQ(tav_shareinfo_i32(c.field), -2);
        Tav_ShareInfo_Close();
    }

    // The one-byte fields of the storage part, at 84 (sd_ready), 86..87 and 88..91 (the
    // fault bytes): a ready card with the last fault byte of either group set is faulty.
    for (const std::size_t fault_byte : {std::size_t{0}, std::size_t{87}, std::size_t{91}}) {
        SCOPED_TRACE(fault_byte);
        std::vector<std::uint8_t> bytes(1824);
        bytes[84] = 1;
        // Zero stands for "no fault byte" here, not for offset 0. That pass leaves a ready card
        // with sd_value 0 and clear fault bytes, which is the one that must give 0.
        if (fault_byte != 0) {
            bytes[fault_byte] = 1;
        }
        write_bytes(bytes);
        ASSERT_EQ(Tav_ShareInfo_Open(1), 0);
        EXPECT_EQ(tav_shareinfo_read_part(TAV_PART_STORAGE), 0);
        EXPECT_EQ(CheckSdCardStatus(), fault_byte != 0 ? 1 : 0);
        Tav_ShareInfo_Close();
    }

    // The whole record is 1824 bytes: one byte less is a short read.
    for (const std::size_t size : {std::size_t{1823}, std::size_t{1824}}) {
        write_bytes(std::vector<std::uint8_t>(size, 0x5A));
        ASSERT_EQ(Tav_ShareInfo_Open(1), 0);
        // The 16 spare zero bytes keep an overrun inside the buffer, where the check on byte 1824
        // can notice it.
        std::vector<std::uint8_t> record(1824 + 16, 0);
        EXPECT_EQ(Tav_ShareInfo_Read(record.data()), size == 1824 ? 0 : -1) << size;
        if (size == 1824) {
            EXPECT_EQ(record[1823], 0x5A);
            EXPECT_EQ(record[1824], 0) << "no byte beyond the record is read";
        }
        Tav_ShareInfo_Close();
    }
}

TEST(ShareInfoFields, ReadsLittleEndianAtFixedOffsets)
{
    // Reading is checked against bytes set by hand, and writing by looking at the raw bytes. A
    // plain write and read back would pass even if both used the same wrong byte order.
    std::array<std::uint8_t, TAV_SHAREINFO_SIZE> rec{};
    rec[1784] = 0x78;
    rec[1785] = 0x56;
    rec[1786] = 0x34;
    rec[1787] = 0x12;
    EXPECT_EQ(tav_rec_i32(rec.data(), TAV_OFF_EDOG_SPEED), 0x12345678);
    tav_rec_put_i32(rec.data(), TAV_OFF_SD_VALUE, -1);
    EXPECT_EQ(rec[64], 0xFF);
    EXPECT_EQ(rec[67], 0xFF);
    EXPECT_EQ(tav_rec_i32(rec.data(), TAV_OFF_SD_VALUE), -1);
}

TEST(ShareInfoFields, SdCardFaultTable)
{
    struct Case {
        const char *what;
        std::int32_t sd_value;
        std::uint8_t sd_ready;
        std::array<std::uint8_t, 2> fault_a;
        std::array<std::uint8_t, 4> fault_b;
        int fault;
    };
    // A card is usable when sd_ready is exactly 1, sd_value is not -1 and all six fault bytes are
    // zero. Other values of sd_value don't matter: -2 with a ready card gives 0, and the row with
    // 5 is faulty because of its fault byte 9.
    const Case cases[] = {
        {"all zero: no card", 0, 0, {}, {}, 1},
        {"usable card", 0, 1, {}, {}, 0},
        {"sd_ready 2", 0, 2, {}, {}, 1},
        {"sd_value -1 with a ready card", -1, 1, {}, {}, 1},
        {"other negative sd_value", -2, 1, {}, {}, 0},
        {"fault_a second byte", 0, 1, {0, 3}, {}, 1},
        {"fault_b last byte", 0, 1, {}, {0, 0, 0, 1}, 1},
        {"fault_b first byte", 5, 1, {}, {9, 0, 0, 0}, 1},
    };
    for (const auto &c : cases) {
        std::array<std::uint8_t, TAV_SHAREINFO_SIZE> rec{};
        tav_rec_put_i32(rec.data(), TAV_OFF_SD_VALUE, c.sd_value);
        rec[TAV_OFF_SD_READY] = c.sd_ready;
        std::copy(c.fault_a.begin(), c.fault_a.end(), rec.begin() + TAV_OFF_SD_FAULT_A);
        std::copy(c.fault_b.begin(), c.fault_b.end(), rec.begin() + TAV_OFF_SD_FAULT_B);
        EXPECT_EQ(tav_rec_sd_fault(rec.data()), c.fault) << c.what;
        {
            // The same record is placed straight into the mirror, so the mirror's check can be
            // compared with the one on a plain buffer without a file being opened. The lock is
            // released before CheckSdCardStatus runs.
            std::lock_guard<std::mutex> lock(shareInfoLock);
            std::copy(rec.begin(), rec.end(), shareInfo);
        }
        EXPECT_EQ(CheckSdCardStatus(), c.fault) << c.what << " (mirror)";
    }
}

TEST(ShareInfoFields, ResolutionCodeTable)
{
    struct Case {
        std::int32_t res_4k;
        std::int32_t res_2k;
        int code;
    };
    // The 4K value is looked at first: 1 gives code 1 whatever the 2K value is. Otherwise a 2K
    // value of 1 gives 2, and anything else gives 3. Just the value 1 counts as on, so 2/1 gives
    // 2, and both 2/2 and -1/0 give 3.
    const Case cases[] = {{1, 0, 1}, {1, 1, 1}, {0, 1, 2}, {0, 0, 3}, {2, 1, 2}, {2, 2, 3}, {-1, 0, 3}};
    for (const auto &c : cases) {
        std::array<std::uint8_t, TAV_SHAREINFO_SIZE> rec{};
        tav_rec_put_i32(rec.data(), TAV_OFF_RES_4K, c.res_4k);
        tav_rec_put_i32(rec.data(), TAV_OFF_RES_2K, c.res_2k);
        EXPECT_EQ(tav_rec_resolution_code(rec.data()), c.code) << c.res_4k << "/" << c.res_2k;
        {
            std::lock_guard<std::mutex> lock(shareInfoLock);
            std::copy(rec.begin(), rec.end(), shareInfo);
        }
        // The mirror's version must give the same code as the one that takes a buffer, so the two
        // can't drift apart unnoticed.
        EXPECT_EQ(tav_shareinfo_resolution_code(), c.code);
    }
}

} // namespace
