#include "presentation/toggle_sound_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/toggle.h"
#include "presentation/audio_manager.h"

namespace Stepdash {

void ToggleSoundButton::Awake() {
  if (!button) button = GetComponent<engine::ui::Toggle>();
  engine::ui::Toggle* toggle = button.Get();
  if (!toggle) {
    engine::Log::Warning("ToggleSoundButton : Awake : no toggle on " + gameObject()->name());
    return;
  }
  valueChange_ = engine::Subscription(toggle->onValueChanged, [](bool on) {
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->SetMute(!on);
    } else {
      // No sound layer in this scene: the choice still holds at the next launch.
      AudioManager::SetLastLaunchMute(!on);
    }
  });
  // Showing the stored choice is no change of the player's.
  const AudioManager* audio = AudioManager::Instance();
  toggle->SetIsOnWithoutNotify(!(audio ? audio->Mute() : AudioManager::LastLaunchMute()));
}

void ToggleSoundButton::OnDestroy() { valueChange_.Reset(); }

}  // namespace Stepdash
