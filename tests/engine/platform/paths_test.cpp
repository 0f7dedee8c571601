/*
 * Points the data directory at paths the file system refuses to examine, then at an ordinary one,
 * and checks what EnsureDataDirectory reports for each.
 */
#include "engine/platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::Paths;

// A data directory that cannot even be examined used to throw out of the
// check and abort every command.
TEST(PathsTest, AFolderThatCannotBeExaminedIsReportedNotThrown) {
  const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "paths_test";
  // Links left by an interrupted run would make the symlink calls below throw.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  // The two links point at each other, so resolving anything below loop_a never ends.
  std::filesystem::create_directory_symlink(root / "loop_b", root / "loop_a");
  std::filesystem::create_directory_symlink(root / "loop_a", root / "loop_b");
  // The directory is static state, put back at the end for later tests.
  const std::string previous = Paths::DataDirectory();
  const std::string cases[] = {
      (root / std::string(300, 'a')).string(),
      (root / "loop_a" / "stepdash").string(),
  };
  for (const std::string& dir : cases) {
    SCOPED_TRACE(dir.substr(0, 80));
    Paths::SetDataDirectory(dir);
    std::string error;
    EXPECT_FALSE(Paths::EnsureDataDirectory(&error));
    EXPECT_FALSE(error.empty());
  }
  Paths::SetDataDirectory((root / "fine" / "nested").string());
  EXPECT_TRUE(Paths::EnsureDataDirectory());
  Paths::SetDataDirectory(previous);
  std::filesystem::remove_all(root);
}

}  // namespace
