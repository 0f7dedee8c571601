/*
 * Plays sounds in answer to interface clicks and animations, through the audio manager when there
 * is one. The click component takes its cue from a button, a toggle or extra events handed to
 * `ListenTo`, all ending in `OnClick`. The animation component plays either when an animated flag
 * rises or when one of its play methods is called, and both ways pass the same direction filter.
 */
#include "presentation/play_sound_on_click.h"

#include "engine/animation/animation_bindings.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "presentation/audio_manager.h"

namespace Stepdash {

void PlaySoundOnClick::Awake() {
  // A button reports through its own event and leaves `toggle_` empty, so `OnPointerClick` does
  // not play the same click a second time.
  if (auto* button = GetComponent<engine::ui::Button>()) {
    uiClick_ = engine::Subscription(button->onClick, [this] { OnClick(); });
  } else {
    toggle_ = GetComponent<engine::ui::Toggle>();
  }
}

void PlaySoundOnClick::OnPointerClick(engine::ui::PointerEventData& /*eventData*/) {
  const engine::ui::Toggle* toggle = toggle_.Get();
  if (toggle && toggle->isActiveAndEnabled() && toggle->IsInteractable()) OnClick();
}

void PlaySoundOnClick::ListenTo(engine::Event<>& click) {
  otherClicks_.emplace_back(click, [this] { OnClick(); });
}

void PlaySoundOnClick::OnDestroy() {
  uiClick_.Reset();
  otherClicks_.clear();
}

void PlaySoundOnClick::OnClick() {
  if (!sound.IsValid()) {
    engine::Log::Warning("Sound not valid : " + sound.ToString() + " Played by " +
                         gameObject()->name());
    return;
  }
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(sound, 1.0f);
}

// Without an animator the direction is unknown, so any filter other than `None` refuses.
bool AnimationEvent_PlaySound::CanPlay() const {
  if (playFilter == EPlayFilter::None) return true;
  const engine::Animator* a = animator.Get();
  if (!a) return false;
  const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
  const float direction = state.speed * state.speedMultiplier;
  // A speed of 1 with a multiplier of -1 gives -1, which counts as reverse. A direction of 0
  // passes both filters.
  return playFilter == EPlayFilter::DontPlayInReverse ? direction >= 0 : direction <= 0;
}

void AnimationEvent_PlaySound::Awake() {
  RegisterAnimationEventPlaySoundBinding();
  if (!animator) animator = GetComponent<engine::Animator>();
}

// Clearing the flag keeps a value left up at switch-off from sounding on the next showing.
void AnimationEvent_PlaySound::OnEnable() {
  soundPlayed = false;
  playSound = false;
}

// Polls the animated flag and plays once per rise: an update must see it down before it can sound
// again.
void AnimationEvent_PlaySound::Update() {
  if (!playSound) {
    soundPlayed = false;
    return;
  }
  // A refusal by the filter does not mark the sound as played, so it can still start later while
  // the flag stays up.
  if (soundPlayed || !CanPlay()) return;
  soundPlayed = true;
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(sound, 1.0f);
}

void AnimationEvent_PlaySound::PlaySound() {
  if (!CanPlay()) return;
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(sound, 1.0f);
}

void AnimationEvent_PlaySound::PlaySoundByName(const std::string& name) {
  if (!CanPlay()) return;
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(name, 1.0f);
}

void AnimationEvent_PlaySound::PlaySoundByAsset(const SoundAssetPtr& asset) {
  if (!asset || !CanPlay()) return;
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(asset, 1.0f);
}

// The static guard makes this safe to call from each component's `Awake`; only the first call
// registers.
void RegisterAnimationEventPlaySoundBinding() {
  static bool done = false;
  if (done) return;
  done = true;
  // The animation system sees the flag as a number: it reads as 1 or 0, and a written value counts
  // as on only above 0.5.
  engine::AnimationBindings::Register<AnimationEvent_PlaySound>(
      "AnimationEvent_PlaySound", "playSound",
      [](AnimationEvent_PlaySound& c) { return c.playSound ? 1.0f : 0.0f; },
      [](AnimationEvent_PlaySound& c, float v) { c.playSound = v > 0.5f; });
}

}  // namespace Stepdash
