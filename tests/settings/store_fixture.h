// A settings store of its own for each test, in a scratch folder of the build tree.
#ifndef STORE_FIXTURE_H
#define STORE_FIXTURE_H

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

class StoreTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // This test's folder, the store folder inside it, and the store's files.
    std::string base() const
    {
        return base_;
    }
    std::string store_dir() const
    {
        return base_ + "/store";
    }
    std::string db_path() const
    {
        return store_dir() + "/settings.db";
    }
    std::string backup_path() const
    {
        return db_path() + ".bak";
    }
    std::string defaults_path() const
    {
        return base_ + "/defaults.json";
    }

    void write_defaults(const std::string &json) const;

    // The value of key through the store, or "<missing>".
    static std::string get(const std::string &key);

    // Every setting, read through the store's ShowAll("*").
    static std::map<std::string, std::string> all();

    // Read the store file directly with SQLite, bypassing the library. The
    // connection is read-only, so closing it changes nothing on disk.
    std::map<std::string, std::string> raw_all() const;
    std::string raw_integrity() const;

  private:
    std::string base_;
};

// The defaults every StoreTest starts with.
extern const std::map<std::string, std::string> kTestDefaults;

// Runs fn with standard output or standard error sent to a file; returns what it wrote.
std::string capture_stdout(const std::function<void()> &fn);
std::string capture_stderr(const std::function<void()> &fn);

void write_file(const std::string &path, const std::string &text);

#endif
