/*
 * Launches the built program through the shell with unusable folders, broken scripts, full outputs
 * and a locked store, and checks each exit code together with the message that goes with it.
 * RunStepdash captures a launch's output in files that Read returns; Shell serves the cases that
 * bring their own redirections. Launches within a test share state through the store on disk, so
 * their order matters.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/binary_fixture.h"

namespace app_test {
namespace {

/// Bad paths, hostile files and failing outputs, over the real binary: each
/// gets a clear message and an honest exit code, never an abort.
class HardeningTest : public testing_support::StepdashBinaryTest {
 protected:
  // `stepdash <args>` with its own redirections (for /dev/full); the exit code.
  static int Shell(const std::string& args) {
    // The binary's path is quoted so that spaces survive, while args stays bare so that the shell
    // acts on the redirections in it. A status that is not a normal exit becomes -1, which no
    // expected code here equals.
    const int status = std::system((std::string("\"") + STEPDASH_BINARY + "\" " + args).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string FirstLine(const std::string& name) const {
    const std::string text = Read(name);
    // Without a newline, find gives npos and substr returns the whole text.
    return text.substr(0, text.find('\n'));
  }
};

TEST_F(HardeningTest, ADataDirectoryThatCannotBeUsedIsNamedNotAborted) {
  // The two links point at each other, so resolving either never reaches a folder. The first one
  // dangles until the second exists, which creating a symlink allows.
  std::filesystem::create_directory_symlink(dir + "/loop_b", dir + "/loop_a");
  std::filesystem::create_directory_symlink(dir + "/loop_a", dir + "/loop_b");
  // A name of 300 characters is over the 255-byte limit of common Linux file systems.
  const std::string folders[] = {std::string(300, 'a'), "loop_a/stepdash"};
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder.substr(0, 40));
    EXPECT_EQ(RunStepdash("prefs list", "out.txt", "err.txt", folder), 1);
    EXPECT_NE(Read("err.txt").find("cannot use the data directory"), std::string::npos)
        << Read("err.txt");
    // The game itself goes on with its values in memory.
    EXPECT_EQ(
        RunStepdash("race --headless --level 1 --max-seconds 0.2", "out.txt", "err.txt", folder), 0)
        << Read("err.txt");
  }
}

TEST_F(HardeningTest, HostileInputScriptsAreRefusedWithAShortMessage) {
  // The entry stops right after "phase", so each script supplies its own value and closes the
  // object and the array.
  const std::string entry = R"({"time": 0, "finger": 0, "x": 1, "y": 1, "phase": )";
  // 100000 nested arrays, balanced, so the depth is the fault and not a missing bracket.
  Write("deep.json", "[" + entry + std::string(100000, '[') + std::string(100000, ']') + "}]");
  // 10 << 20 makes a phase name of 10485760 characters.
  Write("long.json", "[" + entry + "\"" + std::string(10 << 20, 'p') + "\"}]");
  std::filesystem::create_directory(dir + "/folder.json");
  struct Case {
    const char* file;
    const char* fault;
  };
  const Case cases[] = {
      {"deep.json", "nested deeper"},
      {"long.json", "unknown phase"},
      {"folder.json", "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(RunStepdash("race --headless --level 1 --input " + dir + "/" + c.file), 2);
    EXPECT_NE(Read("err.txt").find(c.fault), std::string::npos)
        << FirstLine("err.txt").substr(0, 300);
    // The limit keeps the message from echoing the 10 MiB phase name back.
    EXPECT_LT(FirstLine("err.txt").size(), 300u);
  }
}

TEST_F(HardeningTest, OutputThatCannotBeWrittenFailsTheCommand) {
  const std::string data = " --data-dir " + dir + " ";
  // Stores an entry first, so that the prefs list case below has a line to write.
  ASSERT_EQ(Shell(data + "prefs set Key 1"), 0);
  const std::string race = data + "race --headless --level 1 --max-seconds 0.2 ";
  // /dev/full can be opened, but writing to it fails with "no space left", so the error shows up
  // only when data is written or flushed.
  const std::string cases[] = {
      race + "--report /dev/full",
      race + "--trace /dev/full >/dev/null",
      race + ">/dev/full",
      data + "course --level 3 --json >/dev/full",
      data + "prefs list >/dev/full",
      data + "play --frames 2 --screenshot /dev/full >/dev/null",
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    // The redirection of stderr comes last and leaves stdout as the case set it, so the message
    // can be read even when stdout is full.
    EXPECT_EQ(Shell(args + " 2>" + dir + "/err.txt"), 1);
    EXPECT_NE(Read("err.txt").find("cannot write"), std::string::npos) << Read("err.txt");
  }
}

TEST_F(HardeningTest, PrefsKeepOneLinePerEntryAndRefuseAnEmptyKey) {
  // The shell's printf turns \n into a real line break inside the key.
  ASSERT_EQ(RunStepdash("prefs set \"$(printf 'two\\nlines')\" 7"), 0) << Read("err.txt");
  ASSERT_EQ(RunStepdash("prefs set Plain 3"), 0);
  ASSERT_EQ(RunStepdash("prefs list"), 0);
  // The key with the line break is quoted and escaped to stay on one line; the plain key is
  // printed bare. A tab separates key and value.
  EXPECT_EQ(Read("out.txt"), "Plain\t3\n\"two\\nlines\"\t7\n");
  EXPECT_EQ(RunStepdash("prefs set '' 5"), 2);
  EXPECT_NE(Read("err.txt").find("the key must not be empty"), std::string::npos)
      << Read("err.txt");
}

TEST_F(HardeningTest, TheCourseNeverCreatesOrChangesTheStore) {
  ASSERT_EQ(RunStepdash("course --level 5 --json"), 0) << Read("err.txt");
  ASSERT_EQ(RunStepdash("course"), 0) << Read("err.txt");
  // This check has to come before the prefs set below, which creates the store.
  EXPECT_FALSE(std::filesystem::exists(dir + "/store.sqlite3"));
  // With a store, the course of its level is shown and the file is left alone.
  ASSERT_EQ(RunStepdash("prefs set SimpleGame_Level 9"), 0);
  ASSERT_EQ(RunStepdash("course"), 0) << Read("err.txt");
  // rfind with position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(Read("out.txt").rfind("level 9 ", 0), 0u) << Read("out.txt");
  ASSERT_EQ(RunStepdash("prefs list"), 0);
  EXPECT_EQ(Read("out.txt"), "SimpleGame_Level\t9\n");
}

// Another program holding the store's lock for the whole race: the race
// still runs at its pace and says its result was not saved.
TEST_F(HardeningTest, ALockedStoreIsReportedNotSavedInsteadOfSuccess) {
  ASSERT_EQ(RunStepdash("prefs set SimpleGame_Level 3"), 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/store.sqlite3").c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes SQLite's write lock at once instead of at the first write; a plain BEGIN would
  // lock nothing yet.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(RunStepdash("race --headless --autopilot --seed 1"), 1);
  EXPECT_NE(Read("err.txt").find("were not saved"), std::string::npos) << Read("err.txt");
  EXPECT_NE(Read("out.txt").find("\"result\":\"LevelCompleted\""), std::string::npos)
      << Read("out.txt");
  // Closing the connection rolls back its open transaction and releases the lock.
  sqlite3_close(other);
  ASSERT_EQ(RunStepdash("prefs get SimpleGame_Level"), 0);
  // Still the level stored before the race, which agrees with the message that the results were
  // not saved.
  EXPECT_EQ(Read("out.txt"), "3\n");
}

}  // namespace
}  // namespace app_test
