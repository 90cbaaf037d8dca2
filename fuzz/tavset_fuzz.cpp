// Fuzz target of tavset's command line on the real settings store, relocated to a scratch
// folder. One input is the command line's words, each ended by a zero byte.
#include "tav_settings_test.h"
#include "tavset_cmd.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace
{

constexpr std::size_t kMaxWords = 8;
constexpr int kRunsPerStore = 256;
constexpr std::size_t kMaxKeyBytes = 255;
constexpr std::size_t kMaxValueBytes = 1023;

std::string s_store_dir;
int s_runs = 0;

// What the store takes as a name: 1 to 255 printable ASCII bytes without blanks.
bool key_allowed(const std::string &key)
{
    if (key.empty() || key.size() > kMaxKeyBytes) {
        return false;
    }
    for (const char c : key) {
        if (c < '!' || c > '~') {
            return false;
        }
    }
    return true;
}

// Runs one command line and returns what the tool printed.
std::string run(std::vector<std::string> words)
{
    std::vector<char *> argv;
    for (std::string &w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    char *text = nullptr;
    std::size_t len = 0;
    std::FILE *out = open_memstream(&text, &len);
    if (out == nullptr) {
        std::abort();
    }
    if (tavset_main(static_cast<int>(words.size()), argv.data(), out) != 0) {
        __builtin_trap(); // the exit status is 0 in every case
    }
    std::fclose(out);
    std::string printed(text, len);
    std::free(text);
    return printed;
}

void new_store()
{
    const std::string dir = s_store_dir + "/settings";
    Tav_Settings_SetPathsForTest(nullptr, nullptr); // closes the store
    std::filesystem::remove_all(dir);
    Tav_Settings_SetPathsForTest(dir.c_str(), FUZZ_SETTINGS_DEFAULTS);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    s_store_dir = fuzz_support::scratch_dir("tavset_fuzz");
    new_store();
    return 0;
}

// The words of one input start with the program's name. A setting that "set" reports as
// stored must read back the same with "get", and "set" must store exactly the names and values
// the store allows. The store is made anew every few hundred runs, so that it stays small and
// the run keeps its speed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (++s_runs % kRunsPerStore == 0) {
        new_store();
    }
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < size && words.size() < kMaxWords) {
        const void *zero = std::memchr(data + start, 0, size - start);
        const std::size_t end =
            zero != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t *>(zero) - data) : size;
        words.emplace_back(reinterpret_cast<const char *>(data + start), end - start);
        start = end + 1;
    }
    if (words.empty()) {
        words.emplace_back("tavset");
    }
    const std::string printed = run(words);

    if (words.size() == 4 && words[1] == "set") {
        const bool allowed = key_allowed(words[2]) && words[3].size() <= kMaxValueBytes;
        if ((printed == "set ok\n") != allowed) {
            std::fprintf(stderr, "set of a %zu-byte name, %zu-byte value: printed '%s'\n", words[2].size(),
                         words[3].size(), printed.c_str());
            __builtin_trap();
        }
        if (allowed && run({words[0], "get", words[2]}) != words[3] + "\n") {
            __builtin_trap(); // what was stored reads back unchanged
        }
    }
    return 0;
}
