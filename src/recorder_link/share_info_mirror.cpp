// The mirror of the status record and the values derived from it.
#include "tav_shareinfo.h"

std::uint8_t shareInfo[TAV_SHAREINFO_SIZE] = {};
std::mutex shareInfoLock;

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
    std::lock_guard<std::mutex> lock(shareInfoLock);
    return Tav_ShareInfo_Read_PartInfo(shareInfo + part.offset, part.length, part.offset);
}

int tav_shareinfo_read_all(void)
{
    std::lock_guard<std::mutex> lock(shareInfoLock);
    return Tav_ShareInfo_Read(shareInfo);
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
