// Access to the recorder's shared status record (the 1824-byte ShareInfo in
// /tmp/tav_shareinfo) and the user interface's mirror of it. The record's layout (parts,
// field offsets, field readers) is the protocol's: velox_protocol.h.
#ifndef TAV_SHAREINFO_H
#define TAV_SHAREINFO_H

#include "velox_protocol.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

extern "C" {

/* All six return 0 on success, -1 on any failure. Open (read-write, creating the file)
 * never follows a symbolic link at the path and takes only a regular file; a failed open
 * prints one line, once until an open succeeds again. Nothing else prints. */
int Tav_ShareInfo_Open(int client_mode);
int Tav_ShareInfo_Close(void);
int Tav_ShareInfo_Write(const void *record);
int Tav_ShareInfo_Read(void *record);
int Tav_ShareInfo_Write_PartInfo(const void *data, int length, int offset);
int Tav_ShareInfo_Read_PartInfo(void *buffer, int length, int offset);

} // extern "C"

// Derived values over a record buffer (the caller holds whatever lock guards it).
// SD-card fault: sd_value -1, a nonzero byte in sd_fault_a or sd_fault_b, or sd_ready not 1.
int tav_rec_sd_fault(const std::uint8_t *rec);
// Resolution code: 1 (4K) when res_4k is 1, else 2 (2K) when res_2k is 1, else 3 (full HD).
int tav_rec_resolution_code(const std::uint8_t *rec);

// The mirror: the user interface's copy of the record, at the same offsets, zero at start.
extern std::uint8_t shareInfo[TAV_SHAREINFO_SIZE];
// The lock of the mirror: held by every part read into it and by every consumer while it
// reads fields of the mirror.
extern std::mutex shareInfoLock;

// Reads one part into the mirror at its own offset under the mirror's lock.
int tav_shareinfo_read_part(ShareInfoPart part);
// Reads the whole record into the mirror under the mirror's lock.
int tav_shareinfo_read_all(void);
// Reads one int32 field of the mirror under its lock.
std::int32_t tav_shareinfo_i32(std::size_t off);
// Nonzero when the mirror shows an SD-card fault. Takes the mirror's lock: do not hold it.
int CheckSdCardStatus(void);
// Resolution code of the mirror. Takes the mirror's lock: do not hold it.
int tav_shareinfo_resolution_code(void);

// Test seam: the file opened by the next Tav_ShareInfo_Open (nullptr: the default path).
void tav_shareinfo_set_path(const char *path);
// The path of the record's file.
const char *tav_shareinfo_path(void);
// Makes sure the open descriptor is the file now at the record's path, opening that file
// when the recorder has replaced it (or the first open failed). 0 when it holds a whole
// record; -1 with the reason in *why when the file is missing, cannot be opened or is
// shorter than the record. Callers hold the mirror's lock: it replaces the descriptor
// that the part reads use.
int tav_shareinfo_follow_file(std::string *why);

#endif
