#include "characters/character_model_icon_instantiator.h"

#include <algorithm>

#include "characters/character_model_icon.h"
#include "engine/core/game_object.h"
#include "presentation/activation_controller_animator.h"
#include "presentation/activator.h"
#include "skins/skin_manager.h"

namespace Stepdash {

void CharacterModelIconInstantiator::SetCharacterModelIconPrefab(const engine::Template& prefab) {
  // Templates are told apart by name, as the figures are.
  if (icon_ && prefab.name == characterModelIconPrefab.name) return;
  characterModelIconPrefab = prefab;
  if (engine::GameObject* old = icon_.Get()) engine::Destroy(old);
  icon_.Reset();
  characterModelIconInstance.Reset();
  if (!prefab) return;
  icon_ = engine::Instantiate(prefab, transform());
  SetUpIcon();
}

void CharacterModelIconInstantiator::SetUpIcon() {
  engine::GameObject* object = icon_.Get();
  CharacterModelIcon* icon = object ? object->GetComponent<CharacterModelIcon>() : nullptr;
  characterModelIconInstance = icon;
  if (icon) {
    if (VorAvod::SkinUserSimple* own = icon->modelIconSkinUser.Get(); own && skinUser)
      own->SetParentSkinUser(skinUser.Get());
    Activator* activator = animationActivator.Get();
    ActivationController_Animator* animation = icon->animatorActivationController.Get();
    if (activator && animation) {
      activator->activationGroups.resize(std::max<size_t>(activator->activationGroups.size(), 2));
      auto& controllers = activator->activationGroups[1].activationControllers;
      // The icon it replaced is gone; its controller goes with it.
      std::erase_if(controllers, [](const auto& c) { return !c; });
      controllers.insert(controllers.begin(), engine::Ref<ActivationControllerBase>(animation));
      // The activator may have chosen its index already: the new icon starts
      // in that state.
      animation->SetFirstActiveState(activator->SelectedIndex() == 1);
    }
  }
  afterCharacterModelSetup.Raise(icon);
}

}  // namespace Stepdash
