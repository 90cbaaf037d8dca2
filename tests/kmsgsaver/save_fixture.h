// A card folder, a kernel log FIFO and a "df" that reports the card while a
// flag file exists, all in a scratch folder; the save pass is pointed at them.
#ifndef KMSG_SAVE_FIXTURE_H
#define KMSG_SAVE_FIXTURE_H

#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <string>

class KmsgSaveFixture : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    void card_in(bool present);
    // Puts text into the kernel log.
    void kernel_says(const std::string &text);
    // Bytes still waiting in the kernel log.
    int kernel_backlog() const;
    std::string log_new() const;
    std::string log_old() const;

    ScratchDir dir_;
    std::string card_, kmsg_, new_, old_, flag_;
    std::string saved_path_;
    int kmsg_rw_ = -1;
};

#endif
