#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "presentation/sound_property.h"

namespace engine::ui {
class Toggle;
}

namespace Stepdash {

/// Plays a sound on every click of the button it sits beside: the interface
/// button or toggle of its object by itself, and any other click event it
/// is handed (a touch button's, by the scene that builds both). A toggle is
/// heard on the tap itself, not on its value changes, which code makes too.
class PlaySoundOnClick : public engine::Behaviour, public engine::ui::IPointerClickHandler {
 public:
  SoundProperty sound = SoundProperty::ByName("Click");

  /// Also plays on every raise of `click` (until destroyed).
  void ListenTo(engine::Event<>& click);

  void Awake() override;
  void OnDestroy() override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  /// What a click does (also callable by hand).
  void OnClick();

 private:
  engine::Subscription uiClick_;
  engine::Ref<engine::ui::Toggle> toggle_;
  std::vector<engine::Subscription> otherClicks_;
};

/// Plays a sound on each rising edge of a flag the designer's animation
/// drives, or when the animation calls one of its entry points; the filter
/// keeps it to forward or reverse playback.
class AnimationEvent_PlaySound : public engine::Behaviour {
 public:
  enum class EPlayFilter : int { None = 0, DontPlayInReverse = 1, PlayOnlyInReverse = 2 };

  /// Driven by animations ("AnimationEvent_PlaySound" / "playSound", above 0.5 is on).
  bool playSound = false;
  SoundProperty sound;
  EPlayFilter playFilter = EPlayFilter::None;
  /// The animator on the same object unless set.
  engine::Ref<engine::Animator> animator;
  bool soundPlayed = false;

  bool CanPlay() const;
  void PlaySound();
  void PlaySoundByName(const std::string& name);
  /// Our animation events carry typed assets; a missing one is ignored.
  void PlaySoundByAsset(const SoundAssetPtr& asset);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

/// Registers the "AnimationEvent_PlaySound" / "playSound" binding. Safe to call again.
void RegisterAnimationEventPlaySoundBinding();

}  // namespace Stepdash
