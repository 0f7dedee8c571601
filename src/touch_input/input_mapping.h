#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/platform/runtime_platform.h"
#include "game_flow/execution_order.h"

namespace RorOdoriz {

class Button;

/// One way of producing a logical input: a key, a named pad button or a
/// named axis. A mapping can repeat while held: a press event on its first
/// frame held and again every `repeatDelay` of unscaled time, at most once a
/// frame (so repeats go on while the game's time scale is 0).
class InputButtonMapping : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kInputMappings;

  bool repeat = false;
  float repeatDelay = 0.01f;
  float repeatRemainingTime = 0;
  /// A repeated press event is due in this frame.
  bool triggerRepeat = false;

  /// Went down in this frame, or a repeat is due.
  bool GetButtonDown() const { return _GetButtonDown() || triggerRepeat; }
  virtual bool GetButton() const { return false; }
  virtual float GetAxisValue() const { return 0; }

  /// One frame of the repeat clock, `a_fUnscaledDeltaTime` seconds long (the
  /// frame update runs it with the unscaled frame time).
  virtual void UpdateMapping(float a_fUnscaledDeltaTime);

  void Update() override;

 protected:
  virtual bool _GetButtonDown() const { return false; }
};

class InputButtonMapping_KeyCode : public InputButtonMapping {
 public:
  engine::KeyCode keyCode = engine::KeyCode::None;

  bool GetButton() const override { return engine::Input::GetKey(keyCode); }

 protected:
  bool _GetButtonDown() const override { return engine::Input::GetKeyDown(keyCode); }
};

class InputButtonMapping_Button : public InputButtonMapping {
 public:
  /// A pad button's name ("South", "Back", ...; see engine::Input::GetButton).
  std::string buttonName;

  bool GetButton() const override { return engine::Input::GetButton(buttonName); }

 protected:
  bool _GetButtonDown() const override { return engine::Input::GetButtonDown(buttonName); }
};

/// A named axis read as a value and, past its dead zone in one direction, as
/// a button. Another axis pushed further (by more than the threshold)
/// silences this one, so a diagonal thumb does not press both directions.
class InputButtonMapping_Axis : public InputButtonMapping {
 public:
  enum class EAxisDirection : int32_t { Positive = 0, Negative = 1 };
  struct ConcurentialAxis {
    std::string name;
  };

  std::string axisName;
  EAxisDirection axisDirection = EAxisDirection::Positive;
  float deadZone = 0;
  std::vector<ConcurentialAxis> concurentialAxes;
  float concurentialAxisTreshold = 0.1f;
  bool buttonWasPressed = false;
  bool buttonDown = false;

  bool GetButton() const override;
  /// The axis as it reads (the dead zone is for the button only), or 0 while
  /// another axis dominates.
  float GetAxisValue() const override;
  void UpdateMapping(float a_fUnscaledDeltaTime) override;

  /// The first concurrent axis (in list order) larger in magnitude by more
  /// than the threshold, if any.
  bool IsDominated() const;

 protected:
  bool _GetButtonDown() const override { return buttonDown; }
};

/// The mappings of one logical input; its object's name is the input's name.
class InputButtonMappingList : public engine::Behaviour {
 public:
  std::vector<engine::Ref<InputButtonMapping>> inputButtonMappings;

  bool GetButtonDown() const;
  bool GetButton() const;
  /// The value of largest magnitude; on a tie the earlier mapping's.
  float GetAxisValue() const;
};

/// Logical inputs by name. A name may occur once: a second list under a
/// name already taken is reported and left out.
class InputMappingScheme : public engine::Behaviour {
 public:
  std::vector<engine::Ref<InputButtonMappingList>> inputButtonMappingLists;
  std::unordered_map<std::string, InputButtonMappingList*> inputButtonMappingListsByName;

  /// Builds the name map (it runs when the scheme is created; call it again
  /// after changing the lists).
  void BuildMap();
  bool GetButtonDown(const std::string& a_rName) const;
  bool GetButton(const std::string& a_rName) const;
  float GetAxisValue(const std::string& a_rName) const;

  void Awake() override { BuildMap(); }

 private:
  const InputButtonMappingList* Find(const std::string& a_rName) const;
};

/// Sits on a scheme's object and switches the scheme on when it is created,
/// if it should.
class InputMappingSchemeSelector_Base : public engine::Behaviour {
 public:
  virtual bool ShouldSelect() const = 0;
  void Awake() override;
};

class InputMappingSchemeSelector_Always : public InputMappingSchemeSelector_Base {
 public:
  bool ShouldSelect() const override { return true; }
};

class InputMappingSchemeSelector_ByRuntimePlatform : public InputMappingSchemeSelector_Base {
 public:
  bool invert = false;
  std::vector<engine::RuntimePlatform> runtimePlatforms;
  /// The platform asked about (the running one unless a test sets another).
  engine::RuntimePlatform runningPlatform = engine::CurrentPlatform();

  bool ShouldSelect() const override;
};

/// Answers for every switched-on scheme together. Which schemes are on is
/// kept apart from any manager, for the whole run, so a selector created
/// before the manager is honoured when it comes. A singleton: a second one
/// warns and destroys its own object; a destroyed one leaves the slot free.
class InputManager : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kInputMappings;

  std::vector<engine::Ref<InputMappingScheme>> inputMappingSchemes;
  std::unordered_map<std::string, InputMappingScheme*> inputMappingSchemesByName;
  std::vector<InputMappingScheme*> currentInputMappingSchemes;

  static InputManager* Instance();
  /// The scheme names switched on, manager or not.
  static const std::set<std::string>& ActiveInputMappingSchemeNames();

  static void ActivateScheme(const std::string& a_rName, bool a_bActive);
  static bool GetButtonDown(const std::string& a_rName);
  static bool GetButton(const std::string& a_rName);
  static float GetAxisValue(const std::string& a_rName);

  void Awake() override;
  void OnDestroy() override;

 private:
  bool holder_ = false;
};

/// Input layers that are switched off, by name; every layer is on until
/// switched off.
struct InputLayer {
  static void Activate(const std::string& a_rName, bool a_bActive);
  static bool IsActive(const std::string& a_rName);
};

/// Presses a `Button` from logical inputs: a key that goes down presses it,
/// letting go of the last held key releases it. It follows the button's
/// enabled state: a disabled button has its press cancelled.
class KeyButtonController : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kKeyButtonControllers;

  engine::Ref<Button> controlledButton;
  /// Logical input names, asked through the input manager.
  std::vector<std::string> keys;
  bool buttonEnabled = false;

  void Cancel();
  void OnButtonEnable() { buttonEnabled = true; }
  void OnButtonDisable() { Cancel(); }

  void OnEnable() override { OnButtonEnable(); }
  void OnDisable() override { Cancel(); }
  void Update() override;

 private:
  bool AnyKeyHeld() const;
  bool AnyKeyDown() const;
};

/// Keeps one button pressed while any of several buttons is.
class ButtonHubController : public engine::Behaviour {
 public:
  engine::Ref<Button> controlledButton;
  std::vector<engine::Ref<Button>> inputButtons;

  /// Presses, releases or cancels the controlled button to match the inputs.
  void UpdateHub(bool a_bCanceled);

  void Start() override;
  void OnDestroy() override;

 private:
  bool IsDeactivated() const;
  engine::Subscription controlledEnable_;
  std::vector<engine::Subscription> inputStateChanges_;
};

}  // namespace RorOdoriz
