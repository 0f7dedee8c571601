/*
 * Turns clicks on the two buttons of the continue offer into calls on ContinueManager, one
 * accepting and one declining. The manager is looked up at each click, so it may be created after
 * the buttons.
 */
#include "game_flow/continue_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game_flow/continue_manager.h"

namespace GameFramework::SimpleGame {
namespace {

engine::Subscription ListenToOwnButton(engine::Behaviour& owner, const char* name,
                                       std::function<void()> onClick) {
  auto* button = owner.GetComponent<engine::ui::Button>();
  if (!button) {
    engine::Log::Warning(std::string(name) + " : Awake : no interface button on its object");
    // Without a button the caller holds an empty subscription, and OnClick runs only if called
    // directly.
    return {};
  }
  return engine::Subscription(button->onClick, std::move(onClick));
}

ContinueManager* ManagerFor(const char* name) {
  ContinueManager* manager = ContinueManager::Instance();
  if (!manager) engine::Log::Warning(std::string(name) + " : OnClick : no ContinueManager");
  return manager;
}

}  // namespace

void ContinueButton::Awake() {
  click_ = ListenToOwnButton(*this, "ContinueButton", [this] { OnClick(); });
}

void ContinueButton::OnDestroy() { click_.Reset(); }

void ContinueButton::OnClick() {
  // The manager acts on this only during its countdown, so a second quick click uses up no further
  // continue.
  if (ContinueManager* manager = ManagerFor("ContinueButton")) manager->AskForContinue();
}

void DeclineContinueButton::Awake() {
  click_ = ListenToOwnButton(*this, "DeclineContinueButton", [this] { OnClick(); });
}

void DeclineContinueButton::OnDestroy() { click_.Reset(); }

void DeclineContinueButton::OnClick() {
  // Confirms the game over at once; a click after the time ran out finds no countdown and changes
  // nothing.
  if (ContinueManager* manager = ManagerFor("DeclineContinueButton")) manager->DeclineContinue();
}

}  // namespace GameFramework::SimpleGame
