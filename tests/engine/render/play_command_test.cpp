#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/screenshot.h"
#include "scenes/test_scene.h"

namespace {

struct Result {
  int status;
  std::string output;
};

Result RunStepdash(const std::string& arguments, const std::string& environment = "") {
  const std::string command = environment + " \"" STEPDASH_BINARY "\" " + arguments + " 2>&1";
  Result result{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::filesystem::path TempFile(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("stepdash_render_") + name + "_" + std::to_string(::getpid()) + ".png");
}

TEST(PlayCommandTest, ScreenshotShowsTheLitCubeOnTheClearColour) {
  const auto path = TempFile("shot");
  std::filesystem::remove(path);
  const Result run = RunStepdash("play --scene TestScene --window 270x480 --screenshot " +
                                 path.string() + " --frames 3 --stats");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("stats: frames 3, draw calls per frame "), std::string::npos)
      << run.output;
  engine::Texture shot;
  std::string error;
  ASSERT_TRUE(engine::ReadPng(path.string(), shot, &error)) << error;
  std::filesystem::remove(path);
  ASSERT_EQ(shot.width, 270);
  ASSERT_EQ(shot.height, 480);
  using Look = scenes::TestSceneLook;
  // The sky above the horizon is the camera's clear colour.
  const engine::Color corner = shot.GetPixel(3, shot.height - 4);
  EXPECT_NEAR(corner.r, Look::backgroundRed, 0.01f);
  EXPECT_NEAR(corner.g, Look::backgroundGreen, 0.01f);
  EXPECT_NEAR(corner.b, Look::backgroundBlue, 0.01f);
  // The cube sits in the middle of the picture, lit: its red dominates and is
  // brighter than its unlit ambient share.
  const engine::Color cube = shot.GetPixel(shot.width / 2, shot.height / 2);
  EXPECT_GT(cube.r, Look::cubeRed * 0.6f);
  EXPECT_LT(cube.g, cube.r * 0.5f);
  EXPECT_LT(cube.b, cube.r * 0.5f);

  // The interface is drawn over the 3D: the button's face in its colour
  // (left of its label) and the white title's glyphs at the top.
  const float scale = static_cast<float>(shot.height) / Look::referenceHeight;
  const engine::Color button =
      shot.GetPixel(static_cast<int>(shot.width / 2 - Look::buttonWidth * 0.4f * scale),
                    static_cast<int>(Look::buttonCentreY * scale));
  EXPECT_NEAR(button.r, Look::buttonRed, 0.02f);
  EXPECT_NEAR(button.g, Look::buttonGreen, 0.02f);
  EXPECT_NEAR(button.b, Look::buttonBlue, 0.02f);
  int white = 0;
  const int titleY = static_cast<int>(shot.height - Look::titleCentreY * scale);
  const int halfBand = static_cast<int>(Look::titleHeight * 0.5f * scale);
  for (int y = titleY - halfBand; y < titleY + halfBand; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const engine::Color c = shot.GetPixel(x, y);
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
    }
  }
  EXPECT_GT(white, 200) << "the title's glyphs";
}

TEST(PlayCommandTest, TheRaceIsTheSceneByDefaultAndGetsDrawn) {
  const auto path = TempFile("race");
  const Result run =
      RunStepdash("play --window 270x480 --screenshot " + path.string() + " --frames 5 --stats");
  ASSERT_EQ(run.status, 0) << run.output;
  std::filesystem::remove(path);
  const size_t at = run.output.find("draw calls per frame ");
  ASSERT_NE(at, std::string::npos) << run.output;
  EXPECT_GT(std::stoi(run.output.substr(at + 21)), 0) << run.output;
}

// The debug panels are drawn over the finished frame at the window's size:
// a shot with them open is the window as shown, bigger than the game renders.
TEST(PlayCommandTest, AShotWithTheDebugPanelOpenShowsThePanel) {
  const auto plain = TempFile("plain");
  const auto panel = TempFile("panel");
  ASSERT_EQ(RunStepdash("play --scene TestScene --window 270x480 --screenshot " + plain.string() +
                        " --frames 3")
                .status,
            0);
  const Result run = RunStepdash(
      "play --scene TestScene --window 270x480 --debug-panel "
      "--screenshot " +
      panel.string() + " --frames 3");
  ASSERT_EQ(run.status, 0) << run.output;
  engine::Texture without, with;
  std::string error;
  ASSERT_TRUE(engine::ReadPng(plain.string(), without, &error)) << error;
  ASSERT_TRUE(engine::ReadPng(panel.string(), with, &error)) << error;
  std::filesystem::remove(plain);
  std::filesystem::remove(panel);
  ASSERT_EQ(with.width, without.width);
  ASSERT_EQ(with.height, without.height);
  // The engine's panel sits low on the left: its dark face covers the sky there.
  int darker = 0;
  for (int y = with.height * 30 / 100; y < with.height * 40 / 100; ++y) {
    for (int x = 10; x < 100; ++x) {
      const engine::Color a = without.GetPixel(x, y), b = with.GetPixel(x, y);
      if (b.r + b.g + b.b < a.r + a.g + a.b - 0.3f) ++darker;
    }
  }
  EXPECT_GT(darker, 90 * (with.height / 10) / 2);
}

TEST(PlayCommandTest, TheWindowQuitsCleanlyWhenAskedToClose) {
  // SDL turns an interrupt into the same quit event as closing the window.
  const Result run =
      RunStepdash("play --window 270x480 --stats", "timeout --preserve-status --signal=INT 2");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("stats: frames "), std::string::npos) << run.output;
}

TEST(PlayCommandTest, HeadlessRunsWithoutADisplay) {
  const Result run =
      RunStepdash("play --headless --frames 100 --stats", "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("stats: frames 100, draw calls per frame 0"), std::string::npos)
      << run.output;
}

TEST(PlayCommandTest, BadFlagsAreUsageErrors) {
  for (const char* arguments :
       {"play --window 12", "play --window 100x-5", "play --headless --screenshot x.png",
        "play --frames 0", "play --fixed-dt 5", "play --scene Nowhere"}) {
    const Result run = RunStepdash(arguments, "env -u DISPLAY");
    EXPECT_EQ(run.status, 2) << arguments << ": " << run.output;
  }
}

}  // namespace
