// The substitute recorder's side of the status record: open as owner, set, reset, read.
#include "status_record.h"

#include "sim_paths.h"
#include "tav_shareinfo.h"
#include "velox_config.h"

#include <array>

#include <sys/stat.h>

namespace
{

bool s_open = false;

} // namespace

bool sim_record_open(std::string &error)
{
    if (s_open) {
        return true;
    }
    sim_make_tmp_dir();
    if (Tav_ShareInfo_Open(0) != 0) {
        error = "cannot open the status record " VELOX_PATH(TAV_SHAREINFO_FILE);
        return false;
    }
    std::array<std::uint8_t, TAV_SHAREINFO_SIZE> record{};
    if (Tav_ShareInfo_Read(record.data()) != 0) {
        // Short file: keep the bytes it has, complete the record with zeros.
        Tav_ShareInfo_Read_PartInfo(record.data(), TAV_SHAREINFO_SIZE, 0);
        if (Tav_ShareInfo_Write(record.data()) != 0) {
            error = "cannot write the status record";
            return false;
        }
    }
    s_open = true;
    return true;
}

bool sim_record_set(const FieldInfo &field, const std::uint8_t *bytes, std::string &error)
{
    if (!sim_record_open(error)) {
        return false;
    }
    if (Tav_ShareInfo_Write_PartInfo(bytes, static_cast<int>(field.width), static_cast<int>(field.offset)) !=
        0) {
        error = std::string("cannot write field ") + field.name;
        return false;
    }
    return true;
}

bool sim_record_reset(std::string &error)
{
    if (!sim_record_open(error)) {
        return false;
    }
    const std::array<std::uint8_t, TAV_SHAREINFO_SIZE> zeros{};
    if (Tav_ShareInfo_Write(zeros.data()) != 0) {
        error = "cannot write the status record";
        return false;
    }
    return true;
}

bool sim_record_read(std::uint8_t *record, std::string &error)
{
    if (!sim_record_open(error)) {
        return false;
    }
    if (Tav_ShareInfo_Read(record) != 0) {
        error = "cannot read the status record";
        return false;
    }
    return true;
}
