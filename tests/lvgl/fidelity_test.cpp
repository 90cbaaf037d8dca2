// Fidelity to LVGL 8.3: the reference scenes built against this library, each frame compared pixel for
// pixel with the frame LVGL 8.3.11 drew; every pixel must match.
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

/* A scene of refscenes.c. */
struct Scene {
    const char *name;
};

void PrintTo(const Scene &scene, std::ostream *os)
{
    *os << scene.name;
}

const std::vector<Scene> &scenes()
{
    static const std::vector<Scene> all = {{"text"}, {"fills"}, {"pictures"}, {"theme"}, {"layout"}};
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

TEST_P(Fidelity, EveryPixelMatchesLvgl)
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
    for (int y = 0; y < ver; y++) {
        for (int x = 0; x < hor; x++) {
            const size_t i = static_cast<size_t>(y * hor + x);
            if (lvgl.px[i] == ours.px[i]) {
                continue;
            }
            if (differing++ < 10) {
                ADD_FAILURE() << scene.name << ": pixel (" << x << ", " << y << ") is " << std::hex
                              << ours.px[i] << ", LVGL 8.3 drew " << lvgl.px[i] << std::dec;
            }
        }
    }
    printf("%-8s %5ld pixels differ from LVGL 8.3.11's frame\n", scene.name, differing);
    EXPECT_EQ(differing, 0) << scene.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, Fidelity, ::testing::ValuesIn(scenes()),
                         [](const ::testing::TestParamInfo<Scene> &p) { return std::string(p.param.name); });

} // namespace
