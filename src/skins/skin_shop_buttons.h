#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine::ui {
class Button;
class ScrollRect;
}  // namespace engine::ui

namespace VorAvod {
class Skin;
class SkinList;
class SkinSelector;
}  // namespace VorAvod

namespace Stepdash {

class Activator;

/// The shop's buttons, one per skin of `skinList`, in display order. Spawn
/// builds them from the template under the root (each template's
/// `SkinSelector` gets its skin in layer `skinIndex`).
class SkinSelectorsSpawner : public engine::Behaviour {
 public:
  engine::Ref<VorAvod::SkinList> skinList;
  engine::Ref<engine::Transform> skinSelectorRoot;
  engine::Template skinSelectorPrefab;
  int skinIndex = 0;
  bool keepPrefabLink = true;
  std::vector<engine::Ref<VorAvod::SkinSelector>> skinSelectors;

  const std::vector<engine::Ref<VorAvod::SkinSelector>>& SkinSelectors() const {
    return skinSelectors;
  }
  /// Builds one button per listed skin (again: the old ones go).
  void Spawn();
};

/// Chooses its preset's skin on a click of the button on its object. A
/// locked skin is refused: the lock's look keeps taps away from the button,
/// and this holds even when a screen lets one through.
class SelectSkinButton : public engine::Behaviour {
 public:
  engine::Ref<VorAvod::SkinSelector> skinSelector;
  engine::Ref<engine::ui::Button> button;

  void Awake() override;
  void OnDestroy() override;

  /// The preset's skin may be worn (see LockActivator::IsSkinUnlocked).
  static bool CanSelect(VorAvod::SkinSelector* preset);

 protected:
  virtual void OnClick();

 private:
  engine::Subscription click_;
};

/// The shop's form: a first tap chooses the skin, a tap on the skin already
/// worn closes the shop.
class SelectShopSkinButton : public SelectSkinButton {
 public:
  std::string shopName;

 protected:
  void OnClick() override;
};

/// Marks the button of the skin being worn (activator index 1).
class ActiveOnSelectedSkin : public engine::Behaviour {
 public:
  engine::Ref<VorAvod::SkinSelector> skinSelector;
  engine::Ref<Activator> activator;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
  engine::Subscription skinChange_;
};

/// Each time the shop opens, scrolls its list to the skin being worn.
class InitializeScrollViewToSeeSelectedSkinButton : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<SkinSelectorsSpawner> skinSelectorsSpanwer;
  bool firstUpdate = true;

  void OnEnable() override;
  void LateUpdate() override;
};

/// A change of skin restarts the play, so the racer is rebuilt wearing it.
/// The restart waits for the end of the frame's updates: a change made by
/// a tap arrives while the interface walks its handlers, and the scene must
/// not go from under that walk. After a purchase it also waits while the
/// shop's breaking block plays (SkinShopManager::IsBreakPlaying).
class RestartOnSkinChange : public engine::Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  bool RestartPending() const { return restartPending_; }

 private:
  engine::Subscription skinChange_;
  bool restartPending_ = false;
};

}  // namespace Stepdash
