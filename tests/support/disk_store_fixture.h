#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/key_value_store.h"
#include "support/engine_fixture.h"

namespace testing_support {

/// A clean engine and a store file of its own in a fresh folder, which a
/// "next launch" reopens (so a setting is seen to survive the game closing).
class DiskStoreTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stepdash-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(engine::KeyValueStore::Open(StorePath()));
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::KeyValueStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string StorePath() const { return dir_ + "/" + engine::KeyValueStore::kFileName; }

  /// The game closes and starts again on the same store.
  void Relaunch() {
    engine::KeyValueStore::Close();
    ResetEngine();
    ASSERT_TRUE(engine::KeyValueStore::Open(StorePath()));
  }

  std::string dir_;
};

}  // namespace testing_support
