// Fidelity to LVGL 8.3: the reference scenes built against this library, each frame compared pixel for
// pixel with the frame LVGL 8.3.11 drew; only a known difference (README.md) may explain a pixel.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "golden_png.h"
#include "test_spawn.h"

extern char **environ;

namespace
{

namespace fs = std::filesystem;

constexpr int hor = 320;
constexpr int ver = 172;

/* A label's text colour and the colour under it, as refscenes.c sets them. */
struct TextOn {
    uint16_t text;
    uint16_t under;
};

/* A scene and the texts it draws. */
struct Scene {
    const char *name;
    std::vector<TextOn> texts;
};

void PrintTo(const Scene &scene, std::ostream *os)
{
    *os << scene.name;
}

const std::vector<Scene> &scenes()
{
    static const std::vector<Scene> all = {
        {"text",
         {{0xFFFF, 0x0861},
          {0xFFE0, 0x0861},
          {0x07FF, 0x0861},
          {0xF81F, 0x0861},
          {0xFFFF, 0x8000},
          {0x0000, 0x8000}}},
        {"fills", {}},
        {"pictures", {}},
        /* The default theme's text colour on the screen and on a card; white text on the dark bar. */
        {"theme", {{0x2104, 0xF7BE}, {0x2104, 0xFFFF}, {0xFFFF, 0x0861}}},
        /* White labels on the background and on the translucent red bar of the top layer. */
        {"layout", {{0xFFFF, 0x2104}, {0xFFFF, 0xC841}}},
    };
    return all;
}

/* The environment for refscenes. Like any LVGL program it ends with its last scene still alive; in
 * sanitizer builds that is no leak to report (memory errors still are). */
std::vector<std::string> child_environment()
{
    std::vector<std::string> env;
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    for (char **e = environ; *e != nullptr; e++) {
        if (strncmp(*e, "ASAN_OPTIONS=", 13) == 0) {
            asan = std::string(*e) + ":detect_leaks=0";
        } else {
            env.emplace_back(*e);
        }
    }
    env.push_back(asan);
    return env;
}

/* Runs `prog dir` and returns its exit status (-1 when it could not run or ended by a signal). */
int run_program(const fs::path &prog, const fs::path &dir)
{
    std::vector<std::string> env = child_environment();
    std::vector<char *> envp;
    for (std::string &e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string prog_s = prog.string();
    std::string dir_s = dir.string();
    char *argv[] = {prog_s.data(), dir_s.data(), nullptr};
    pid_t pid = -1;
    if (velox_test_spawn(&pid, prog_s.c_str(), nullptr, argv, envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

/* Reads OUTDIR/<scene>.rgb565: hor x ver little-endian RGB565 pixels. */
bool read_rgb565(const fs::path &path, golden::Frame &f)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(hor * ver * 2));
    if (!in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return false;
    }
    f.w = hor;
    f.h = ver;
    f.px.resize(static_cast<size_t>(hor * ver));
    for (size_t i = 0; i < f.px.size(); i++) {
        f.px[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return true;
}

/* Whether colour c lies within `reach` pixels of (x, y) (a square around it). */
bool near(const golden::Frame &f, int x, int y, uint16_t c, int reach)
{
    for (int yy = std::max(0, y - reach); yy <= std::min(f.h - 1, y + reach); yy++) {
        for (int xx = std::max(0, x - reach); xx <= std::min(f.w - 1, x + reach); xx++) {
            if (f.px[static_cast<size_t>(yy * f.w + xx)] == c) {
                return true;
            }
        }
    }
    return false;
}

/* The known difference "font glyphs": our built-in Montserrat tables come from a later release of the
 * typeface than LVGL 8.3's, so glyph edges near half coverage, a few advances and Montserrat 16's line
 * height differ. Such a pixel is a label's text colour in one frame and the colour under that label in
 * the other, with text of that colour within three pixels in both frames. Smooth edges, missing or
 * misplaced text and wrong colours stay unexplained. */
bool explained_by_font_glyphs(const Scene &scene, const golden::Frame &lvgl, const golden::Frame &ours, int x,
                              int y)
{
    const size_t i = static_cast<size_t>(y * hor + x);
    const uint16_t a = lvgl.px[i];
    const uint16_t b = ours.px[i];
    for (const TextOn &t : scene.texts) {
        const bool swapped = (a == t.text && b == t.under) || (a == t.under && b == t.text);
        if (swapped && near(lvgl, x, y, t.text, 3) && near(ours, x, y, t.text, 3)) {
            return true;
        }
    }
    return false;
}

class Fidelity : public ::testing::TestWithParam<Scene>
{
  protected:
    /* The scenes are drawn once, by one run of the program, into a fresh folder of the build tree. */
    static void SetUpTestSuite()
    {
        std::string tmpl = (fs::current_path() / "refscenes.XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) {
            return;
        }
        out_dir() = tmpl;
        status() = run_program(VELOX_REFSCENES_PROGRAM, out_dir());
    }

    static void TearDownTestSuite()
    {
        std::error_code ec;
        fs::remove_all(out_dir(), ec);
    }

    static fs::path &out_dir()
    {
        static fs::path dir;
        return dir;
    }

    static int &status()
    {
        static int s = -1;
        return s;
    }
};

TEST_P(Fidelity, EveryPixelMatchesLvglOrAKnownDifferenceExplainsIt)
{
    const Scene &scene = GetParam();
    ASSERT_EQ(status(), 0) << "refscenes did not run in " << out_dir();
    golden::Frame lvgl;
    ASSERT_TRUE(golden::read_png(
        fs::path(VELOX_REFERENCE_DIR) / "frames" / (std::string(scene.name) + ".png"), lvgl));
    ASSERT_EQ(lvgl.w, hor);
    ASSERT_EQ(lvgl.h, ver);
    golden::Frame ours;
    ASSERT_TRUE(read_rgb565(out_dir() / (std::string(scene.name) + ".rgb565"), ours));

    long differing = 0;
    long font_glyphs = 0;
    long unexplained = 0;
    for (int y = 0; y < ver; y++) {
        for (int x = 0; x < hor; x++) {
            const size_t i = static_cast<size_t>(y * hor + x);
            if (lvgl.px[i] == ours.px[i]) {
                continue;
            }
            differing++;
            if (explained_by_font_glyphs(scene, lvgl, ours, x, y)) {
                font_glyphs++;
                continue;
            }
            if (unexplained++ < 10) {
                ADD_FAILURE() << scene.name << ": pixel (" << x << ", " << y << ") is " << std::hex
                              << ours.px[i] << ", LVGL 8.3 drew " << lvgl.px[i] << std::dec;
            }
        }
    }
    printf("%-8s %5ld pixels differ from LVGL 8.3.11's frame: %ld font glyphs, %ld unexplained\n", scene.name,
           differing, font_glyphs, unexplained);
    EXPECT_EQ(unexplained, 0) << scene.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, Fidelity, ::testing::ValuesIn(scenes()),
                         [](const ::testing::TestParamInfo<Scene> &p) { return std::string(p.param.name); });

} // namespace
