// The stand-in settings store that records every call tavset makes.
#include "recording_settings.h"

#include "tav_settings.h"

#include <cstdio>
#include <cstring>

// Defines the Tav_Settings_ functions so that they do no settings work: each writes its name and
// arguments as one text, and record() appends that to the single shared recorder and returns the
// result preset there. A test sets result before the command runs and reads calls afterwards, in
// the order they were made.
RecordingSettings &recording_settings()
{
    static RecordingSettings recorder;
    return recorder;
}

namespace
{

int record(const std::string &call)
{
    recording_settings().calls.push_back(call);
    return recording_settings().result;
}

} // namespace

extern "C" int Tav_Settings_Start(int load)
{
    return record("Start(" + std::to_string(load) + ")");
}

extern "C" int Tav_Settings_Stop(int save)
{
    return record("Stop(" + std::to_string(save) + ")");
}

extern "C" int Tav_Settings_GetAndCompStr(const char *key, const char *text)
{
    return record(std::string("GetAndCompStr(") + key + "," + text + ")");
}

extern "C" int Tav_Settings_Set(const char *key, const char *value)
{
    return record(std::string("Set(") + key + "," + value + ")");
}

extern "C" int Tav_Settings_GetKeys(const char *key, char *buf, int size)
{
    // Recorded first, because the preset result decides what goes into the buffer.
    const int rc = record(std::string("GetKeys(") + key + "," + std::to_string(size) + ")");
    const std::string &value = rc == 0 ? recording_settings().value : std::string();
    // On failure the buffer receives an empty string rather than staying untouched; a value too
    // long for size is cut and still terminated.
    std::snprintf(buf, static_cast<std::size_t>(size), "%s", value.c_str());
    return rc;
}

extern "C" int Tav_Settings_DelKey(const char *key)
{
    return record(std::string("DelKey(") + key + ")");
}

extern "C" int Tav_Settings_ResetToDefault(void)
{
    return record("ResetToDefault()");
}

extern "C" int Tav_Settings_ShowAll(const char *pattern, int reserved1, int reserved2)
{
    return record(std::string("ShowAll(") + pattern + "," + std::to_string(reserved1) + "," +
                  std::to_string(reserved2) + ")");
}
