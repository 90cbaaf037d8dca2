// Scratch folders and small file helpers of the unit tests.
#include "scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <vector>

// mkdtemp replaces the six X's in place, so it gets a writable copy with its own terminator. If it
// fails the constructor throws, and the destructor does not run.
ScratchDir::ScratchDir()
{
    std::filesystem::create_directories(TEST_SCRATCH_PARENT);
    std::string tmpl = std::string(TEST_SCRATCH_PARENT) + "/t-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + tmpl);
    }
    path_ = name.data();
}

ScratchDir::~ScratchDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened gives "", the same as an empty one.
std::string read_whole_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces earlier content; the folder must already exist.
void write_whole_file(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

namespace
{

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool matches_shape(const std::string &text, const std::string &shape)
{
    size_t t = 0;
    for (const char s : shape) {
        if (s == '#') {
            if (t >= text.size() || !is_digit(text[t])) {
                return false;
            }
            ++t;
        } else if (s == '+') {
            // Takes every digit in reach and never gives one back: "+ms" matches "120ms", but "+#"
            // cannot match "12", as nothing is left for '#'.
            const size_t start = t;
            while (t < text.size() && is_digit(text[t])) {
                ++t;
            }
            if (t == start) {
                return false;
            }
        } else {
            if (t >= text.size() || text[t] != s) {
                return false;
            }
            ++t;
        }
    }
    // Text left over after the shape is used up is a mismatch.
    return t == text.size();
}
