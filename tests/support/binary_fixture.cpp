/*
 * Runs the stepdash program through the shell in a temporary folder made for each test, and reads
 * its captured output back as text or JSON.
 */
#include "support/binary_fixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

void StepdashBinaryTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "stepdash-test-XXXXXX").string();
  // mkdtemp fills in the X's in place. On failure the assertion returns early and dir stays empty,
  // so TearDown removes nothing.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir = pattern;
}

void StepdashBinaryTest::TearDown() {
  std::error_code ec;
  if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

int StepdashBinaryTest::RunStepdash(const std::string& args, const std::string& out,
                                    const std::string& err, const std::string& dataDir) const {
  const std::string data = dataDir.empty() ? dir : dir + "/" + dataDir;
  // Only the program's path is quoted; args reach the shell as written, so the caller quotes an
  // argument that holds spaces.
  const std::string command = std::string("\"") + STEPDASH_BINARY + "\" --data-dir " + data + " " +
                              args + " >" + dir + "/" + out + " 2>" + dir + "/" + err;
  const int status = std::system(command.c_str());
  // -1 marks a run that did not exit normally, apart from the exit codes 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string StepdashBinaryTest::Read(const std::string& name) const {
  std::ifstream in(dir + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void StepdashBinaryTest::Write(const std::string& name, const std::string& text) const {
  std::ofstream(dir + "/" + name) << text;
}

std::vector<nlohmann::json> StepdashBinaryTest::JsonLines(const std::string& name) const {
  std::vector<nlohmann::json> lines;
  std::istringstream in(Read(name));
  for (std::string line; std::getline(in, line);) {
    // A malformed line throws, which fails the calling test.
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

}  // namespace testing_support
