#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/paths.h"
#include "engine/storage/key_value_store.h"

namespace storage_test {

inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A fresh temporary folder per test; the store is closed and the data
/// directory put back afterwards, so no test sees another's values.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDataDirectory_ = engine::Paths::DataDirectory();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stepdash-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = dir + "/" + engine::KeyValueStore::kFileName;
  }

  void TearDown() override {
    engine::KeyValueStore::Close();
    engine::Paths::SetDataDirectory(savedDataDirectory_);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  /// Files in the folder whose names start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
      if (item.path().filename().string().rfind(prefix, 0) == 0)
        found.push_back(item.path().string());
    }
    return found;
  }

  std::string dir;
  std::string path;

 private:
  std::string savedDataDirectory_;
};

}  // namespace storage_test
