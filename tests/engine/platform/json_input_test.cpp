/*
 * Exercises the JSON helpers at the edges of what they accept: numbers that do not fit, text over
 * the size or depth cap, unreadable paths, and values too long to quote. The caps travel in a
 * JsonLimits handed to each call, set low here so that short text can cross them. Tables of cases
 * drive the first two tests, with the target seeded beforehand so that a refusal can be seen to
 * leave it alone.
 */
#include "engine/platform/json_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace {

using engine::JsonInput;
using nlohmann::json;

TEST(JsonInputTest, NumbersConvertOnlyWhenTheyFitTheTarget) {
  struct Case {
    const char* text;
    bool isInt;
    int asInt;
    bool isFloat;
  };
  // 2147483648 is one past the largest int, so int refuses it while float takes it. 3.0 is written
  // as a fraction but is whole, so it converts to 3, and 3.5 is refused rather than rounded. 1e20
  // fits a float; 1e39 is beyond its maximum of about 3.4e38. Quoted digits and booleans are not
  // coerced.
  const Case cases[] = {
      {"7", true, 7, true},           {"-2147483648", true, std::numeric_limits<int>::min(), true},
      {"2147483648", false, 0, true}, {"18446744073709551615", false, 0, true},
      {"3.0", true, 3, true},         {"3.5", false, 0, true},
      {"1e20", false, 0, true},       {"1e39", false, 0, false},
      {"-1e39", false, 0, false},     {"\"7\"", false, 0, false},
      {"true", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const json value = json::parse(c.text);
    // No case converts to -99, so finding it afterwards proves that nothing was written, which a
    // seed of 0 could not.
    int i = -99;
    EXPECT_EQ(JsonInput::ToInt(value, &i), c.isInt);
    EXPECT_EQ(i, c.isInt ? c.asInt : -99) << "a refused value must leave the target alone";
    float f = -99;
    EXPECT_EQ(JsonInput::ToFloat(value, &f), c.isFloat);
  }
}

TEST(JsonInputTest, TextOverTheCapsIsRefusedBeforeParsing) {
  const engine::JsonLimits limits{.maxBytes = 64, .maxDepth = 3};
  struct Case {
    std::string text;
    const char* fault;  // empty: accepted
  };
  // The depth cap is inclusive: three levels pass and four do not. The padded list is 1 + 70 + 1 =
  // 72 bytes of otherwise valid JSON, so size alone can refuse it, while "[1," is within both caps
  // and gets as far as the parser.
  const Case cases[] = {
      {"[[[1]]]", ""},
      {"[[[[1]]]]", "nested deeper than 3"},
      // Brackets inside strings are text, not nesting; escaped quotes stay inside.
      {R"(["[[[[\"[[[["])", ""},
      {std::string("[").append(70, ' ').append("]"), "more than the 64 allowed"},
      {"[1,", "is not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    json out = "untouched";
    std::string error;
    const bool accepted = *c.fault == '\0';
    EXPECT_EQ(JsonInput::Parse(c.text, &out, &error, limits), accepted) << error;
    if (!accepted) {
      EXPECT_NE(error.find(c.fault), std::string::npos) << error;
      EXPECT_EQ(out, "untouched");
    }
  }
}

TEST(JsonInputTest, FilesAreReadWithinTheCapAndFoldersRefusedByName) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "json_input_test";
  std::filesystem::create_directories(dir);
  const std::string small = (dir / "small.json").string();
  const std::string large = (dir / "large.json").string();
  std::ofstream(small) << R"({"a": [1, 2]})";
  // Each temporary stream closes at the end of its statement, so the bytes are on disk before
  // ReadFile runs. This file holds 202 bytes against a cap of 100.
  std::ofstream(large) << "[" << std::string(200, ' ') << "]";
  const engine::JsonLimits limits{.maxBytes = 100, .maxDepth = 8};

  json out;
  std::string error;
  ASSERT_TRUE(JsonInput::ReadFile(small, &out, &error, limits)) << error;
  EXPECT_EQ(out["a"][1], 2);
  EXPECT_FALSE(JsonInput::ReadFile(large, &out, &error, limits));
  EXPECT_NE(error.find("more than the 100 allowed"), std::string::npos) << error;
  EXPECT_FALSE(JsonInput::ReadFile(dir.string(), &out, &error, limits));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
  EXPECT_FALSE(JsonInput::ReadFile((dir / "missing.json").string(), &out, &error, limits));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

TEST(JsonInputTest, ExcerptsAreShortAndNeverSplitACharacter) {
  EXPECT_EQ(JsonInput::Excerpt(json("tap")), "\"tap\"");
  EXPECT_EQ(JsonInput::Excerpt(json::parse("[1, [2]]")), "a list");
  EXPECT_EQ(JsonInput::Excerpt(json::parse("{\"a\": 1}")), "an object");
  EXPECT_EQ(JsonInput::Excerpt(json(12)), "12");
  // 39 ASCII bytes then a two-byte character straddling the cut.
  const std::string text = std::string(39, 'a') + "\xC3\xA9" + std::string(100, 'b');
  // Keeping a 40th byte of text would leave \xC3 without its \xA9, which is broken UTF-8, so both
  // bytes go and the dots follow the 39 letters.
  EXPECT_EQ(JsonInput::Excerpt(json(text)), std::string("\"").append(39, 'a').append("...\""));
}

}  // namespace
