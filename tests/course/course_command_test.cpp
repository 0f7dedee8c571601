/*
 * Checks the course command's output, exit codes and effect on stored data. Run calls the command
 * inside the test process with a data folder of its own, and Parse turns the single line of output
 * into JSON. One test starts the built binary as well and expects identical text. The stored level
 * is set and read back through the prefs command, so those runs share the folder within a test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "course_fixture.h"
#include "engine/platform/paths.h"
#include "engine/storage/key_value_store.h"

namespace course_test {
namespace {

using nlohmann::json;

struct Result {
  int code = 0;
  std::string out;
  std::string err;
};

class CourseCommandTest : public CourseTest {
 protected:
  // The data directory is a process-wide setting, so the old one is saved here and restored in
  // TearDown. The folder is named after the test and cleared first, so leftovers from an aborted
  // run cannot affect it.
  void SetUp() override {
    CourseTest::SetUp();
    previousDataDir_ = engine::Paths::DataDirectory();
    dataDir_ = std::filesystem::temp_directory_path() /
               ("stepdash_course_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir_);
  }
  void TearDown() override {
    // The store is closed before its folder is deleted, as the command ran in this process and may
    // have left it open.
    engine::KeyValueStore::Close();
    engine::Paths::SetDataDirectory(previousDataDir_);
    std::filesystem::remove_all(dataDir_);
    CourseTest::TearDown();
  }

  Result Run(std::vector<std::string> words) {
    words.insert(words.begin(), "stepdash");
    words.push_back("--data-dir");
    words.push_back(dataDir_.string());
    std::vector<char*> argv;
    // The pointers refer into the strings in words, so all words must be added before this loop; a
    // later push_back could move them.
    for (std::string& word : words) argv.push_back(word.data());
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.code = app::Run(static_cast<int>(argv.size()), argv.data(), out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
  }

  static json Parse(const Result& result) {
    EXPECT_EQ(result.code, 0) << result.err;
    // The first newline must also be the last character, which rules out a second line.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << "one line, one object";
    return json::parse(result.out);
  }

  std::filesystem::path dataDir_;
  std::string previousDataDir_;
};

// A failed ASSERT leaves only this helper, not the calling test, and needs the void return type.
void ExpectVector(const json& value, size_t size) {
  ASSERT_TRUE(value.is_array());
  ASSERT_EQ(value.size(), size);
  for (const json& component : value) EXPECT_TRUE(component.is_number());
}

TEST_F(CourseCommandTest, Level30PrintsTheWholeCourse) {
  const json course = Parse(Run({"course", "--level", "30", "--json"}));
  EXPECT_EQ(course["level"], 30);
  EXPECT_EQ(course["levelWithoutSkip"], 30);
  EXPECT_EQ(course["stepCount"], 301);
  const json& settings = course["settings"];
  EXPECT_EQ(settings["stepSpacing"], 1.0);
  EXPECT_EQ(settings["stepWidth"], 1.0);
  EXPECT_EQ(settings["stepHeight"], 0.25);
  EXPECT_GT(settings["gravity"].get<double>(), 0);
  EXPECT_EQ(settings["moveForwardSpeed"], 6.0);

  int flightSteps = 0;
  for (const json& flight : course["flights"]) flightSteps += flight["stepCount"].get<int>();
  // The flights add up to one less than the step count, 300 against 301, because the course has
  // one step beyond its flights.
  EXPECT_EQ(flightSteps, 300);

  const json& steps = course["steps"];
  ASSERT_EQ(steps.size(), 301u);
  for (size_t i = 0; i < steps.size(); ++i) {
    const json& step = steps[i];
    EXPECT_EQ(step["index"], i);
    for (const char* field : {"topBackCenter", "topFrontCenter", "bottomFrontCenter", "center",
                              "size", "forward", "right", "up"}) {
      ExpectVector(step[field], 3);
    }
    ExpectVector(step["rotation"], 4);
    EXPECT_TRUE(step["curvatureInDegree"].is_number());
  }
  EXPECT_EQ(steps[0]["topBackCenter"], json::array({0, 0, 0}));
  EXPECT_EQ(steps[0]["size"], json::array({1, 0.25, 1}));

  ASSERT_FALSE(course["jumpLinks"].empty()) << "level 30 has bends to jump across";
  // Far enough below zero that the first link passes the spacing check: a start of 0 gives 0 +
  // 1000, well over 20.
  int previousStart = -1000;
  for (const json& link : course["jumpLinks"]) {
    const int start = link["startStepIndex"];
    const int end = link["endStepIndex"];
    EXPECT_GT(end, start);
    EXPECT_LT(end, 301);
    EXPECT_GE(start - previousStart, 20);
    previousStart = start;
  }

  // Kill plane and level end at the foot of the last step.
  const json& last = steps.back();
  EXPECT_NEAR(course["killY"].get<double>(), last["bottomFrontCenter"][1].get<double>(), 1e-4);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(course["levelEnd"]["position"][axis].get<double>(),
                last["bottomFrontCenter"][axis].get<double>(), 1e-4);
  }
  ExpectVector(course["levelEnd"]["rotation"], 4);
}

TEST_F(CourseCommandTest, SameLevelSameTextNextLevelAnotherCourse) {
  const Result first = Run({"course", "--level", "30", "--json"});
  // The flags come in another order and the level uses the equals form; neither may change the
  // output.
  const Result again = Run({"course", "--json", "--level=30"});
  ASSERT_EQ(first.code, 0);
  EXPECT_EQ(first.out, again.out);
  const json next = Parse(Run({"course", "--level", "31", "--json"}));
  // Both levels have 301 steps, so the difference must show in the flights and not in the length.
  EXPECT_EQ(next["stepCount"], 301);
  EXPECT_NE(next["flights"], json::parse(first.out)["flights"]);
}

TEST_F(CourseCommandTest, TheInstalledBinaryPrintsTheSameCourse) {
  const Result inProcess = Run({"course", "--level", "30", "--json"});
  const std::string command =
      std::string(STEPDASH_BINARY) + " course --level 30 --json --data-dir " + dataDir_.string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
  // The value from pclose is a wait status, so the exit code has to be extracted from it.
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Comparing inside EXPECT_TRUE keeps a failure short: it prints two sizes instead of two whole
  // courses.
  EXPECT_TRUE(out == inProcess.out) << "the binary printed " << out.size()
                                    << " bytes, the command in process " << inProcess.out.size();
}

TEST_F(CourseCommandTest, BadLevelsAreUsageErrors) {
  // Covers zero, a negative number, text, a fraction and an empty value. Each must exit with 2,
  // print nothing to the output and name the option in the error.
  for (const char* level : {"0", "-3", "x", "2.5", ""}) {
    const Result result = Run({"course", "--level", level, "--json"});
    EXPECT_EQ(result.code, 2) << "--level '" << level << "'";
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("--level"), std::string::npos) << result.err;
  }
  EXPECT_EQ(Run({"course", "--json", "--fast"}).code, 2) << "unknown flag";
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / engine::KeyValueStore::kFileName))
      << "nothing written";
}

TEST_F(CourseCommandTest, WithoutALevelTheStoredOneIsBuiltAndLeftAsItIs) {
  ASSERT_EQ(Run({"prefs", "set", "SimpleGame_Level", "7"}).code, 0);
  const json course = Parse(Run({"course", "--json"}));
  EXPECT_EQ(course["level"], 7);
  // Level 7 gives 7 * 10 + 1 = 71 steps, which shows that the stored level was used.
  EXPECT_EQ(course["stepCount"], 71);
  const Result stored = Run({"prefs", "get", "SimpleGame_Level"});
  EXPECT_EQ(stored.out, "7\n");

  // An explicit level does not touch the stored one.
  EXPECT_EQ(Parse(Run({"course", "--level", "3", "--json"}))["stepCount"], 31);
  // Reading the value again shows that building level 3 left the stored 7 alone.
  EXPECT_EQ(Run({"prefs", "get", "SimpleGame_Level"}).out, "7\n");
}

TEST_F(CourseCommandTest, WithoutJsonASummaryIsPrinted) {
  const Result result = Run({"course", "--level", "2"});
  EXPECT_EQ(result.code, 0) << result.err;
  // Level 2 gives 2 * 10 + 1 = 21 steps; only this part of the summary's wording is fixed.
  EXPECT_NE(result.out.find("21 steps"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace course_test
