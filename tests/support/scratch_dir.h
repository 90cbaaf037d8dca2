// A fresh folder under the build tree for one test, removed with everything in it.
#ifndef TESTS_SCRATCH_DIR_H
#define TESTS_SCRATCH_DIR_H

#include <string>

class ScratchDir
{
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    const std::string &path() const
    {
        return path_;
    }
    std::string file(const std::string &name) const
    {
        return path_ + "/" + name;
    }

  private:
    std::string path_;
};

std::string read_whole_file(const std::string &path);
void write_whole_file(const std::string &path, const std::string &text);

// Whole-text match against a shape: '#' stands for one digit, '+' for one or
// more digits, every other character for itself.
bool matches_shape(const std::string &text, const std::string &shape);

#endif
