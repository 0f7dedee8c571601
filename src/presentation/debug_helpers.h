#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

/// A frame-rate label kept only for layout work outside play: in a running
/// game it removes its own object at once, and otherwise keeps its text empty.
class HUDFps : public engine::Behaviour {
 public:
  void Awake() override;
};

/// Logs "On Enable : " + its object whenever it is enabled.
class Debug_OnEnable : public engine::Behaviour {
 public:
  void OnEnable() override;
};

/// Logs "On Disable : " + its object whenever it is disabled.
class Debug_OnDisable : public engine::Behaviour {
 public:
  void OnDisable() override;
};

/// An asset that refers to an object and may own it: the owned object
/// goes (at once) with the asset.
class Reference_OneOwner_Object {
 public:
  bool ownResource = false;
  engine::Ref<engine::Object> reference;
  engine::Ref<engine::Object> owner;

  Reference_OneOwner_Object() = default;
  Reference_OneOwner_Object(const Reference_OneOwner_Object&) = delete;
  Reference_OneOwner_Object& operator=(const Reference_OneOwner_Object&) = delete;
  ~Reference_OneOwner_Object();

  void Create(engine::Object* a_rReference, engine::Object* a_rOwner, bool a_bOwnResource);
};

}  // namespace Stepdash
