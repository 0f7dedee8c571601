#include "presentation/debug_helpers.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace Stepdash {

// Our game is always playing when its components wake: there is no editor
// outside play.
void HUDFps::Awake() { engine::Destroy(gameObject()); }

void Debug_OnEnable::OnEnable() { engine::Log::Info("On Enable : " + gameObject()->name()); }

void Debug_OnDisable::OnDisable() { engine::Log::Info("On Disable : " + gameObject()->name()); }

Reference_OneOwner_Object::~Reference_OneOwner_Object() {
  if (!ownResource) return;
  if (engine::Object* owned = reference.Get()) engine::DestroyImmediate(owned);
}

void Reference_OneOwner_Object::Create(engine::Object* a_rReference, engine::Object* a_rOwner,
                                       bool a_bOwnResource) {
  reference = a_rReference;
  owner = a_rOwner;
  ownResource = a_bOwnResource;
}

}  // namespace Stepdash
