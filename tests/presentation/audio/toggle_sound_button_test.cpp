#include "presentation/toggle_sound_button.h"

#include "engine/ui/pointer_events.h"
#include "engine/ui/toggle.h"
#include "presentation/audio/audio_fixture.h"
#include "presentation/play_sound_on_click.h"

using audio_testing::AudioTest;
using audio_testing::Level;
using audio_testing::SequenceOf;

namespace {

class ToggleSoundButtonTest : public AudioTest {
 protected:
  template <class Switch>
  static engine::ui::Toggle* MakeSwitch(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    object->AddComponent<Switch>();
    object->AddComponent<Stepdash::PlaySoundOnClick>();
    return toggle;
  }

  // A tap as the interface delivers it.
  static void Click(engine::ui::Toggle* toggle) {
    engine::ui::PointerEventData data;
    engine::ui::ExecuteEvents::Execute<engine::ui::IPointerClickHandler>(
        toggle->gameObject(), [&](engine::ui::IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
};

// Switching the sound off mutes what is mixed from then on and is the mute
// of the next launch; the click of the tap that switches it back on is heard.
TEST_F(ToggleSoundButtonTest, TheSoundSwitchMutesTheMixAndKeepsTheChoice) {
  Stepdash::AudioManager* manager = Manager({SequenceOf("Click", {Level(0.3f, 0.005f)})});
  engine::ui::Toggle* sound = MakeSwitch<Stepdash::ToggleSoundButton>("Sound");
  EXPECT_TRUE(sound->isOn());

  Click(sound);
  EXPECT_FALSE(sound->isOn());
  EXPECT_TRUE(manager->Mute());
  EXPECT_EQ(engine::KeyValueStore::GetInt("Mute", -1), 1);
  EXPECT_EQ(Frame(), 0.0f);
  manager->PlaySound("Click", 1.0f);
  EXPECT_EQ(Frame(), 0.0f);

  Click(sound);
  EXPECT_FALSE(manager->Mute());
  EXPECT_EQ(engine::KeyValueStore::GetInt("Mute", -1), 0);
  EXPECT_NEAR(Frame(), 0.3f, 1e-4f);
}

TEST_F(ToggleSoundButtonTest, TheSoundSwitchShowsTheMuteOfTheLastLaunch) {
  engine::KeyValueStore::SetInt("Mute", 1);
  Manager();
  EXPECT_FALSE(MakeSwitch<Stepdash::ToggleSoundButton>("Sound")->isOn());
}

}  // namespace
