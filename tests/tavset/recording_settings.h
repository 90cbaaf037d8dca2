// A stand-in for the settings store that records each call tavset makes.
#ifndef RECORDING_SETTINGS_H
#define RECORDING_SETTINGS_H

#include <string>
#include <vector>

struct RecordingSettings {
    std::vector<std::string> calls; // e.g. "Start(0)", "Set(k,v)", "GetKeys(k,1024)"
    int result = 0;                 // what Set, GetKeys and the others return
    std::string value = "stored";   // what GetKeys writes on success
};

// The one recorder the stand-in functions write to; reset before each case.
RecordingSettings &recording_settings();

#endif
