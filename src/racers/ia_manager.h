#pragma once

#include "engine/math/animation_curve.h"
#include "game_flow/singleton_template.h"
#include "racers/ia_skills.h"

namespace Stepdash {

/// The tuning every opponent shares, and the ranges their skills and
/// colours are drawn from (a scene singleton).
class IAManager : public GameFramework::Template::SingletonTemplate<IAManager> {
 public:
  /// Saturation range of the random colour.
  float sMin = 0.8f;
  float sMax = 0.95f;
  /// Value (brightness) range of the random colour.
  float vMin = 0.8f;
  float vMax = 0.95f;
  /// Heading error, in degrees, that gives the full heading correction.
  float maxTurnAngleFromPath = 20;
  /// Shapes the heading correction (error fraction to correction fraction).
  engine::AnimationCurve correctTurnAngleCurve = engine::AnimationCurve::Linear01();
  /// Lateral error, in metres, that gives the full line correction.
  float maxDistanceFromPath = 1.5f;
  /// Shapes the line correction.
  engine::AnimationCurve correctDistanceCurve = engine::AnimationCurve::Linear01();
  /// How far sideways from the start step a jumping racer must be before it
  /// aims at the landing point.
  float lateralDistanceFromStepToStartJump = 3;
  /// Bounds of the forward speed, in metres per second, asked for while
  /// falling towards the landing point.
  float forwardSpeedMin = -12;
  float forwardSpeedMax = 12;
  /// Largest sideways stick, either way, of a racer falling towards the
  /// landing point: it slides across the rest of the way as well as running
  /// along it.
  float aimingSideStickMax = 2;
  float stickToPathStrength_Min = 0.5f;
  float stickToPathStrength_Max = 2;
  float turnStrength_Min = 0.5f;
  float turnStrength_Max = 3;
  float targetOffsetFromPathInStepWidthPercent_Min = -0.75f;
  float targetOffsetFromPathInStepWidthPercent_Max = 0.75f;
  float forwardSpeedPercent_Min = 0.75f;
  float forwardSpeedPercent_Max = 1.25f;
  /// Maps a unit draw to the jump probability.
  engine::AnimationCurve jumpProbabilityCurve = engine::AnimationCurve::Linear01();
  /// Editor-only inspection aids; they change nothing in the game.
  bool debug_overrideIASkills_InEditor = false;
  IASkills debug_iaSkillsOverride;

  /// Draws a fresh set of skills in the fixed order: stick-to-path, turn,
  /// lateral offset, forward speed, then the jump probability from a unit
  /// draw through the curve. A range whose ends are reversed or not numbers
  /// draws nothing and keeps `fallback`'s value, with a warning.
  IASkills DrawSkills(const IASkills& fallback) const;
};

}  // namespace Stepdash
