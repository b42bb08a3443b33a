#pragma once

// For tests that make the program's texts in a language within their own process
// (the worksheet, the workbooks, the window's words): the catalogues of the
// messages as the build compiled them, beside the program.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/common/translation.h"

class BuildCatalogues final : public ::testing::Environment {
public:
    void SetUp() override { bind_catalogues(std::filesystem::path(BALLISTIKA_PROGRAM).parent_path() / "locale"); }
};

inline ::testing::Environment* const build_catalogues = ::testing::AddGlobalTestEnvironment(new BuildCatalogues);
