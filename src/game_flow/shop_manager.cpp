/*
 * Shop requests go by name: a button click reaches the manager, which looks the name up in its map
 * and hands the request to the controller found there. That controller switches its activator
 * between closed and open and holds the back key while open. Controllers enter the map in Start
 * and leave it in OnDestroy, so a name resolves only between the two.
 */
#include "game_flow/shop_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/back_key.h"
#include "engine/ui/button.h"
#include "game_flow/game.h"
#include "presentation/activator.h"

namespace GameFramework {

bool ShopManager::RegisterShopOpenController(const std::string& shopName,
                                             ShopOpenController* controller) {
  auto it = shopOpenControllers.find(shopName);
  // An entry whose reference is empty does not block the name; it is overwritten below.
  if (it != shopOpenControllers.end() && it->second) {
    engine::Log::Warning("ShopManager : RegisterShopOpenController : \"" + shopName +
                         "\" is registered already; the first one stays");
    return false;
  }
  shopOpenControllers[shopName] = controller;
  return true;
}

void ShopManager::UnregisterShopOpenController(const std::string& shopName) {
  shopOpenControllers.erase(shopName);
}

void ShopManager::OpenShop(const std::string& shopName, bool open) {
  engine::Log::Info("OpenShop : " + shopName + " : " + (open ? "True" : "False"));
  auto it = shopOpenControllers.find(shopName);
  // An unknown name has been logged by now and is otherwise ignored.
  if (it == shopOpenControllers.end()) return;
  if (ShopOpenController* controller = it->second.Get()) controller->OpenShop(open);
}

bool ShopManager::IsShopOpen(const std::string& shopName) const {
  auto it = shopOpenControllers.find(shopName);
  const ShopOpenController* controller =
      it == shopOpenControllers.end() ? nullptr : it->second.Get();
  return controller && controller->IsOpen();
}

void ShopOpenController::OpenShop(bool open) {
  Stepdash::Activator* activator = shopScreenActivator.Get();
  if (!activator) return;
  if (!open) {
    activator->SetSelectedIndex(0);
    engine::BackKey::Release(this);
    return;
  }
  // A shop is for the cover: once the race runs, nothing opens over it.
  const Game* game = Game::Instance();
  // With no game instance the shop may still open.
  if (game && game->IsGameStarted()) return;
  activator->SetSelectedIndex(1);
  // Back closes through the manager, so the request is logged like a button's; without a manager
  // the controller closes itself.
  engine::BackKey::Claim(this, [this] {
    if (ShopManager* manager = ShopManager::Instance()) {
      manager->CloseShop(shopName);
    } else {
      OpenShop(false);
    }
  });
}

bool ShopOpenController::IsOpen() const {
  const Stepdash::Activator* activator = shopScreenActivator.Get();
  // The open state is read from the activator, with no flag of its own to keep in step; a missing
  // activator reads as closed.
  return activator && activator->SelectedIndex() == 1;
}

void ShopOpenController::Awake() { OpenShop(false); }

// Enabling the object again also closes a shop that was left open.
void ShopOpenController::OnEnable() { OpenShop(false); }

void ShopOpenController::Start() {
  if (ShopManager* manager = ShopManager::Instance())
    manager->RegisterShopOpenController(shopName, this);
}

void ShopOpenController::OnDestroy() {
  engine::BackKey::Release(this);
  ShopManager* manager = ShopManager::Instance();
  if (!manager) return;
  auto it = manager->shopOpenControllers.find(shopName);
  if (it != manager->shopOpenControllers.end() && it->second.Get() == this)
    manager->UnregisterShopOpenController(shopName);
}

void OpenShopButton::Awake() {
  auto* button = GetComponent<engine::ui::Button>();
  if (!button) {
    engine::Log::Warning("OpenShopButton : Awake : \"" + gameObject()->name() +
                         "\" has no button to listen to");
    return;
  }
  // Opens() is asked at click time, so the closing subclass shares this subscription. The callback
  // captures this, hence the reset in OnDestroy.
  click_ = engine::Subscription(button->onClick, [this] {
    if (ShopManager* manager = ShopManager::Instance()) manager->OpenShop(shopName, Opens());
  });
}

void OpenShopButton::OnDestroy() { click_.Reset(); }

}  // namespace GameFramework
