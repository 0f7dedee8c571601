#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace harness {

/// A top-down picture of a level's staircase, drawn from the course
/// command's description of it (`stepdash course --json`): steps shaded by
/// height with alternating flights, the path, jump links as arcs from
/// take-off to landing, boost pads and gems, the start and the level end, a
/// scale bar, the level and its step count.
class CourseMap {
 public:
  /// What each thing is drawn in, so tests can find them in the picture.
  static constexpr engine::Color kBackground{0.96f, 0.97f, 0.99f, 1};
  static constexpr engine::Color kPath{0.20f, 0.22f, 0.30f, 1};
  static constexpr engine::Color kJumpLink{0.93f, 0.35f, 0.10f, 1};
  static constexpr engine::Color kBoostPad{0.05f, 0.70f, 0.90f, 1};
  static constexpr engine::Color kGem{0.85f, 0.15f, 0.75f, 1};
  static constexpr engine::Color kStart{0.15f, 0.65f, 0.30f, 1};
  static constexpr engine::Color kLevelEnd{0.85f, 0.15f, 0.20f, 1};

  /// Fits the course into a picture of this size (margins for the title and
  /// the scale bar included).
  CourseMap(const nlohmann::json& course, int width, int height);

  /// Where a world position lands in the picture (pixels, y down).
  engine::Vector2 Pixel(const engine::Vector3& world) const;
  /// The middle of jump link `index`'s arc, in pixels.
  engine::Vector2 LinkMidpoint(size_t index) const;
  /// Metres per pixel of the drawing.
  float MetresPerPixel() const { return 1.0f / scale_; }

  /// Draws it and writes a PNG; false with a message when it cannot.
  bool Save(const std::string& path, std::string* error) const;

 private:
  engine::Vector3 StepCentre(int index) const;
  void LinkCurve(size_t index, engine::Vector2* from, engine::Vector2* control,
                 engine::Vector2* to) const;

  const nlohmann::json& course_;
  int width_;
  int height_;
  float scale_ = 1;
  engine::Vector2 offset_;
};

}  // namespace harness
