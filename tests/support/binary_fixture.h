#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

/// Runs the real `stepdash` binary, each test in a fresh temporary folder of
/// its own (removed afterwards).
class StepdashBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Exit code of `stepdash --data-dir DATA <args>`, where DATA is `dir`, or
  /// `dir/dataDir` when given; stdout lands in `dir/out`, stderr in `dir/err`.
  int RunStepdash(const std::string& args, const std::string& out = "out.txt",
                  const std::string& err = "err.txt", const std::string& dataDir = "") const;
  /// A file of the folder, whole ("" when missing).
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& text) const;
  /// A file of JSON lines (traces), one value per line.
  std::vector<nlohmann::json> JsonLines(const std::string& name) const;

  std::string dir;
};

}  // namespace testing_support
