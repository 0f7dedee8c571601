/*
 * Wires touch-library buttons to listeners: an action list, an interface button or the log. Each
 * wiring is made in Start, and its subscription is kept in a member so that OnDestroy can drop it
 * before the captured `this` goes. One class works by polling instead: late in the frame it
 * compares the tint an interface button shows with its disabled tint, and snaps the state when the
 * two disagree.
 */
#include "touch_input/button_triggers.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "touch_input/button.h"

namespace RorOdoriz {

// The derived class picks the event through EventOf. A button assigned after Start has run is not
// subscribed to.
void ButtonActionTrigger::Start() {
  if (Button* target = button.Get())
    subscription_ = engine::Subscription(EventOf(*target), [this] { onEvent.Raise(); });
}

engine::Event<>& ButtonActionTrigger_OnClick::EventOf(Button& a_rButton) const {
  return a_rButton.onClick;
}
engine::Event<>& ButtonActionTrigger_OnDown::EventOf(Button& a_rButton) const {
  return a_rButton.onDown;
}
engine::Event<>& ButtonActionTrigger_OnHold::EventOf(Button& a_rButton) const {
  return a_rButton.onHold;
}
engine::Event<>& ButtonActionTrigger_OnUp::EventOf(Button& a_rButton) const {
  return a_rButton.onUp;
}

// Down, up and click all pass this one record, so what a handler leaves in it is still there for
// the next.
engine::ui::PointerEventData& ControlUIButtonWithRorOdoriz::EventData() {
  if (!eventData) eventData = std::make_shared<engine::ui::PointerEventData>();
  return *eventData;
}

void ControlUIButtonWithRorOdoriz::Start() {
  Button* target = button.Get();
  if (!target) return;
  down_ = engine::Subscription(target->onDown, [this] {
    // The interface button is looked up at each event, not captured, so one that has gone by then
    // is skipped.
    if (engine::ui::Button* ui = uiButton.Get()) {
      engine::ui::PointerEventData& data = EventData();
      data.eligibleForClick = true;
      ui->OnPointerEnter(data);
      ui->OnPointerDown(data);
    }
  });
  up_ = engine::Subscription(target->onUp, [this] {
    if (engine::ui::Button* ui = uiButton.Get()) ui->OnPointerUp(EventData());
  });
  click_ = engine::Subscription(target->onClick, [this] {
    if (engine::ui::Button* ui = uiButton.Get()) ui->OnPointerClick(EventData());
  });
}

void ControlUIButtonWithRorOdoriz::OnDestroy() {
  down_.Reset();
  up_.Reset();
  click_.Reset();
}

void EnforceDeactivateStateWhenButtonNotInteractable::LateUpdate() {
  engine::ui::Button* ui = uiButton.Get();
  if (!ui) return;
  const engine::ui::Graphic* graphic = ui->TargetGraphic();
  if (!graphic || ui->transition != engine::ui::Selectable::Transition::ColorTint) return;
  const engine::Color disabledTint = ui->colors.disabledColor * ui->colors.colorMultiplier;
  // Only exact equality counts as disabled. An unusable button halfway through its fade gives
  // false == false and is snapped; a usable one showing any other tint gives true against false
  // and keeps fading.
  const bool showsDisabled = graphic->tint() == disabledTint;
  // The tint fades towards the state: a button that cannot be used must look
  // so at once (a slow fade would leave it looking usable), and one that can
  // again must not be left in the disabled look.
  if (ui->IsInteractable() == showsDisabled) ui->ApplyStateInstantly();
}

void rorOdoriz_Debug_OnClick::Start() {
  // A button already set wins; the one on the same object is only the fallback.
  if (!button) {
    if (Button* own = gameObject()->GetComponent<Button>()) button = engine::Ref<Button>(own);
  }
  if (Button* target = button.Get()) {
    click_ = engine::Subscription(target->onClick, [this] {
      engine::Log::Info("On Click : " + gameObject()->name() + " (rorOdoriz_Debug_OnClick)");
    });
  }
}

}  // namespace RorOdoriz
