// The substitute recorder's side of the status record: it owns the file (client_mode 0).
#ifndef VELOX_SIM_STATUS_RECORD_H
#define VELOX_SIM_STATUS_RECORD_H

#include "field_table.h"

#include <string>

// Opens the record as its owner and makes sure the file holds a whole record (a shorter
// file is padded with zeros; what it held is kept). False with a message on failure.
bool sim_record_open(std::string &error);
// Writes one field's bytes at its offset.
bool sim_record_set(const FieldInfo &field, const std::uint8_t *bytes, std::string &error);
// Writes a record of zeros.
bool sim_record_reset(std::string &error);
// Reads the whole record.
bool sim_record_read(std::uint8_t *record, std::string &error);

#endif
