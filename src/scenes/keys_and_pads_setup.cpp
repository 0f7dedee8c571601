/*
 * Builds the race's keyboard and controller input as a tree of objects: a manager, one mapping
 * scheme under it, and one child of the scheme for each logical input. Each child holds a list
 * component and, beside it, one mapping component for each physical axis, key or button. A mapping
 * is both added to the object and entered in its list, and the lists are then entered in the
 * scheme. The steering and back-button components go on a separate object.
 */
#include "scenes/keys_and_pads_setup.h"

#include <initializer_list>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "presentation/application_quit_on_back_button.h"
#include "racers/key_and_pad_steering.h"
#include "touch_input/input_mapping.h"

namespace scenes {
namespace {

using engine::GameObject;
using RorOdoriz::InputButtonMappingList;

// A pushed thumbstick or key is a button past this (menus and the tap read
// buttons); the steering reads the axis values themselves.
constexpr float kAxisButtonDeadZone = 0.5f;

// The object's name is the logical input's name, so renaming one here means renaming it wherever
// it is looked up.
InputButtonMappingList* AddList(GameObject& scheme, const char* name) {
  GameObject* object = GameObject::Create(name, scheme.transform());
  return object->AddComponent<InputButtonMappingList>();
}

void AddAxes(InputButtonMappingList& list, std::initializer_list<const char*> axes) {
  for (const char* axis : axes) {
    auto* mapping = list.gameObject()->AddComponent<RorOdoriz::InputButtonMapping_Axis>();
    mapping->axisName = axis;
    // With the dead zone at 0.5, a stick pushed to 0.3 does not count as a pressed button, though
    // its axis value is still there to steer with.
    mapping->deadZone = kAxisButtonDeadZone;
    list.inputButtonMappings.emplace_back(mapping);
  }
}

void AddKeys(InputButtonMappingList& list, std::initializer_list<engine::KeyCode> keys) {
  for (engine::KeyCode key : keys) {
    auto* mapping = list.gameObject()->AddComponent<RorOdoriz::InputButtonMapping_KeyCode>();
    mapping->keyCode = key;
    // The list refers to the mapping rather than finding it, so a component added without this
    // entry would not be part of the list.
    list.inputButtonMappings.emplace_back(mapping);
  }
}

void AddPadButtons(InputButtonMappingList& list, std::initializer_list<const char*> buttons) {
  for (const char* button : buttons) {
    auto* mapping = list.gameObject()->AddComponent<RorOdoriz::InputButtonMapping_Button>();
    mapping->buttonName = button;
    list.inputButtonMappings.emplace_back(mapping);
  }
}

}  // namespace

void AddKeysAndPadsToRaceScene() {
  GameObject* managerObject = GameObject::Create(kInputManagerName);
  auto* manager = managerObject->AddComponent<RorOdoriz::InputManager>();

  GameObject* schemeObject = GameObject::Create(kKeysAndPadsSchemeName, managerObject->transform());
  auto* scheme = schemeObject->AddComponent<RorOdoriz::InputMappingScheme>();
  // Phones take keyboards and pads too: the scheme is on everywhere.
  schemeObject->AddComponent<RorOdoriz::InputMappingSchemeSelector_Always>();
  manager->inputMappingSchemes.emplace_back(scheme);

  InputButtonMappingList* steerX = AddList(*schemeObject, "SteerX");
  // Three sources feed one logical axis, so a player can change device in mid-race without
  // choosing one anywhere.
  AddAxes(*steerX, {"LeftX", "Horizontal", "DPadX"});
  InputButtonMappingList* steerY = AddList(*schemeObject, "SteerY");
  AddAxes(*steerY, {"LeftY", "Vertical", "DPadY"});
  InputButtonMappingList* tap = AddList(*schemeObject, "Tap");
  AddKeys(*tap, {engine::KeyCode::Space, engine::KeyCode::Return});
  AddPadButtons(*tap, {"South"});
  InputButtonMappingList* back = AddList(*schemeObject, "Back");
  AddKeys(*back, {engine::KeyCode::Escape});
  AddPadButtons(*back, {"Back"});
  // Each new logical input must join this loop too; AddList only creates its object and does not
  // tell the scheme.
  for (InputButtonMappingList* list : {steerX, steerY, tap, back})
    scheme->inputButtonMappingLists.emplace_back(list);

  GameObject* steering = GameObject::Create(kKeyAndPadSteeringName);
  steering->AddComponent<Stepdash::KeyAndPadSteering>();
  steering->AddComponent<Stepdash::ApplicationQuitOnBackButton>();
}

}  // namespace scenes
