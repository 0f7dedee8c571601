#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/localisation/localisation.h"
#include "engine/platform/paths.h"
#include "support/disk_store_fixture.h"

namespace testing_support {

/// A clean engine over an assets folder of its own, where a test writes the
/// string tables it needs ("strings/<code>/<file>.xml"), and a store of its
/// own (a language chosen by a test never reaches the shared store).
class StringTablesTest : public DiskStoreTest {
 protected:
  void SetUp() override {
    DiskStoreTest::SetUp();
    shippedAssets_ = engine::Paths::AssetsDirectory();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stepdash-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    assets_ = pattern;
    engine::Paths::SetAssetsDirectory(assets_);
    engine::Localisation::Reset();
  }
  void TearDown() override {
    engine::Paths::SetAssetsDirectory(shippedAssets_);
    engine::Localisation::Reset();
    DiskStoreTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(assets_, ec);
  }

  /// Writes one table file of a language.
  void WriteTable(const std::string& code, const std::string& file, const std::string& xml) {
    const std::filesystem::path folder = std::filesystem::path(assets_) / "strings" / code;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / file) << xml;
  }

  std::string assets_;
  std::string shippedAssets_;
};

}  // namespace testing_support
