#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/component_cache.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/layers.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

class CharacterBody;
class Step;
class StepCollider;

/// The link between a character and the course: every physics step it finds
/// the step under the body with a downward ray, asks the path maths for the
/// tangent and the segment percent there, and says when the step changes or
/// the character leaves the ground. `LastWalkedStep().stepIndex` plus
/// `LastPathSegmentPercent()` is the character's progress along the course.
///
/// Once the character is dead or finished, the sensor freezes.
class CharacterBody_GroundSensor : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kCharacterBodyGroundSensor;

  /// (old step, new step, wasInTheAir, isInTheAir): the step under the
  /// character changed, or it left the ground (new step null).
  engine::Event<Step*, Step*, bool, bool> onChangeStep;
  /// Layers the downward ray may hit; must include the steps' colliders and
  /// nothing of the characters.
  engine::LayerMask groundRaycastLayers = engine::LayerMask::Everything();
  engine::Ref<CharacterBody> body;
  /// Path tangent at the ground point; not re-normalised.
  engine::Vector2 groundForwardVector{0, 1};
  /// No step under the character.
  bool isInTheAir = true;
  /// The step under the character now (none while airborne).
  engine::Ref<Step> currentStep;
  /// The last step stood on; kept while airborne.
  engine::Ref<Step> lastWalkedStep;
  /// Path segment percent at the last ground point; kept while airborne.
  float lastPathSegmentPercent = 0;
  /// The last step the body was really on, close over its top (the ray
  /// also counts a step passed over in a fall, up to the threshold below).
  engine::Ref<Step> lastStoodOnStep;
  /// Highest the body's centre may be over a step's top to stand on it.
  static constexpr float kStandingHeight = 1.25f;

  engine::Vector2 GroundForwardVector2D() const { return groundForwardVector; }
  bool IsInTheAir() const { return isInTheAir; }
  Step* LastWalkedStep() const;
  Step* LastStoodOnStep() const;
  float LastPathSegmentPercent() const { return lastPathSegmentPercent; }
  /// Progress along the course: the last walked step's index (0 before any)
  /// plus the percent.
  float Progress() const;

  /// One sensing pass; the fixed step runs it.
  void UpdateSensor();
  /// The step whose collider the downward ray hits first, and the hit point.
  Step* GetStepUnderBodyAndProjectionPoint(engine::Vector3& groundPoint) const;
  /// `currentStep` while the body is at most the threshold above its centre
  /// plane, with the ground point on that plane; null otherwise.
  Step* GetNearestStepAndProjectionPoint(engine::Vector3& groundPoint) const;

  void FixedUpdate() override;

 private:
  float Threshold() const;

  // A racer's ray hits the same step's collider step after step.
  mutable engine::ComponentCache<StepCollider> stepColliderOf_;
};

}  // namespace Stepdash
