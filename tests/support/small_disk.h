#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

// A disk of its own for each test, 64 KiB of memory mounted on a fresh folder, to
// be filled; needs root, skipped without it.
class SmallDisk : public ::testing::Test {
protected:
    explicit SmallDisk(std::string folder_name)
        : folder_name_(std::move(folder_name))
    {
    }
    void SetUp() override;
    void TearDown() override;

    // Fills the disk until no more than the bytes given are free.
    void fill_leaving(std::size_t bytes);
    // Frees what fill_leaving took.
    void empty_filler();

    std::filesystem::path disk_;

private:
    std::string folder_name_;
    bool mounted_ = false;
};
