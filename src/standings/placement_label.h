#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "game_flow/execution_order.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Stepdash {

class Placement;
class Username_FollowCharacter;

/// Keeps a racer's rank label floating just above its head: every frame,
/// after the camera has followed its target, the point above the drawn body
/// is projected through the main camera. The rank sits on a pill painted in
/// the racer's colour, with ink that reads on it (dark on a light colour,
/// white on a dark one); the main player's label carries its "YOU" marker.
///
/// Whatever paints the rank text (the opponents' random colour) paints the
/// racer's colour: the label takes it over for the pill and gives the text
/// its ink.
///
/// The label asks to be hidden while the racer is unranked, behind the
/// camera, or, but for the main player's and the leader's, far away or far
/// along the course from the main player (on another coil), and otherwise
/// puts itself where it asks to be;
/// `PlacementLabelLayout` then moves the wanted labels so none overlaps
/// another and all stay inside the safe area.
class PlacementLabel : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kPlacementLabel;

  engine::Ref<Placement> placement;
  /// The label's rectangle (its pivot sits on the projected point).
  engine::Ref<engine::ui::RectTransform> label;
  engine::Ref<engine::ui::Text> text;
  /// The pill behind the rank, painted with the racer's colour.
  engine::Ref<engine::ui::Image> backing;
  /// The rim around the pill, a darker shade of the racer's colour.
  engine::Ref<engine::ui::Image> rim;
  /// Shown over the main player's label only.
  engine::Ref<engine::ui::RectTransform> playerMarker;
  /// The racer's name tag, which the layout sets just above this label.
  engine::Ref<Username_FollowCharacter> nameTag;
  /// World units above the body's drawn position (the hips): just over the head.
  float heightAboveBody = 0.7f;
  /// Metres from the camera past which the label hides.
  float maxDistance = 26.0f;
  /// Steps of course between this racer and the main player past which the
  /// label hides: a racer that far along is on another coil.
  float maxProgressGap = 14.0f;
  /// Canvas units the layout keeps free above the leader's labels, where
  /// the leader's crown sits.
  float leaderCrownRoom = 0;

  /// The racer's colour as last painted (also before the label has taken
  /// a fresh paint over).
  engine::Color RacerColor() const;
  /// The ink of the rank text on a pill of `color`.
  static engine::Color InkFor(const engine::Color& color);

  /// Whether the label asks to be shown this frame, and where (viewport).
  bool Wanted() const { return wanted_; }
  engine::Vector2 WantedViewport() const { return wantedViewport_; }
  /// Metres from the camera to the labelled point.
  float CameraDistance() const { return cameraDistance_; }
  bool IsMainPlayerLabel() const { return isMainPlayer_; }
  /// The racer held rank 1 at the last update.
  bool IsLeaderLabel() const { return isLeader_; }
  /// `leaderCrownRoom` in viewport units for the leader's label, else 0.
  float CrownRoomViewport() const;
  /// Width and height of what is drawn (pill, and marker when shown), in
  /// viewport units.
  engine::Vector2 ViewportSize() const;
  /// The bottom centre of the label goes to `a_rViewport` and it shows.
  void Place(const engine::Vector2& a_rViewport);
  void Hide() { Show(false); }
  bool IsShown() const { return shown_; }
  /// The name tag, while it is switched on and asks to show this frame.
  Username_FollowCharacter* WantedNameTag() const;
  /// From now on only `Place` and `Hide` show or hide the label; its own
  /// update just says where it asks to be.
  void MarkPlacedByLayout() { placedByLayout_ = true; }

  /// Width and height of `a_rRect` (its own width, `a_fHeight` tall, in its
  /// canvas's units) in viewport units.
  static engine::Vector2 ViewportSizeOf(const engine::ui::RectTransform& a_rRect, float a_fHeight);

  /// Every enabled label, in the order they were enabled.
  static const std::vector<PlacementLabel*>& Live();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Show(bool visible);
  void AdoptPaintedColor();
  void Ask(bool visible);

  engine::Color racerColor_ = engine::Color::white();
  engine::Color ink_ = engine::Color::white();
  engine::Vector2 wantedViewport_;
  float cameraDistance_ = 0;
  bool wanted_ = false;
  bool isMainPlayer_ = false;
  bool isLeader_ = false;
  bool shown_ = true;
  bool painted_ = false;
  bool placedByLayout_ = false;
};

}  // namespace Stepdash
