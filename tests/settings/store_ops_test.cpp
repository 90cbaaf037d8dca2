// What callers rely on: values in and out, refusals, comparison, show, reset.
#include "store_fixture.h"
#include "tav_settings.h"
#include "tav_settings_test.h"

#include <cstring>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using Settings = std::map<std::string, std::string>;

// An entry of extra replaces the default of the same name; the other defaults stay.
Settings with_defaults(const Settings &extra)
{
    Settings settings = kTestDefaults;
    for (const auto &[key, value] : extra) {
        settings[key] = value;
    }
    return settings;
}

} // namespace

TEST_F(StoreTest, NewStoreIsCreatedFromTheDefaults)
{
    // SetUp made only the test's folder and the defaults file, so the store file and its folder
    // must come from Start.
    EXPECT_FALSE(fs::exists(db_path()));
    EXPECT_EQ(Tav_Settings_Start(0), 0);
    EXPECT_EQ(all(), kTestDefaults);
    // The mask keeps the nine permission bits, which must be exactly 0700: the owner alone may
    // enter the folder.
    EXPECT_EQ(fs::status(store_dir()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(StoreTest, ShippedDefaultsGiveTheThreeSystemKeys)
{
    // Replaces the defaults SetUp wrote, and has to happen before Start, which fills a new store
    // from them. The expected pairs are spelled out instead of taken from kTestDefaults, so a
    // change to the test map cannot hide a change to the shipped file.
    fs::copy_file(VELOX_TEST_SETTINGS_DEFAULTS, defaults_path(), fs::copy_options::overwrite_existing);
    ASSERT_EQ(Tav_Settings_Start(0), 0);
    EXPECT_EQ(all(), (Settings{{"Camera.Menu.DeviceLog", "OFF"},
                               {"Camera.Menu.ScreenSaver", "OFF"},
                               {"Camera.Menu.VoiceLanguage", "en_US"}}));
}

TEST_F(StoreTest, StoredValuesReadBackExactly)
{
    // With its NUL this fills the 1024-byte buffer of get() exactly; RefusedSet tries one byte
    // more.
    const std::string longest(1023, 'v');
    const Settings cases = {
        {"Camera.Menu.DeviceLog", "ON"},  // replaces a default
        {"empty", ""},                    // an empty value is a value
        {"spaces", "a b  c "},            // blanks inside values are kept
        {"utf8", "caf\xc3\xa9"},          // bytes beyond ASCII in values
        {"eq", "x=y"},                    // '=' inside a value
        {"odd?[*]!~", "pattern chars"},   // characters ShowAll treats literally
        {std::string(255, 'k'), longest}, // the longest key and value
    };
    ASSERT_EQ(Tav_Settings_Start(0), 0);
    for (const auto &[key, value] : cases) {
        EXPECT_EQ(Tav_Settings_Set(key.c_str(), value.c_str()), 0) << key;
    }
    // A second loop, so that each value is read after all the others were stored and a write that
    // disturbed another key shows.
    for (const auto &[key, value] : cases) {
        EXPECT_EQ(get(key), value) << key;
    }
    // Seven cases and three defaults share one key, Camera.Menu.DeviceLog, so nine settings are
    // expected.
    EXPECT_EQ(all(), with_defaults(cases));
}

// A value may hold any bytes, and a Wi-Fi name set through another program
// may hold escape sequences: show escapes them, get gives them back exactly.
TEST_F(StoreTest, ShowEscapesWhatATerminalWouldActOn)
{
    // Mixes bytes that must be escaped with some that must not: the two bytes of the accented
    // letter are valid UTF-8 and stay, the lone 0xFF is not and becomes \xFF. The backslash is
    // doubled, so an escape in the output cannot be mistaken for stored text.
    const std::string value = "\x1b]0;owned\x07\x1b[2Jnet\\1 caf\xc3\xa9\xff\r";
    ASSERT_EQ(Tav_Settings_Set("Wifi.Name", value.c_str()), 0);
    EXPECT_EQ(capture_stdout([] { Tav_Settings_ShowAll("Wifi.*", 0, 0); }),
              "Wifi.Name=\\x1B]0;owned\\x07\\x1B[2Jnet\\\\1 caf\xc3\xa9\\xFF\\x0D\n");
    EXPECT_EQ(get("Wifi.Name"), value);
}

TEST_F(StoreTest, SetOverwritesAndSurvivesReopening)
{
    ASSERT_EQ(Tav_Settings_Set("k", "one"), 0);
    ASSERT_EQ(Tav_Settings_Set("k", "two"), 0);
    // Closes the store, so the reads below cannot be served from a connection that is still open:
    // get() opens it again through the library, raw_all() through SQLite alone.
    Tav_Settings_Stop(0);
    EXPECT_EQ(get("k"), "two");
    EXPECT_EQ(raw_all().at("k"), "two");
}

// Both strings are handed on with c_str(), so a case would end at its first NUL byte.
struct Refusal {
    const char *label;
    std::string key;
    std::string value;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const Refusal &c, std::ostream *os)
{
    *os << c.label;
}

// StoreTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base. Each case gets a store of
// its own.
class RefusedSet : public StoreTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(RefusedSet, StoresNothingAndSaysWhy)
{
    // Opened outside the capture, so err holds only what Set says.
    ASSERT_EQ(Tav_Settings_Start(0), 0);
    int rc = 0;
    const std::string err =
        capture_stderr([&] { rc = Tav_Settings_Set(GetParam().key.c_str(), GetParam().value.c_str()); });
    EXPECT_NE(rc, 0);
    EXPECT_NE(err.find("tav_settings: "), std::string::npos) << err;
    EXPECT_EQ(err.back(), '\n');
    // One line, and nothing of the refused key that a terminal would act on.
    for (std::size_t i = 0; i + 1 < err.size(); ++i) {
        // As a signed char, a byte from 0x80 up would be negative and fail the range check below.
        // The loop stops before the last byte, the newline checked above.
        const auto c = static_cast<unsigned char>(err[i]);
        EXPECT_TRUE(c >= 0x20 && c != 0x7f) << "byte " << static_cast<int>(c) << " at " << i << " of " << err;
    }
    EXPECT_EQ(all(), kTestDefaults);
}

// The two size cases lie one byte past what StoredValuesReadBackExactly stores: a key of 255 bytes
// and a value of 1023.
INSTANTIATE_TEST_SUITE_P(KeysAndValues, RefusedSet,
                         ::testing::Values(Refusal{"EmptyKey", "", "v"}, Refusal{"BlankInKey", "a b", "v"},
                                           Refusal{"TabInKey", "a\tb", "v"},
                                           Refusal{"NewlineInKey", "a\nb", "v"},
                                           Refusal{"EscapeSequenceInKey", "a\x1b]0;x\x07\x1b[2Jb", "v"},
                                           Refusal{"DeleteCharInKey", "a\x7f", "v"},
                                           Refusal{"NonAsciiKey", "caf\xc3\xa9", "v"},
                                           Refusal{"KeyOf256Bytes", std::string(256, 'k'), "v"},
                                           Refusal{"ValueOf1024Bytes", "k", std::string(1024, 'v')}),
                         [](const auto &param_info) { return std::string(param_info.param.label); });

TEST_F(StoreTest, NullArgumentsAreRefused)
{
    char buf[8];
    // The captured text is dropped: this test looks at the return codes and at the unchanged
    // settings, not at the wording.
    capture_stderr([&] {
        EXPECT_NE(Tav_Settings_Set(nullptr, "v"), 0);
        EXPECT_NE(Tav_Settings_Set("k", nullptr), 0);
        EXPECT_NE(Tav_Settings_GetKeys(nullptr, buf, sizeof buf), 0);
        EXPECT_NE(Tav_Settings_GetKeys("k", nullptr, 8), 0);
        EXPECT_NE(Tav_Settings_GetAndCompStr(nullptr, "v"), 0);
        // Uses a key that exists, so the null text and not a missing key is what makes the call
        // fail.
        EXPECT_NE(Tav_Settings_GetAndCompStr("Camera.Menu.DeviceLog", nullptr), 0);
        EXPECT_NE(Tav_Settings_DelKey(nullptr), 0);
        EXPECT_NE(Tav_Settings_ShowAll(nullptr, 0, 0), 0);
    });
    EXPECT_EQ(all(), kTestDefaults);
}

TEST_F(StoreTest, GetKeysNeverTruncatesNorOverruns)
{
    ASSERT_EQ(Tav_Settings_Set("k", "12345"), 0);
    struct Case {
        int size;
        int rc;
        const char *text;
    };
    // "12345" needs six bytes with its NUL. Size 6 just fits, size 5 lacks one byte and must give
    // an empty text, not "1234", and size 1 has room for the NUL alone.
    for (const Case c : {Case{6, 0, "12345"}, Case{5, -1, ""}, Case{1, -1, ""}}) {
        char buf[16];
        // Fills the buffer with a marker, so the byte just past the stated size shows whether
        // GetKeys wrote there. The buffer is larger than the biggest size tried, which keeps
        // buf[c.size] inside it.
        std::memset(buf, '#', sizeof buf);
        int rc = 0;
        capture_stderr([&] { rc = Tav_Settings_GetKeys("k", buf, c.size); });
        EXPECT_EQ(rc, c.rc) << c.size;
        EXPECT_STREQ(buf, c.text) << c.size;
        EXPECT_EQ(buf[c.size], '#') << "wrote past a buffer of " << c.size;
    }
    // Size 0 leaves no room even for the NUL, so here a failure must not write the empty text.
    char untouched = '#';
    capture_stderr([&] { EXPECT_NE(Tav_Settings_GetKeys("k", &untouched, 0), 0); });
    EXPECT_EQ(untouched, '#');
}

TEST_F(StoreTest, GetKeysOfMissingKeyFailsWithEmptyText)
{
    // Starts with old text, to show that a failed read empties the buffer instead of leaving what
    // was there.
    char buf[8] = "junk";
    EXPECT_NE(Tav_Settings_GetKeys("nope", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
}

// A missing key never equals anything, not even "", while a key stored with an empty value does
// equal "". "HU" and "HUD " would pass if only the shorter length were compared, "hud" if case
// were ignored.
TEST_F(StoreTest, GetAndCompStrIsZeroOnlyForExactMatch)
{
    ASSERT_EQ(Tav_Settings_Set("Camera.Menu.ScreenSaver", "HUD"), 0);
    ASSERT_EQ(Tav_Settings_Set("empty", ""), 0);
    struct Case {
        const char *key;
        const char *text;
        bool equal;
    };
    for (const Case c :
         {Case{"Camera.Menu.ScreenSaver", "HUD", true}, Case{"Camera.Menu.ScreenSaver", "hud", false},
          Case{"Camera.Menu.ScreenSaver", "HU", false}, Case{"Camera.Menu.ScreenSaver", "HUD ", false},
          Case{"Camera.Menu.ScreenSaver", "", false}, Case{"empty", "", true}, Case{"empty", "x", false},
          Case{"missing", "", false}, Case{"missing", "HUD", false}}) {
        const int rc = Tav_Settings_GetAndCompStr(c.key, c.text);
        EXPECT_EQ(rc == 0, c.equal) << c.key << " vs \"" << c.text << "\"";
    }
}

TEST_F(StoreTest, ReaderSeesAnotherWritersCommitAtItsNextCall)
{
    ASSERT_EQ(Tav_Settings_Start(0), 0);
    // Makes the library read the old value first, so a value or snapshot it kept from this call
    // would show as a wrong answer after the other connection's commit.
    ASSERT_NE(Tav_Settings_GetAndCompStr("Camera.Menu.DeviceLog", "ON"), 0);
    // A second connection stands for tavset in another process.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(db_path().c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    // Runs outside a transaction, so SQLite commits the statement before sqlite3_exec returns.
    EXPECT_EQ(sqlite3_exec(other, "UPDATE settings SET value = 'ON' WHERE name = 'Camera.Menu.DeviceLog'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(Tav_Settings_GetAndCompStr("Camera.Menu.DeviceLog", "ON"), 0);
    EXPECT_EQ(sqlite3_exec(other, "DELETE FROM settings WHERE name = 'Camera.Menu.DeviceLog'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(get("Camera.Menu.DeviceLog"), "<missing>");
    sqlite3_close(other);
}

TEST_F(StoreTest, DelKeyRemovesOnlyThatKey)
{
    ASSERT_EQ(Tav_Settings_Set("a", "1"), 0);
    ASSERT_EQ(Tav_Settings_Set("b", "2"), 0);
    EXPECT_EQ(Tav_Settings_DelKey("a"), 0);
    // Deleting an absent key returns an error but prints nothing, unlike a refused Set.
    std::string err = capture_stderr([] { EXPECT_NE(Tav_Settings_DelKey("never-there"), 0); });
    EXPECT_EQ(err, "");
    EXPECT_EQ(all(), with_defaults({{"b", "2"}}));
}

// Makes the three kinds of change a reset must undo: a default with a new value, an added key and
// a deleted default.
TEST_F(StoreTest, ResetPutsBackExactlyTheDefaults)
{
    ASSERT_EQ(Tav_Settings_Set("Camera.Menu.DeviceLog", "ON"), 0);
    ASSERT_EQ(Tav_Settings_Set("extra", "1"), 0);
    Tav_Settings_DelKey("Camera.Menu.ScreenSaver");
    EXPECT_EQ(Tav_Settings_ResetToDefault(), 0);
    EXPECT_EQ(all(), kTestDefaults);
}

TEST_F(StoreTest, ResetWithUnusableDefaultsKeepsTheSettings)
{
    ASSERT_EQ(Tav_Settings_Set("extra", "1"), 0);
    const Settings before = all();
    // Each text fails for its own reason: empty, not JSON, an array instead of an object, a value
    // that is no string, a blank in a key, and the same key twice.
    for (const char *bad :
         {"", "not json", "[\"a\"]", "{\"k\": 1}", "{\"bad key\": \"v\"}", "{\"k\": \"v\", \"k\": \"w\"}"}) {
        write_defaults(bad);
        int rc = 0;
        const std::string err = capture_stderr([&] { rc = Tav_Settings_ResetToDefault(); });
        EXPECT_NE(rc, 0) << bad;
        EXPECT_NE(err.find("reset refused"), std::string::npos) << bad;
        // Checked after each bad file: a reset that deleted first and read the defaults later
        // would already have lost "extra".
        EXPECT_EQ(all(), before) << bad;
    }
    // A missing file is refused as well. Only a new store goes on without defaults, as
    // MissingDefaultsGiveAnEmptyStoreAndOneLine shows.
    fs::remove(defaults_path());
    capture_stderr([] { EXPECT_NE(Tav_Settings_ResetToDefault(), 0); });
    EXPECT_EQ(all(), before);
}

TEST_F(StoreTest, MissingDefaultsGiveAnEmptyStoreAndOneLine)
{
    fs::remove(defaults_path());
    int rc = -1;
    const std::string err = capture_stderr([&] { rc = Tav_Settings_Start(0); });
    // Unusable defaults are reported but do not fail Start, and the empty store takes new
    // settings.
    EXPECT_EQ(rc, 0);
    EXPECT_NE(err.find("defaults unusable"), std::string::npos) << err;
    EXPECT_TRUE(all().empty());
    EXPECT_EQ(Tav_Settings_Set("k", "v"), 0);
}

// names lists the expected matches in the order ShowAll prints them, which is compared too.
struct ShowCase {
    const char *label;
    const char *pattern;
    std::vector<const char *> names;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const ShowCase &c, std::ostream *os)
{
    *os << c.label;
}

class ShowAll : public StoreTest, public ::testing::WithParamInterface<ShowCase>
{
};

TEST_P(ShowAll, PrintsMatchingSettingsSortedByName)
{
    // Tests start from empty settings so each case lists its matches alone.
    Tav_Settings_DelKey("Camera.Menu.DeviceLog");
    Tav_Settings_DelKey("Camera.Menu.ScreenSaver");
    Tav_Settings_DelKey("Camera.Menu.VoiceLanguage");
    // The names are set out of order, so sorted output cannot come from the order of insertion.
    // "abc" and "a" are there because "a?c" and "[ab]" would match them if '?' and brackets were
    // wildcards.
    for (const char *key : {"Camera.b", "Camera.a", "Cameraxa", "box", "a?c", "abc", "[ab]", "a", "x*y"}) {
        ASSERT_EQ(Tav_Settings_Set(key, (std::string("v-") + key).c_str()), 0);
    }
    std::string expected;
    for (const char *name : GetParam().names) {
        // Each value carries its own name, as in "box=v-box", so a value printed beside the wrong
        // key shows.
        expected += std::string(name) + "=v-" + name + "\n";
    }
    EXPECT_EQ(capture_stdout([] { Tav_Settings_ShowAll(GetParam().pattern, 0, 0); }), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ShowAll,
    ::testing::Values(
        ShowCase{"Star", "*", {"Camera.a", "Camera.b", "Cameraxa", "[ab]", "a", "a?c", "abc", "box", "x*y"}},
        ShowCase{"Prefix", "Camera.*", {"Camera.a", "Camera.b"}}, // '.' is literal
        ShowCase{"Suffix", "*x", {"box"}},
        ShowCase{"Inner", "*a*", {"Camera.a", "Camera.b", "Cameraxa", "[ab]", "a", "a?c", "abc"}},
        ShowCase{"Exact", "abc", {"abc"}}, ShowCase{"QuestionIsLiteral", "a?c", {"a?c"}},
        ShowCase{"BracketIsLiteral", "[ab]", {"[ab]"}}, ShowCase{"StarInName", "x*y", {"x*y"}},
        ShowCase{"StarsRun", "**a**", {"Camera.a", "Camera.b", "Cameraxa", "[ab]", "a", "a?c", "abc"}},
        ShowCase{"StarBetween", "Camera*a", {"Camera.a", "Cameraxa"}}, ShowCase{"Empty", "", {}},
        ShowCase{"NoMatch", "zzz*", {}}),
    [](const auto &param_info) { return std::string(param_info.param.label); });

TEST_F(StoreTest, CallsWithoutStartOpenTheStore)
{
    EXPECT_EQ(Tav_Settings_Set("k", "v"), 0);
    EXPECT_EQ(Tav_Settings_GetAndCompStr("k", "v"), 0);
    // After the close, get() has to open the store by itself too, this time an existing one.
    Tav_Settings_Stop(0);
    EXPECT_EQ(get("k"), "v");
}

TEST_F(StoreTest, FolderErrorIsSaidOnceUntilTheFolderIsThere)
{
    // The store folder would lie under a regular file: it cannot be created.
    const std::string blocker = base() + "/blocker";
    write_file(blocker, "");
    const std::string dir = blocker + "/store";
    ASSERT_EQ(Tav_Settings_SetPathsForTest(dir.c_str(), defaults_path().c_str()), 0);
    const std::string line = "cannot create folder " + dir + ": Not a directory";
    char value[64];
    // As "tavset get": Start, then the operation, which opens the store again.
    std::string err = capture_stderr([&] {
        Tav_Settings_Start(0);
        EXPECT_NE(Tav_Settings_GetKeys("k", value, sizeof value), 0);
        Tav_Settings_Stop(0);
    });
    // The first and the last place of the line are the same when it occurs once or not at all; the
    // next check rules out the second.
    EXPECT_EQ(err.find(line), err.rfind(line)) << err;
    EXPECT_NE(err.find(line), std::string::npos) << err;
    // Once the folder could be made, a later failure is said again.
    fs::remove(blocker);
    // With the file gone, Start can create the folder "blocker" and the store folder inside it.
    // That success is what allows the message to be printed again.
    EXPECT_EQ(Tav_Settings_Start(0), 0);
    Tav_Settings_Stop(0);
    // The blocker is a folder with a store in it by now, so it takes remove_all to make way for
    // the file.
    fs::remove_all(blocker);
    write_file(blocker, "");
    err = capture_stderr([&] { EXPECT_NE(Tav_Settings_Start(0), 0); });
    EXPECT_NE(err.find(line), std::string::npos) << err;
}

TEST_F(StoreTest, WriterHeldUpByAnotherFailsAfterABoundedWait)
{
    ASSERT_EQ(Tav_Settings_Start(0), 0);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(db_path().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock at once, without any change being written, and holds it
    // until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int rc = 0;
    // The lock is not released during this call, so its return alone shows that the wait ends.
    const std::string err = capture_stderr([&] { rc = Tav_Settings_Set("k", "v"); });
    EXPECT_NE(rc, 0);
    EXPECT_NE(err.find("busy"), std::string::npos) << err;
    // Readers are not held up by a writer.
    EXPECT_EQ(Tav_Settings_GetAndCompStr("Camera.Menu.DeviceLog", "OFF"), 0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The same call now succeeds, so the failed one left the library's connection usable.
    EXPECT_EQ(Tav_Settings_Set("k", "v"), 0);
}

TEST_F(StoreTest, SaveWritesASoundBackup)
{
    ASSERT_EQ(Tav_Settings_Set("k", "v"), 0);
    // The argument 1 asks for the save that writes the backup; with 0, as in TearDown, the store
    // is just closed.
    EXPECT_EQ(Tav_Settings_Stop(1), 0);
    ASSERT_TRUE(fs::exists(backup_path()));
    sqlite3 *bak = nullptr;
    // Opened read-only, so SQLite cannot create the file or change the backup while it is
    // examined.
    ASSERT_EQ(sqlite3_open_v2(backup_path().c_str(), &bak, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(bak, "SELECT value FROM settings WHERE name = 'k'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), "v");
    sqlite3_finalize(stmt);
    sqlite3_close(bak);
    // No temporary copy is left behind.
    for (const auto &entry : fs::directory_iterator(store_dir())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(StoreTest, SaveSucceedsWhileAnotherProcessIsReading)
{
    ASSERT_EQ(Tav_Settings_Set("k", "v"), 0);
    sqlite3 *reader = nullptr;
    ASSERT_EQ(sqlite3_open(db_path().c_str(), &reader), SQLITE_OK);
    // In SQLite a plain BEGIN takes no snapshot yet; the SELECT after it does. The transaction
    // stays open, so this reader goes on seeing "v" while "newer" is committed.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM settings", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(Tav_Settings_Set("k", "newer"), 0);
    // The reader holds an older snapshot, so the log cannot be emptied yet;
    // the save still verifies, syncs and backs up what is committed.
    EXPECT_EQ(Tav_Settings_Stop(1), 0);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    // Removes the store with its log and shared-memory files, so that the value read at the end
    // can come only from the backup. A log left behind would not belong to the copied file.
    fs::remove(db_path());
    fs::remove(db_path() + "-wal");
    fs::remove(db_path() + "-shm");
    fs::copy_file(backup_path(), db_path());
    // "v" here would mean that the backup missed the commit still held in the log.
    EXPECT_EQ(get("k"), "newer");
}

TEST_F(StoreTest, LoadVerifiesAndKeepsTheSettings)
{
    ASSERT_EQ(Tav_Settings_Set("k", "v"), 0);
    // Both calls pass 1, so the store is checked on opening and saved on closing; neither may
    // print anything when the store is sound.
    std::string err = capture_stderr([] {
        EXPECT_EQ(Tav_Settings_Start(1), 0);
        EXPECT_EQ(Tav_Settings_Stop(1), 0);
    });
    EXPECT_EQ(err, "");
    EXPECT_EQ(all(), with_defaults({{"k", "v"}}));
}

// The store may hold a Wi-Fi key: every file it creates is the owner's alone,
// whatever the umask of the program that happens to create it.
TEST_F(StoreTest, FilesAreCreatedOwnerOnlyWhateverTheUmask)
{
    // With an umask of 0 the system takes no permission bits away, so the modes seen below are the
    // ones the store asked for. The umask belongs to the whole process; the checks up to its
    // restore are EXPECTs, which do not leave the test early.
    const mode_t saved = umask(0);
    EXPECT_EQ(Tav_Settings_Set("Wifi.Key", "secret"), 0);
    EXPECT_EQ(Tav_Settings_Stop(1), 0); // also writes the backup
    // A second process reading keeps -shm there while it is looked at.
    sqlite3 *reader = nullptr;
    EXPECT_EQ(sqlite3_open_v2(db_path().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // The query makes SQLite really open the file and its log; sqlite3_open_v2 alone may put that
    // off.
    EXPECT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM settings", nullptr, nullptr, nullptr), SQLITE_OK);
    umask(saved);
    // The reader has to stay open through these checks, as SQLite normally deletes -wal and -shm
    // when the last connection closes.
    for (const std::string &path : {db_path(), db_path() + "-wal", db_path() + "-shm", backup_path()}) {
        struct stat st {
        };
        ASSERT_EQ(lstat(path.c_str(), &st), 0) << path;
        // The mask 07777 takes in the set-id and sticky bits too, so the mode must be exactly read
        // and write for the owner.
        EXPECT_EQ(st.st_mode & 07777, 0600u) << path;
    }
    // Goes over whatever else lies in the folder, so a file not named above is also checked for
    // group and other access.
    for (const auto &entry : fs::directory_iterator(store_dir())) {
        EXPECT_EQ(entry.status().permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none)
            << entry.path();
    }
    sqlite3_close(reader);
}
