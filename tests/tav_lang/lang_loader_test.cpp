// The language loader: files read through drive D: (a test drive over a folder of this
// build), what each failure logs and keeps, the refused codes, and lookup by string ID.
#include "tav_lang.h"

#include "folder_drive.h"
#include "lang_log.h"
#include "lvgl_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Drives tav_select_language, lang() and tav_clean_language against small JSON files in a folder
// of each test's own, served as drive D:. Most failure tests follow one path: load the English
// fixture, attempt a load that must be refused, then compare the exact log lines and check that
// the English text is still returned. The checks rely on lang_log::take() handing over only the
// lines since the previous take, so a test that adds a load or a lookup must also account for its
// lines.
constexpr int kIdsOn = 63;
constexpr int kIdsOff = 64;
constexpr int kIdsYes = 206;
constexpr int kIdsNo = 207;
constexpr int kIdsCancel = 220;
constexpr int kIdsOk = 221;

// Holds one member for each kind of lookup: exact name, lower case, number, null, and one key in
// two spellings. The two spellings carry different texts so that a test can tell which one was
// returned, and IDS_DS_NO is left out to serve as the missing member.
const char *const kEnglish = R"({"IDS_DS_OK": "OK", "ids_ds_cancel": "Cancel", "IDS_DS_ON": 7,
    "IDS_DS_OFF": null, "IDS_DS_YES": "Yes", "ids_ds_yes": "second"})";

class LangLoader : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        work_ = fs::path(TEST_WORK_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder is named after the running test, so files left by an earlier run of the same
        // test have to go first.
        fs::remove_all(work_);
        // The drive stands on pic, and the loader's path "../lang/x.json" climbs from there to the
        // sibling folder, so both must exist.
        fs::create_directories(work_ / "pic");
        fs::create_directories(work_ / "lang");
        test_drive::install('D', work_ / "pic", work_);
        // Cleaning comes before the log is drained, because it can log a line that would otherwise
        // turn up in the test's first check.
        tav_clean_language();
        lvgl_test::take_log_lines();
    }
    void TearDown() override
    {
        tav_clean_language();
        test_drive::uninstall();
        // Catches a load that leaves its file open, in whichever test it happens.
        EXPECT_EQ(test_drive::open_files(), 0);
    }

    void write_lang(const std::string &code, const std::string &text)
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the loader opens it. Binary mode and a std::string keep NUL bytes as
        // given.
        std::ofstream(work_ / "lang" / (code + ".json"), std::ios::binary) << text;
    }
    // Loads the English fixture and drops its log lines.
    void load_english()
    {
        write_lang("en_US", kEnglish);
        tav_select_language("en_US");
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_STREQ(lang(kIdsOk), "OK");
        lang_log::take();
    }

    fs::path work_;
};

struct Lookup {
    int id;
    const char *text; // null: no text
};

TEST_F(LangLoader, GoodFileGivesTheTextOfEachStringId)
{
    write_lang("en_US", kEnglish);
    tav_select_language("en_US");

    // A successful load logs the clean line after the file line, even with no earlier language.
    // The refused loads below expect no clean line.
    EXPECT_EQ(lang_log::take(),
              (std::vector<std::string>{"User tav_select_language: lang file:D:../lang/en_US.json \n",
                                        "User tav_clean_language:  clean \n"}));
    EXPECT_EQ(test_drive::opened(), std::vector<std::string>{"../lang/en_US.json"});

    const Lookup cases[] = {
        {kIdsOk, "OK"},         // exact name
        {kIdsCancel, "Cancel"}, // member spelled in lower case
        {kIdsYes, "Yes"},       // two spellings: the first member wins
        {kIdsOn, nullptr},      // a number is not a text
        {kIdsOff, nullptr},     // null is not a text
        {kIdsNo, nullptr},      // missing member
        {-1, nullptr},          // outside the pool
        {471, nullptr},
    };
    for (const Lookup &c : cases) {
        const char *got = lang(c.id);
        if (c.text == nullptr) {
            EXPECT_EQ(got, nullptr) << "id " << c.id;
        } else {
            EXPECT_STREQ(got, c.text) << "id " << c.id;
        }
    }
    // A lookup without a result is silent while a language is loaded; "NO LANG JSON" is for the
    // state with none.
    EXPECT_TRUE(lang_log::take().empty());
}

TEST_F(LangLoader, ADocumentThatIsNotAnObjectHasNoTexts)
{
    // The key and its text are plain array elements here, and neither may be taken for a member.
    // Nothing was loaded before, so no earlier language can answer the lookups.
    write_lang("en_US", R"(["IDS_DS_OK", "OK"])");
    tav_select_language("en_US");
    EXPECT_EQ(lang(kIdsOk), nullptr);
    EXPECT_EQ(lang(0), nullptr);
}

// One way for a read to fail, and the line it must log. The number ending the line is the LVGL
// result code, such as 1 for LV_FS_RES_HW_ERR or 8 for LV_FS_RES_TOUT. A failed open shows 12
// (LV_FS_RES_UNKNOWN) even when the injected fault is LV_FS_RES_DENIED, because an LVGL driver's
// open callback returns only a handle, without a reason.
struct ReadFailure {
    const char *name;
    test_drive::Faults faults;
    bool file_exists;
    const char *logged;
};

TEST_F(LangLoader, AFileThatCannotBeReadKeepsThePreviousLanguage)
{
    const ReadFailure cases[] = {
        {"missing", {}, false, "Error tav_language_read_json: open language file faild:12 \n"},
        {"open",
         {.open = LV_FS_RES_DENIED},
         true,
         "Error tav_language_read_json: open language file faild:12 \n"},
        {"seek to end",
         {.seek_end = LV_FS_RES_HW_ERR},
         true,
         "Error tav_language_read_json: seek language file faild:1 \n"},
        {"tell",
         {.tell = LV_FS_RES_FS_ERR},
         true,
         "Error tav_language_read_json: tell file length faild:2 \n"},
        {"seek back",
         {.seek_set = LV_FS_RES_TOUT},
         true,
         "Error tav_language_read_json: seek language file faild:8 \n"},
        {"read",
         {.read = LV_FS_RES_HW_ERR},
         true,
         "Error tav_language_read_json: read language file faild:1 \n"},
        {"close",
         {.close = LV_FS_RES_DENIED},
         true,
         "Error tav_language_read_json: close language file faild:6 \n"},
    };
    for (const ReadFailure &c : cases) {
        SCOPED_TRACE(c.name);
        load_english();
        // Drops the file written by the previous case, so that a case without a file does not
        // depend on its place in the table.
        fs::remove(work_ / "lang" / "de_DE.json");
        if (c.file_exists) {
            write_lang("de_DE", R"({"IDS_DS_OK": "Gut"})");
        }
        // The faults are set after the English load and cleared right after the German one, so
        // they hit that single load and not the next round's fixture.
        test_drive::faults() = c.faults;
        tav_select_language("de_DE");
        test_drive::faults() = {};

        EXPECT_EQ(lang_log::take(),
                  (std::vector<std::string>{"User tav_select_language: lang file:D:../lang/de_DE.json \n",
                                            c.logged}));
        // "Gut" here would mean the failed load had replaced the language. In the close case this
        // holds even though the read itself succeeded.
        EXPECT_STREQ(lang(kIdsOk), "OK");
        EXPECT_EQ(test_drive::open_files(), 0);
    }
}

TEST_F(LangLoader, AnOversizedFileIsRefusedBeforeItIsRead)
{
    load_english();
    std::string big = "{\"IDS_DS_OK\": \"Big\"}";
    // Spaces after the closing brace keep the text valid JSON, so only its size, 1048576 + 1 =
    // 1048577 bytes, can be the reason for the refusal.
    big.resize(TAV_LANG_FILE_MAX + 1, ' ');
    write_lang("de_DE", big);
    tav_select_language("de_DE");
    EXPECT_EQ(lang_log::take(),
              (std::vector<std::string>{"User tav_select_language: lang file:D:../lang/de_DE.json \n",
                                        "Error tav_language_read_json: language file too large:1048577 \n"}));
    EXPECT_STREQ(lang(kIdsOk), "OK");

    // The largest accepted size loads.
    big.resize(TAV_LANG_FILE_MAX);
    write_lang("de_DE", big);
    tav_select_language("de_DE");
    EXPECT_STREQ(lang(kIdsOk), "Big");
}

TEST_F(LangLoader, AFileReplacedByGarbageIsRefusedAndTheLoadedTextsStay)
{
    // The loaded language's own file overwritten while it is in use, then loaded again.
    const std::string texts[] = {
        "",       "not json", R"({"IDS_DS_OK": "Gut")",       "\xEF\xBB\xBF", "[1, 2]",
        "\"OK\"", "42",       std::string("\x00\x01{\xFF", 4)};
    // The last text begins with a NUL byte, so its length of 4 is passed explicitly; without it
    // the string would be empty and repeat the first case.
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        load_english();
        write_lang("en_US", text);
        // Selecting the code already in use must read the file again, and must judge the new
        // content before giving up the old texts.
        tav_select_language("en_US");
        EXPECT_EQ(lang_log::take(),
                  (std::vector<std::string>{
                      "User tav_select_language: lang file:D:../lang/en_US.json \n",
                      "Error tav_select_language: language file not a JSON object:D:../lang/en_US.json \n"}));
        EXPECT_STREQ(lang(kIdsOk), "OK");
        EXPECT_STREQ(lang(kIdsCancel), "Cancel");
    }
    // With no language loaded, a garbage file leaves none.
    tav_clean_language();
    write_lang("de_DE", "not json");
    tav_select_language("de_DE");
    // Drops the lines of the refused load, so that the next check sees only what lang() logs.
    lang_log::take();
    EXPECT_EQ(lang(kIdsOk), nullptr);
    EXPECT_EQ(lang_log::take(), std::vector<std::string>{"Error lang: NO LANG JSON"});
}

TEST_F(LangLoader, ANullCodeIsLoggedAndChangesNothing)
{
    load_english();
    // The size of the list of opened paths, compared before and after, shows whether the call
    // reached the drive at all.
    const size_t opened_before = test_drive::opened().size();
    tav_select_language(nullptr);
    EXPECT_EQ(lang_log::take(), std::vector<std::string>{"Error tav_select_language: NULL"});
    EXPECT_EQ(test_drive::opened().size(), opened_before);
    EXPECT_STREQ(lang(kIdsOk), "OK");
}

TEST_F(LangLoader, CodesThatAreNotPlainNamesAreRefusedWithoutOpeningAFile)
{
    // A refused code and the form the log shows it in: a newline becomes "?", and a code over
    // TAV_LANG_CODE_MAX characters is cut to that length and followed by "...". "%s%n" must come
    // out unchanged, so the code may not be used as a format.
    struct Refused {
        std::string code;
        std::string shown;
    };
    const Refused cases[] = {
        {"../../../../etc/passwd", "../../../../etc/passwd"},
        {"en_US/../../x", "en_US/../../x"},
        {"/tmp/x", "/tmp/x"},
        {"", ""},
        {"en-US", "en-US"},
        {"en US", "en US"},
        {"en_US.json", "en_US.json"},
        {"%s%n", "%s%n"},
        {"zh_CN\n", "zh_CN?"},
        {std::string(TAV_LANG_CODE_MAX + 1, 'a'), std::string(TAV_LANG_CODE_MAX, 'a') + "..."},
    };
    // Loaded once for the whole table, so the English text has to survive all the refusals in a
    // row.
    load_english();
    const size_t opened_before = test_drive::opened().size();
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.code);
        tav_select_language(c.code.c_str());
        EXPECT_EQ(
            lang_log::take(),
            std::vector<std::string>{"Error tav_select_language: invalid language code:" + c.shown + " \n"});
        EXPECT_STREQ(lang(kIdsOk), "OK");
    }
    EXPECT_EQ(test_drive::opened().size(), opened_before);

    // The longest plain code is accepted and names its file.
    const std::string longest(TAV_LANG_CODE_MAX, 'b');
    write_lang(longest, R"({"IDS_DS_OK": "Long"})");
    tav_select_language(longest.c_str());
    EXPECT_STREQ(lang(kIdsOk), "Long");
    EXPECT_EQ(test_drive::opened().back(), "../lang/" + longest + ".json");
}

TEST_F(LangLoader, CleanReleasesTheLanguage)
{
    load_english();
    tav_clean_language();
    EXPECT_EQ(lang(kIdsOk), nullptr);
    // An ID outside the pool is silent while a language is loaded, but logs here: the missing
    // language is noticed before the ID matters.
    EXPECT_EQ(lang(-1), nullptr);
    EXPECT_EQ(lang_log::take(),
              (std::vector<std::string>{"User tav_clean_language:  clean \n", "Error lang: NO LANG JSON",
                                        "Error lang: NO LANG JSON"}));
}

TEST_F(LangLoader, LinesNameTheLanguageModuleAsTheirSource)
{
    // A null code is the shortest way to one log line: it needs no file and no loaded language.
    tav_select_language(nullptr);
    // Takes the raw lines, because lang_log::take() cuts off the source part and skips lines that
    // lack it.
    const std::vector<std::string> lines = lvgl_test::take_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(in tav_lang line #"), std::string::npos) << lines[0];
}

} // namespace
