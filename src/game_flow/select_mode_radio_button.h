#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "game_flow/button_base.h"

namespace UniGameMode {

/// A radio toggle of the cover that selects one game mode: on exactly while
/// its mode is the current one; turning it on sets the mode (turning it off
/// does nothing: another toggle of the group took over). It follows later
/// changes too: on the first launch the mode comes
/// back from its skin after the toggles were created.
class SelectModeRadioButton : public GameFramework::ToggleBase {
 public:
  std::string gameMode;

  void OnDestroy() override;

 protected:
  void OnAwake() override;
  void OnValueChange(bool value) override;

 private:
  void ShowCurrentMode();

  engine::Subscription gameModeChange_;
};

/// The toggle's label is drawn bold while the toggle is on.
class AdaptFontToToggleState : public GameFramework::ToggleBase {
 public:
  engine::ui::FontStyle selectedFont = engine::ui::FontStyle::Bold;
  engine::ui::FontStyle notSelectedFont = engine::ui::FontStyle::Normal;
  engine::Ref<engine::ui::Text> textComponent;

 protected:
  void OnAwake() override;
  void OnValueChange(bool value) override;
};

/// A press on the toggle of the mode already selected starts the play, as
/// a press on the game screen would. Only the press is passed on, never the
/// release, so it never restarts an ended play.
class TransmitClickToGameScreenButtonWhenClickAgain : public engine::Behaviour,
                                                      public engine::ui::IPointerDownHandler {
 public:
  /// The toggle on the same object unless set.
  engine::Ref<engine::ui::Toggle> button;

  void Awake() override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
};

}  // namespace UniGameMode
