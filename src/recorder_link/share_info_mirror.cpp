// The mirror of the status record and the values derived from it.
#include "tav_shareinfo.h"

#include <array>
#include <cstdio>
#include <cstring>

std::uint8_t shareInfo[TAV_SHAREINFO_SIZE] = {};
std::mutex shareInfoLock;

namespace
{

// Whether the last read failed (guarded by shareInfoLock): a failing record is reported
// when reading starts to fail and when it works again, not at every one-second poll.
bool s_read_failing = false;

void note_read(bool ok, const std::string &why)
{
    if (!ok && !s_read_failing) {
        std::printf("status record %s unreadable: %s; the last values stay\n", tav_shareinfo_path(),
                    why.c_str());
    } else if (ok && s_read_failing) {
        std::printf("status record %s readable again\n", tav_shareinfo_path());
    }
    s_read_failing = !ok;
}

// Reads a byte range of the record into the mirror at the same offset, all or nothing:
// a record that is missing, cut short or replaced by a shorter file leaves the mirror
// with the last values that were read whole. Called with shareInfoLock held.
int read_into_mirror(int offset, int length)
{
    std::string why;
    if (tav_shareinfo_follow_file(&why) != 0) {
        note_read(false, why);
        return -1;
    }
    std::array<std::uint8_t, TAV_SHAREINFO_SIZE> scratch{};
    const int rc = Tav_ShareInfo_Read_PartInfo(scratch.data(), length, offset);
    if (rc != 0) {
        note_read(false, "short read");
        return -1;
    }
    std::memcpy(shareInfo + offset, scratch.data(), static_cast<std::size_t>(length));
    note_read(true, "");
    return 0;
}

} // namespace

int tav_rec_sd_fault(const std::uint8_t *rec)
{
    if (tav_rec_i32(rec, TAV_OFF_SD_VALUE) == -1) {
        return 1;
    }
    for (std::size_t i = 0; i < TAV_SD_FAULT_A_LEN; ++i) {
        if (tav_rec_u8(rec, TAV_OFF_SD_FAULT_A + i) != 0) {
            return 1;
        }
    }
    for (std::size_t i = 0; i < TAV_SD_FAULT_B_LEN; ++i) {
        if (tav_rec_u8(rec, TAV_OFF_SD_FAULT_B + i) != 0) {
            return 1;
        }
    }
    return tav_rec_u8(rec, TAV_OFF_SD_READY) != 1 ? 1 : 0;
}

int tav_rec_resolution_code(const std::uint8_t *rec)
{
    if (tav_rec_i32(rec, TAV_OFF_RES_4K) == 1) {
        return 1;
    }
    return tav_rec_i32(rec, TAV_OFF_RES_2K) == 1 ? 2 : 3;
}

int tav_shareinfo_read_part(ShareInfoPart part)
{
    if (part.offset < 0 || part.length < 0 || part.offset + part.length > TAV_SHAREINFO_SIZE) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(shareInfoLock);
    return read_into_mirror(part.offset, part.length);
}

int tav_shareinfo_read_all(void)
{
    std::lock_guard<std::mutex> lock(shareInfoLock);
    return read_into_mirror(0, TAV_SHAREINFO_SIZE);
}

std::int32_t tav_shareinfo_i32(std::size_t off)
{
    std::lock_guard<std::mutex> lock(shareInfoLock);
    return tav_rec_i32(shareInfo, off);
}

int CheckSdCardStatus(void)
{
    std::lock_guard<std::mutex> lock(shareInfoLock);
    return tav_rec_sd_fault(shareInfo);
}

int tav_shareinfo_resolution_code(void)
{
    std::lock_guard<std::mutex> lock(shareInfoLock);
    return tav_rec_resolution_code(shareInfo);
}
