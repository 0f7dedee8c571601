/*
 * Drives the components that play sounds from button clicks and from animated flags, and counts
 * what they start. The fixture supplies a manager that knows one sound, "Click", and the
 * components reach it without being handed a pointer. Levels show how many plays share a frame,
 * while the running one-shot count catches repeats and plays that should not have happened.
 */
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "presentation/audio/audio_fixture.h"
#include "presentation/play_sound_on_click.h"
#include "touch_input/button.h"

using audio_testing::AudioTest;
using audio_testing::Level;
using audio_testing::SequenceOf;
using engine::LogLevel;

namespace {

class SoundPlayersTest : public AudioTest {
 protected:
  void SetUp() override {
    // The base opens the store and starts the capture, so it has to run before a manager is made.
    AudioTest::SetUp();
    Manager({SequenceOf("Click", {Level(0.3f, 0.005f)})});
  }
};

TEST_F(SoundPlayersTest, EachClickOfEitherKindOfButtonPlaysItsSoundOnce) {
  engine::GameObject* object = engine::GameObject::Create("PlayButton");
  auto* ui = object->AddComponent<engine::ui::Button>();
  auto* touch = object->AddComponent<RorOdoriz::Button>();
  // The interface button on the same object is picked up without help, while the touch button's
  // event has to be passed in.
  object->AddComponent<Stepdash::PlaySoundOnClick>()->ListenTo(touch->onClick);
  ui->onClick.Raise();
  EXPECT_NEAR(Frame(), 0.3f, 1e-4f);
  touch->NotifyClick();
  ui->onClick.Raise();
  // Two clicks before one frame mix together: 0.3 + 0.3 = 0.6. With the earlier click that makes
  // three one-shots.
  EXPECT_NEAR(Frame(), 0.6f, 1e-4f);
  EXPECT_EQ(OneShots(), 3);
  // Gone with its object: a click after that plays nothing.
  engine::Destroy(object->GetComponent<Stepdash::PlaySoundOnClick>());
  Frame();
  ui->onClick.Raise();
  EXPECT_EQ(Frame(), 0.0f);
  EXPECT_EQ(OneShots(), 3);
}

TEST_F(SoundPlayersTest, AnInvalidSoundIsNamedWithItsPlayer) {
  engine::GameObject* object = engine::GameObject::Create("ShopButton");
  auto* ui = object->AddComponent<engine::ui::Button>();
  // An asset property holding null is a sound of a known type with nothing to play. The warning
  // spells out the property and adds the object's name, which is how the faulty button can be
  // found in a scene.
  object->AddComponent<Stepdash::PlaySoundOnClick>()->sound =
      Stepdash::SoundProperty::Asset(nullptr);
  engine::ScopedLogCapture log;
  ui->onClick.Raise();
  EXPECT_EQ(Frame(), 0.0f);
  EXPECT_EQ(
      log.Count(
          LogLevel::Warning,
          "Sound not valid : [SoundProperty] Type : Asset Sound Asset : null Played by ShopButton"),
      1);
}

TEST_F(SoundPlayersTest, AnAnimatedFlagPlaysOncePerRisingEdge) {
  auto* player =
      engine::GameObject::Create("Confetti")->AddComponent<Stepdash::AnimationEvent_PlaySound>();
  player->sound = Stepdash::SoundProperty::ByName("Click");
  Frame();
  std::vector<int64_t> shots;
  // The first true starts a sound and the next two are the flag being held. It must drop to false
  // before the second rise, on the fifth step, counts again.
  for (bool flag : {true, true, true, false, true, false, false}) {
    player->playSound = flag;
    Frame();
    shots.push_back(OneShots());
  }
  EXPECT_EQ(shots, (std::vector<int64_t>{1, 1, 1, 1, 2, 2, 2}));
  // Without an animator to say which way it plays, a filtered player keeps quiet.
  player->playFilter = Stepdash::AnimationEvent_PlaySound::EPlayFilter::DontPlayInReverse;
  player->PlaySound();
  player->PlaySoundByName("Click");
  Frame();
  EXPECT_EQ(OneShots(), 2);
  player->playFilter = Stepdash::AnimationEvent_PlaySound::EPlayFilter::None;
  player->PlaySoundByName("Click");
  // A null asset starts nothing, so the step from 2 to 3 belongs to the play by name alone.
  player->PlaySoundByAsset(nullptr);
  Frame();
  EXPECT_EQ(OneShots(), 3);
}

}  // namespace
