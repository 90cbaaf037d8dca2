// The pictures of drives D: and F:: every one is there, decodes through libpng's simplified reader,
// fits its place on the 320 x 172 screen and looks the same with anti-aliasing off.
#include <gtest/gtest.h>

#include <png.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

struct Picture {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
};

// Decodes as the graphics library's PNG decoder does: any colour type, converted to RGBA.
bool decode(const fs::path &path, Picture &out, std::string &error)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    const bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    if (!ok) {
        error = image.message;
    }
    out.w = static_cast<int>(image.width);
    out.h = static_cast<int>(image.height);
    png_image_free(&image);
    return ok;
}

// Drive D: is assets/pic, drive F: is assets/pic_f.
struct Rule {
    std::string name;
    std::string folder;
    int min_w, max_w, min_h, max_h;
};

// Every picture the pages name, with the size its place allows.
std::vector<Rule> rules()
{
    std::vector<Rule> r = {
        // Status icons, about 20 px high, right-aligned in a row from the top-right corner.
        {"icon_sd_in", "pic", 12, 22, 16, 22},
        {"icon_sd_out", "pic", 12, 22, 16, 22},
        {"icon_mic", "pic", 10, 20, 16, 22},
        {"icon_nomic", "pic", 10, 20, 16, 22},
        {"icon_4k", "pic", 16, 36, 12, 16},
        {"icon_2k", "pic", 16, 36, 12, 16},
        {"icon_fhd", "pic", 16, 36, 12, 16},
        {"gps_open", "pic", 12, 24, 16, 22},
        {"gps_off", "pic", 12, 24, 16, 22},
        {"icon_wifi", "pic", 14, 24, 14, 22},
        {"icon_nowifi", "pic", 14, 24, 14, 22},
        // Recording indicator at x 8, left of the recording time at x 30.
        {"icon_recing", "pic", 10, 18, 10, 18},
        {"icon_emerg", "pic", 10, 18, 10, 18},
        // Full-screen pictures.
        {"APP", "pic", 320, 320, 172, 172},
        {"FatigueReminder", "pic", 320, 320, 172, 172},
        {"detect_photo", "pic", 320, 320, 172, 172},
        {"detect_photo2", "pic", 320, 320, 172, 172},
        {"detect_route", "pic", 320, 320, 172, 172},
        {"lawing", "pic", 320, 320, 172, 172},
        {"park_error", "pic", 320, 320, 172, 172},
        // Dialogs: the toast's own size, and the confirmation picture on drive F:.
        {"icon_toast_video_500x98", "pic", 500, 500, 98, 98},
        {"icon_app_confirm_60x69", "pic_f", 60, 60, 69, 69},
        // HUD colon: narrow, as high as the clock digits at most.
        {"icon_colon", "pic", 4, 30, 20, 120},
    };
    for (const char *notice :
         {"nosd", "sderror", "formatsd", "LowStorageSd", "rear_conn", "rear_disconn", "enter_parkmode"}) {
        for (const char *lang : {"_ch", "_en"}) {
            r.push_back({std::string(notice) + lang, "pic", 186, 186, 100, 100});
        }
    }
    for (int d = 0; d < 10; ++d) {
        // Speed row: three big digits fill a 138 x 37 row; small digits no larger.
        r.push_back({"b_" + std::to_string(d), "pic", 46, 46, 37, 37});
        r.push_back({"w_" + std::to_string(d), "pic", 8, 46, 37, 37});
        // HUD clock digits, about 48 wide.
        r.push_back({"icon_b" + std::to_string(d), "pic", 40, 56, 40, 120});
    }
    return r;
}

fs::path asset_path(const Rule &rule)
{
    return fs::path(ASSET_SOURCE_DIR) / rule.folder / (rule.name + ".png");
}

// Decoded once for all cases; a picture that fails to decode is left out and reported.
const std::map<std::string, Picture> &pictures()
{
    static const std::map<std::string, Picture> all = [] {
        std::map<std::string, Picture> m;
        for (const Rule &rule : rules()) {
            Picture p;
            std::string error;
            if (decode(asset_path(rule), p, error)) {
                m.emplace(rule.name, std::move(p));
            }
        }
        return m;
    }();
    return all;
}

const Picture &picture(const std::string &name)
{
    static const Picture none;
    auto it = pictures().find(name);
    return it == pictures().end() ? none : it->second;
}

uint16_t rgb565(const uint8_t *px)
{
    return static_cast<uint16_t>(((px[0] >> 3) << 11) | ((px[1] >> 2) << 5) | (px[2] >> 3));
}

// Picture names spelt out in a source text: "D:name.png" or "F:name.png", the name of letters,
// digits and underscores.
std::vector<std::pair<char, std::string>> picture_literals(const std::string &text)
{
    std::vector<std::pair<char, std::string>> found;
    for (size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
        if (at + 3 >= text.size() || (text[at + 1] != 'D' && text[at + 1] != 'F') || text[at + 2] != ':') {
            continue;
        }
        size_t end = at + 3;
        while (end < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
            ++end;
        }
        if (end > at + 3 && text.compare(end, 5, ".png\"") == 0) {
            found.emplace_back(text[at + 1], text.substr(at + 3, end - at - 3) + ".png");
        }
    }
    return found;
}

// Pictures that the C and C++ sources under `sources` name and whose file is not in the drive's
// folder under `assets`.
std::set<std::string> missing_pictures(const fs::path &sources, const fs::path &assets)
{
    std::set<std::string> missing;
    if (!fs::is_directory(sources)) {
        return missing;
    }
    for (const auto &entry : fs::recursive_directory_iterator(sources)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".c" && ext != ".h")) {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const auto &[drive, name] : picture_literals(text.str())) {
            if (!fs::exists(assets / (drive == 'D' ? "pic" : "pic_f") / name)) {
                missing.insert(std::string(1, drive) + ":" + name);
            }
        }
    }
    return missing;
}

TEST(Pictures, EveryPictureDecodesWithTheSizeOfItsPlace)
{
    for (const Rule &rule : rules()) {
        SCOPED_TRACE(rule.folder + "/" + rule.name);
        Picture p;
        std::string error;
        ASSERT_TRUE(decode(asset_path(rule), p, error)) << error;
        EXPECT_GE(p.w, rule.min_w);
        EXPECT_LE(p.w, rule.max_w);
        EXPECT_GE(p.h, rule.min_h);
        EXPECT_LE(p.h, rule.max_h);
    }
}

TEST(Pictures, TheFoldersHoldNoOtherPicture)
{
    std::set<std::string> named;
    for (const Rule &rule : rules()) {
        named.insert(rule.folder + "/" + rule.name + ".png");
    }
    for (const char *folder : {"pic", "pic_f"}) {
        for (const auto &entry : fs::directory_iterator(fs::path(ASSET_SOURCE_DIR) / folder)) {
            const std::string file = std::string(folder) + "/" + entry.path().filename().string();
            EXPECT_TRUE(named.count(file)) << file << " is installed but no page names it";
        }
    }
}

// The display draws a pixel fully when its alpha is above 128 and not at all otherwise, and the
// recorder shows the camera picture wherever the UI layer holds RGB565 0x8000.
TEST(Pictures, EdgesAreHardAndNoPixelHasTheKeyColour)
{
    for (const Rule &rule : rules()) {
        SCOPED_TRACE(rule.name);
        const Picture &p = picture(rule.name);
        ASSERT_FALSE(p.rgba.empty());
        int soft = 0, keyed = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            const uint8_t a = p.rgba[i + 3];
            soft += (a != 0 && a != 255) ? 1 : 0;
            keyed += (a == 255 && rgb565(&p.rgba[i]) == 0x8000) ? 1 : 0;
        }
        EXPECT_EQ(soft, 0) << "pixels with partial alpha";
        EXPECT_EQ(keyed, 0) << "pixels of the key colour";
    }
}

// Pictures that take turns on one object keep its size, so the page does not shift when the
// state changes; the HUD's digits all match so the clock row stays put from minute to minute.
TEST(Pictures, PicturesSharingAnObjectHaveOneSize)
{
    std::vector<std::vector<std::string>> groups = {
        {"icon_sd_in", "icon_sd_out"},
        {"icon_mic", "icon_nomic"},
        {"gps_open", "gps_off"},
        {"icon_wifi", "icon_nowifi"},
    };
    std::vector<std::string> hud, small;
    for (int d = 0; d < 10; ++d) {
        hud.push_back("icon_b" + std::to_string(d));
        small.push_back("w_" + std::to_string(d));
    }
    groups.push_back(hud);
    groups.push_back(small);
    for (const auto &group : groups) {
        const Picture &first = picture(group.front());
        ASSERT_GT(first.w, 0) << group.front();
        for (const std::string &name : group) {
            EXPECT_EQ(picture(name).w, first.w) << name << " and " << group.front();
            EXPECT_EQ(picture(name).h, first.h) << name << " and " << group.front();
        }
    }
    // The resolution badge is right-aligned and the recording indicator left-aligned beside its
    // label: their widths may change, their heights not.
    EXPECT_EQ(picture("icon_2k").h, picture("icon_4k").h);
    EXPECT_EQ(picture("icon_fhd").h, picture("icon_4k").h);
    EXPECT_EQ(picture("icon_emerg").h, picture("icon_recing").h);
}

TEST(Pictures, HudClockRowFitsItsBox)
{
    // Four digits and the colon in a 300 x 120 row with 15-pixel gaps.
    const Picture &digit = picture("icon_b0");
    const Picture &colon = picture("icon_colon");
    ASSERT_GT(digit.w, 0);
    ASSERT_GT(colon.w, 0);
    EXPECT_LE(4 * digit.w + colon.w + 4 * 15, 300);
    EXPECT_LE(std::max(digit.h, colon.h), 120);
}

TEST(Pictures, MissingPicturesAreFoundInSources)
{
    const fs::path scratch = fs::path(PICTURES_SCRATCH_DIR) / "sources";
    fs::remove_all(scratch);
    fs::create_directories(scratch / "page");
    std::ofstream(scratch / "page" / "icons.cpp")
        << "static const char *pics[] = {\"D:icon_sd_in.png\", \"D:icon_sdin.png\",\n"
           "    \"F:icon_app_confirm_60x69.png\", \"D:icon_app_confirm_60x69.png\"};\n"
           "static const char *dir = \"D:/../../../../mnt/mmc/\";\n"
           "static const char *lang = \"D:../lang/%s.json\", *last = \"D:w_10.png\"";
    std::ofstream(scratch / "notes.txt") << "\"D:not_a_source.png\"\n";
    const std::set<std::string> expected = {"D:icon_sdin.png", "D:icon_app_confirm_60x69.png", "D:w_10.png"};
    EXPECT_EQ(missing_pictures(scratch, ASSET_SOURCE_DIR), expected);
}

TEST(Pictures, TheProgramNamesOnlyPicturesThatExist)
{
    EXPECT_EQ(missing_pictures(PROGRAM_SOURCE_DIR, ASSET_SOURCE_DIR), std::set<std::string>{});
}

} // namespace
