/*
 * Answers questions about logical inputs by name and turns the answers into button presses. A
 * question to the manager visits the live switched-on schemes; each finds the list of that name
 * and asks its mappings. For buttons one yes is enough, for axes the largest magnitude wins. The
 * names of active schemes and inactive layers sit in static sets, apart from any scene. Repeat
 * clocks and axis presses advance once a frame, so mappings must update before their answers are
 * read. Key controllers and hubs then press, release or cancel a button to match.
 */
#include "touch_input/input_mapping.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "touch_input/button.h"

namespace RorOdoriz {
namespace {

// Which schemes are on and which input layers are off outlive every scene;
// an engine reset (a new run, a test) starts them afresh.
std::set<std::string>& ActiveSchemeNames() {
  // Being local to the function, the set is built on first use, so callers do not depend on the
  // order in which statics are initialised.
  static std::set<std::string> names;
  return names;
}

std::set<std::string>& InactiveLayerNames() {
  static std::set<std::string> names;
  return names;
}

void ResetInputMappingStatics() {
  ActiveSchemeNames().clear();
  InactiveLayerNames().clear();
}
const engine::StaticResetRegistration kResetInputMapping(&ResetInputMappingStatics);

// The value of largest magnitude; a later one replaces the kept one only when
// strictly greater, so on a tie the earlier stays.
void KeepLargest(float a_fValue, float& a_rKept) {
  if (std::fabs(a_fValue) > std::fabs(a_rKept)) a_rKept = a_fValue;
}

template <class Entry>
void EnterUnique(const std::string& a_rOwner, const std::string& a_rName, Entry* a_pEntry,
                 std::unordered_map<std::string, Entry*>& a_rMap) {
  // Names must be unique; a second one is reported and left out, and the
  // rest of the map is still built.
  if (!a_rMap.emplace(a_rName, a_pEntry).second) {
    engine::Log::Error(a_rOwner + " : BuildMap : the name \"" + a_rName +
                       "\" is used twice; the first one is kept");
  }
}

}  // namespace

void InputButtonMapping::UpdateMapping(float a_fUnscaledDeltaTime) {
  // Cleared first, so a repeat lasts one frame and none lingers when `repeat` is switched off.
  triggerRepeat = false;
  if (!repeat) return;
  if (GetButton()) {
    repeatRemainingTime -= a_fUnscaledDeltaTime;
    if (repeatRemainingTime <= 0) {
      triggerRepeat = true;
      // The full delay is set again and any overshoot dropped, so a long frame gives one repeat
      // and no backlog. With a delay of 0.5 and frames of 0.2, the clock goes 0.3, 0.1, -0.1: a
      // repeat is due on the third held frame, then on every third after it.
      repeatRemainingTime = repeatDelay;
    }
  } else {
    repeatRemainingTime = repeatDelay;
  }
}

void InputButtonMapping::Update() { UpdateMapping(engine::Time::unscaledDeltaTime()); }

bool InputButtonMapping_Axis::IsDominated() const {
  const float own = std::fabs(engine::Input::GetAxis(axisName));
  for (const ConcurentialAxis& other : concurentialAxes) {
    const float value = std::fabs(engine::Input::GetAxis(other.name));
    // With a threshold of 0.1 and this axis at 0.5, another at 0.7 gives -0.2 and silences it,
    // while one at 0.55 gives -0.05 and does not. Two nearly equal axes therefore both count.
    if (own - value < -concurentialAxisTreshold) return true;
  }
  return false;
}

bool InputButtonMapping_Axis::GetButton() const {
  const float value = engine::Input::GetAxis(axisName);
  // The comparison is strict: a value exactly at the dead zone is not a press, so an axis resting
  // at 0 is not pressed even with a dead zone of 0.
  const bool beyond =
      axisDirection == EAxisDirection::Positive ? value > deadZone : value < -deadZone;
  return beyond && !IsDominated();
}

float InputButtonMapping_Axis::GetAxisValue() const {
  return IsDominated() ? 0 : engine::Input::GetAxis(axisName);
}

void InputButtonMapping_Axis::UpdateMapping(float a_fUnscaledDeltaTime) {
  InputButtonMapping::UpdateMapping(a_fUnscaledDeltaTime);
  const bool pressed = GetButton();
  // An axis has no press event of its own here, so one is derived from the previous update. This
  // must run once a frame: a second run would find `buttonWasPressed` already true and clear the
  // press before anyone reads it.
  buttonDown = pressed && !buttonWasPressed;
  buttonWasPressed = pressed;
}

bool InputButtonMappingList::GetButtonDown() const {
  return std::any_of(inputButtonMappings.begin(), inputButtonMappings.end(),
                     [](const auto& mapping) { return mapping && mapping->GetButtonDown(); });
}

bool InputButtonMappingList::GetButton() const {
  return std::any_of(inputButtonMappings.begin(), inputButtonMappings.end(),
                     [](const auto& mapping) { return mapping && mapping->GetButton(); });
}

// The sign survives: mappings reading 0.5 and -0.8 answer -0.8. With no mappings the answer is 0.
float InputButtonMappingList::GetAxisValue() const {
  float kept = 0;
  for (const auto& mapping : inputButtonMappings) {
    if (mapping) KeepLargest(mapping->GetAxisValue(), kept);
  }
  return kept;
}

void InputMappingScheme::BuildMap() {
  // Emptied first, so a rebuild drops lists that were removed. The keys are the object names as
  // they are now; renaming an object later needs another rebuild.
  inputButtonMappingListsByName.clear();
  for (const auto& list : inputButtonMappingLists) {
    if (!list) continue;
    EnterUnique("InputMappingScheme " + gameObject()->name(), list->gameObject()->name(),
                list.Get(), inputButtonMappingListsByName);
  }
}

const InputButtonMappingList* InputMappingScheme::Find(const std::string& a_rName) const {
  auto it = inputButtonMappingListsByName.find(a_rName);
  if (it == inputButtonMappingListsByName.end()) return nullptr;
  // A list destroyed since the map was built answers nothing.
  for (const auto& list : inputButtonMappingLists) {
    // The map holds plain pointers, so the found one is only compared with the live references,
    // and is not followed until one of them matches.
    if (list.Get() == it->second) return it->second;
  }
  return nullptr;
}

bool InputMappingScheme::GetButtonDown(const std::string& a_rName) const {
  const InputButtonMappingList* list = Find(a_rName);
  return list && list->GetButtonDown();
}

bool InputMappingScheme::GetButton(const std::string& a_rName) const {
  const InputButtonMappingList* list = Find(a_rName);
  return list && list->GetButton();
}

float InputMappingScheme::GetAxisValue(const std::string& a_rName) const {
  const InputButtonMappingList* list = Find(a_rName);
  return list ? list->GetAxisValue() : 0;
}

void InputMappingSchemeSelector_Base::Awake() {
  // A no from ShouldSelect does nothing: it does not switch off a scheme whose name is already on.
  if (ShouldSelect()) InputManager::ActivateScheme(gameObject()->name(), true);
}

bool InputMappingSchemeSelector_ByRuntimePlatform::ShouldSelect() const {
  const bool listed = std::find(runtimePlatforms.begin(), runtimePlatforms.end(),
                                runningPlatform) != runtimePlatforms.end();
  // `invert` turns the list into an exclusion list. An empty list thus selects on no platform, or
  // on every platform when inverted.
  return listed != invert;
}

InputManager* InputManager::Instance() { return engine::Singleton<InputManager>::instance(); }

const std::set<std::string>& InputManager::ActiveInputMappingSchemeNames() {
  return ActiveSchemeNames();
}

void InputManager::Awake() {
  holder_ = engine::Singleton<InputManager>::Claim(this);
  // A manager that did not get the slot stops here, and `holder_` stays false so that its
  // OnDestroy does not free a slot it never held.
  if (!holder_) return;
  inputMappingSchemesByName.clear();
  for (const auto& scheme : inputMappingSchemes) {
    if (!scheme) continue;
    EnterUnique("InputManager", scheme->gameObject()->name(), scheme.Get(),
                inputMappingSchemesByName);
  }
  currentInputMappingSchemes.clear();
  // Names without a scheme in this manager are skipped but stay on for a later one. The set is
  // sorted, so schemes start in name order, while ones activated later are appended; the order
  // decides which sign wins when two axis values tie in magnitude.
  for (const std::string& name : ActiveSchemeNames()) {
    auto it = inputMappingSchemesByName.find(name);
    if (it != inputMappingSchemesByName.end()) currentInputMappingSchemes.push_back(it->second);
  }
}

void InputManager::OnDestroy() {
  // The slot is freed with the manager, so a reloaded scene's manager takes
  // over and nothing reads a dead one.
  if (holder_) engine::Singleton<InputManager>::Release(this);
  holder_ = false;
  currentInputMappingSchemes.clear();
}

void InputManager::ActivateScheme(const std::string& a_rName, bool a_bActive) {
  std::set<std::string>& names = ActiveSchemeNames();
  InputManager* manager = Instance();
  if (a_bActive) {
    // The name is recorded before the manager is looked at, so it counts even when there is none
    // yet. A name that was already on needs no further work.
    if (!names.insert(a_rName).second || !manager) return;
    auto it = manager->inputMappingSchemesByName.find(a_rName);
    if (it == manager->inputMappingSchemesByName.end()) return;
    auto& current = manager->currentInputMappingSchemes;
    if (std::find(current.begin(), current.end(), it->second) == current.end())
      current.push_back(it->second);
    return;
  }
  if (names.erase(a_rName) == 0 || !manager) return;
  auto it = manager->inputMappingSchemesByName.find(a_rName);
  if (it != manager->inputMappingSchemesByName.end())
    std::erase(manager->currentInputMappingSchemes, it->second);
}

namespace {
// The current schemes that are still alive (a scheme's object may go before
// the manager's).
template <class Visit>
void ForLiveSchemes(Visit a_fVisit) {
  const InputManager* manager = InputManager::Instance();
  if (!manager) return;
  for (InputMappingScheme* scheme : manager->currentInputMappingSchemes) {
    // The current schemes are plain pointers; each is followed only once it matches a live
    // reference. The inner break makes a scheme listed twice count once, and a visitor that
    // returns true ends the whole walk.
    for (const auto& known : manager->inputMappingSchemes) {
      if (known.Get() != scheme) continue;
      if (a_fVisit(*scheme)) return;
      break;
    }
  }
}
}  // namespace

bool InputManager::GetButtonDown(const std::string& a_rName) {
  bool answer = false;
  // The lambda returns what it assigns, so the walk stops at the first scheme that says yes and
  // `answer` keeps that yes. GetButton works the same way.
  ForLiveSchemes(
      [&](const InputMappingScheme& scheme) { return answer = scheme.GetButtonDown(a_rName); });
  return answer;
}

bool InputManager::GetButton(const std::string& a_rName) {
  bool answer = false;
  ForLiveSchemes(
      [&](const InputMappingScheme& scheme) { return answer = scheme.GetButton(a_rName); });
  return answer;
}

float InputManager::GetAxisValue(const std::string& a_rName) {
  float kept = 0;
  ForLiveSchemes([&](const InputMappingScheme& scheme) {
    KeepLargest(scheme.GetAxisValue(a_rName), kept);
    // False keeps the walk going, as a later scheme may hold a larger value.
    return false;
  });
  return kept;
}

// Only the names that are off are stored, so a name never seen counts as active, and repeating a
// call changes nothing.
void InputLayer::Activate(const std::string& a_rName, bool a_bActive) {
  if (a_bActive) {
    InactiveLayerNames().erase(a_rName);
  } else {
    InactiveLayerNames().insert(a_rName);
  }
}

bool InputLayer::IsActive(const std::string& a_rName) {
  return InactiveLayerNames().count(a_rName) == 0;
}

bool KeyButtonController::AnyKeyHeld() const {
  return std::any_of(keys.begin(), keys.end(),
                     [](const std::string& key) { return InputManager::GetButton(key); });
}

bool KeyButtonController::AnyKeyDown() const {
  return std::any_of(keys.begin(), keys.end(),
                     [](const std::string& key) { return InputManager::GetButtonDown(key); });
}

void KeyButtonController::Cancel() {
  if (Button* button = controlledButton.Get()) button->Cancel();
  // If the button is in fact still enabled, the next Update sees the mismatch and starts listening
  // again.
  buttonEnabled = false;
}

void KeyButtonController::Update() {
  Button* button = controlledButton.Get();
  if (!button) return;
  // A change of the button's enabled state is noticed here by comparing it with the last one seen.
  // On disabling, the press is cancelled, not released, and keys are ignored until the button is
  // enabled again.
  if (button->enabled() != buttonEnabled) {
    if (!button->enabled()) {
      button->Cancel();
      buttonEnabled = false;
      return;
    }
    buttonEnabled = true;
  }
  if (!buttonEnabled) return;
  // Releasing looks at held keys, pressing at keys going down. With two keys held, letting one go
  // keeps the press; a key merely held since before the button was enabled does not press it,
  // unless a repeat is due.
  if (button->Pressed()) {
    if (!AnyKeyHeld()) button->Release();
  } else if (AnyKeyDown()) {
    button->Press();
  }
}

bool ButtonHubController::IsDeactivated() const {
  const Button* controlled = controlledButton.Get();
  return !controlled || !controlled->enabled() || !controlled->gameObject()->activeInHierarchy() ||
         !enabled() || !gameObject()->activeInHierarchy();
}

void ButtonHubController::UpdateHub(bool a_bCanceled) {
  Button* controlled = controlledButton.Get();
  if (!controlled) return;
  // The hub compares states and does not count presses, so calling this again with nothing changed
  // does nothing. `a_bCanceled` matters only when the last pressed input goes: with two inputs
  // down, cancelling one leaves the controlled button pressed.
  const bool anyPressed =
      std::any_of(inputButtons.begin(), inputButtons.end(),
                  [](const auto& button) { return button && button->Pressed(); });
  if (controlled->Pressed()) {
    if (anyPressed) return;
    if (a_bCanceled) {
      controlled->Cancel();
    } else {
      controlled->Release();
    }
  } else if (anyPressed) {
    controlled->Press();
  }
}

void ButtonHubController::Start() {
  // Input changes are ignored while the hub or the controlled button is inactive, so the
  // controlled button is matched to its inputs again when it is enabled.
  if (Button* controlled = controlledButton.Get())
    controlledEnable_ = engine::Subscription(controlled->onEnable, [this] { UpdateHub(false); });
  // Matches inputs that were already pressed before Start, as they will raise no new change for
  // it.
  UpdateHub(false);
  // Dropping old subscriptions first keeps a repeated Start from handling each change twice.
  inputStateChanges_.clear();
  for (const auto& button : inputButtons) {
    if (!button) continue;
    inputStateChanges_.emplace_back(button->onStateChange, [this](Button*, bool a_bCanceled) {
      if (!IsDeactivated()) UpdateHub(a_bCanceled);
    });
  }
}

void ButtonHubController::OnDestroy() {
  controlledEnable_.Reset();
  inputStateChanges_.clear();
}

}  // namespace RorOdoriz
