#include <gtest/gtest.h>

#include <string>

#include "engine/math/color.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "support/binary_fixture.h"

namespace {

using AutopilotScreenshotTest = testing_support::StepdashBinaryTest;

// The human racer's suit, as lit and shaded: a strong orange-brown, far
// redder than the steps' light orange.
bool IsRacer(const engine::Color& c) { return c.r > 0.3f && c.g < 0.55f * c.r && c.b < 0.4f * c.r; }
bool IsStep(const engine::Color& c) {
  return c.r > 0.6f && c.g > 0.55f * c.r && c.g < 0.85f * c.r && c.b < 0.5f * c.r;
}

TEST_F(AutopilotScreenshotTest, MidRaceTheCameraShowsTheRacerFromBehindOnTheStairs) {
  const std::string shotPath = dir + "/shot.png";
  ASSERT_EQ(RunStepdash("play --autopilot --window 270x480 --seed 5 --screenshot " + shotPath +
                        " --frames 80"),
            0)
      << Read("err.txt");
  engine::Texture shot;
  std::string error;
  ASSERT_TRUE(engine::ReadPng(shotPath, shot, &error)) << error;

  int racer = 0;
  double racerX = 0;
  double racerY = 0;
  int stepsBelowRacer = 0;
  int steps = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const engine::Color c = shot.GetPixel(x, y);
      if (IsRacer(c)) {
        ++racer;
        racerX += x;
        racerY += y;
      } else if (IsStep(c)) {
        ++steps;
      }
    }
  }
  ASSERT_GT(racer, 150) << "the racer is in view";
  racerX /= racer;
  racerY /= racer;
  // Behind and above it: the racer stands in the middle, below the centre
  // (rows count up from the bottom), with the stairs under and ahead of it.
  EXPECT_GT(racerX, shot.width * 0.25);
  EXPECT_LT(racerX, shot.width * 0.75);
  EXPECT_LT(racerY, shot.height * 0.6);
  EXPECT_GT(racerY, shot.height * 0.15);
  for (int y = 0; y < static_cast<int>(racerY); ++y) {
    for (int x = 0; x < shot.width; ++x) stepsBelowRacer += IsStep(shot.GetPixel(x, y)) ? 1 : 0;
  }
  EXPECT_GT(steps, shot.width * shot.height / 20) << "the stairs fill a good part of the view";
  EXPECT_GT(stepsBelowRacer, 2000) << "the racer runs on the steps";
}

}  // namespace
