// The language files the program ships: each loads through the loader, names only keys of
// the string ID pool (spelled exactly), holds only texts, and has every text a dash camera
// shows on its SD-card, recording, Wi-Fi, parking and dialog screens.
#include "tav_lang.h"
#include "tav_string_pool.h"

#include "folder_drive.h"
#include "lang_log.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace
{

// Checks the shipped JSON files in two ways: parsed directly with cJSON to judge their keys and
// types, and loaded through tav_select_language and lang() on a test drive. members() is the
// shared step: it returns one file's good entries as a map and puts the faults it meets into a set
// of strings, which the first test requires to be empty. The second test takes the maps as the
// expected texts, so a difference between the loader and the plain parse shows up under its key.
const char *const kShippedCodes[] = {"en_US", "zh_CN"};

const char *const kRequiredKeys[] = {
    // SD card
    "IDS_DS_SD_NONE", "IDS_DS_NO_INSERTED_SDCARD", "IDS_DS_SD_ERROR", "IDS_DS_SD_CARD_DAMAGE",
    "IDS_DS_SD_NEEDFMT", "IDS_DS_SD_CARD_LOW_CAPACITY", "IDS_DS_FORMAT_SD_CARD", "IDS_DS_IS_FORMAT_SD_CARD",
    "IDS_DS_FORMATING", "IDS_DS_FORMAT_SUCCEED", "IDS_DS_FORMAT_FAIL", "IDS_DS_SDOUT",
    // recording
    "IDS_DS_RECORDING", "IDS_DS_RECORD_TIME", "IDS_DS_EMERGENCY_STR", "IDS_DS_SOUND_RECORDING",
    "IDS_DS_MIC_ON", "IDS_DS_MIC_OFF", "IDS_DS_VIDEO_RESOLUTION",
    // Wi-Fi and the phone app
    "IDS_DS_WIFI_AP", "IDS_DS_WIFI_SSID", "IDS_DS_WIFI_PASSWD", "IDS_DS_OPEN_WIFI_AP_TOAST",
    "IDS_DS_CLOSE_WIFI_AP_TOAST", "IDS_DS_APP_CONNECT",
    // parking
    "IDS_DS_PARKING_MODE", "IDS_DS_PARK_MODE", "IDS_DS_PARKING_RECORDING",
    "IDS_DS_PARK_MODE_ACC_CONNECT_CONTENT",
    // dialogs
    "IDS_DS_OK", "IDS_DS_CANCEL", "IDS_DS_YES", "IDS_DS_NO", "IDS_DS_SURE", "IDS_DS_WAIT", "IDS_DS_RETRY",
    "IDS_DS_DELETE_OK", "IDS_DS_DELETE_FAIL", "IDS_DS_IS_DELETE"};

// Compares case-sensitively, so a key that differs from the pool only in case gives -1 here,
// although lang() also finds members spelled in lower case. The index found is the ID that lang()
// takes.
int string_id(const std::string &key)
{
    for (int id = 0; id < TAV_STRING_ID_COUNT; id++) {
        if (key == osdstringpool[id]) {
            return id;
        }
    }
    return -1;
}

std::string read_file(const std::string &path)
{
    // A file that cannot be opened gives an empty string, which does not parse, so members()
    // reports it as not a JSON object.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The members of a shipped file as parsed by cJSON directly, name to text.
std::map<std::string, std::string> members(const char *code, std::set<std::string> &problems)
{
    std::map<std::string, std::string> out;
    const std::string text = read_file(std::string(LANG_SOURCE_DIR) + "/" + code + ".json");
    cJSON *doc = cJSON_Parse(text.c_str());
    if (!cJSON_IsObject(doc)) {
        problems.insert("not a JSON object");
    }
    // Walking the member list, rather than asking for members by name, lets the loop meet a key
    // that occurs twice.
    for (const cJSON *m = doc != nullptr ? doc->child : nullptr; m != nullptr; m = m->next) {
        if (string_id(m->string) < 0) {
            problems.insert(std::string("not a pool key: ") + m->string);
        }
        if (!cJSON_IsString(m) || m->valuestring[0] == '\0') {
            problems.insert(std::string("not a text: ") + m->string);
        } else if (!out.emplace(m->string, m->valuestring).second) {
            // emplace leaves an existing entry alone, so the map keeps the first of two equal
            // keys.
            problems.insert(std::string("twice: ") + m->string);
        }
    }
    cJSON_Delete(doc);
    return out;
}

class LangFiles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // "D:../lang/x.json" resolves to <lang folder>/../lang/x.json.
        test_drive::install('D', LANG_SOURCE_DIR);
    }
    void TearDown() override
    {
        tav_clean_language();
        test_drive::uninstall();
    }
};

TEST_F(LangFiles, HoldOnlyTextsUnderPoolKeys)
{
    for (const char *code : kShippedCodes) {
        SCOPED_TRACE(code);
        std::set<std::string> problems;
        members(code, problems);
        // The message lists all the problems of a file at once, so one run is enough to correct
        // them.
        EXPECT_TRUE(problems.empty()) << [&] {
            std::ostringstream s;
            for (const std::string &p : problems) {
                s << p << "\n";
            }
            return s.str();
        }();
    }
}

TEST_F(LangFiles, LoadAndGiveEveryDashCameraText)
{
    std::set<std::string> problems;
    const auto english = members("en_US", problems);
    for (const char *code : kShippedCodes) {
        SCOPED_TRACE(code);
        // Every language translates the same texts.
        const auto texts = members(code, problems);
        // Equal sizes together with every English key being present mean that the two key sets are
        // the same; the size alone would miss a renamed key.
        EXPECT_EQ(texts.size(), english.size());
        for (const auto &[key, text] : english) {
            EXPECT_EQ(texts.count(key), 1u) << key;
        }

        tav_select_language(code);
        for (const char *key : kRequiredKeys) {
            const int id = string_id(key);
            // A key outside the pool ends the test here, before -1 is used as an ID.
            ASSERT_GE(id, 0) << key;
            const char *got = lang(id);
            ASSERT_NE(got, nullptr) << key;
            // Compares contents, since one side is a std::string; that is why a null result has to
            // be ruled out first.
            EXPECT_EQ(got, texts.at(key)) << key;
        }
        // Taking the log inside the loop ties a line to the language just loaded. rfind from
        // position 0 matches only at the start of the line.
        for (const std::string &line : lang_log::take()) {
            EXPECT_EQ(line.rfind("Error", 0), std::string::npos) << line;
        }
    }
}

} // namespace
