#pragma once

#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/singleton_template.h"

namespace Stepdash {
class Activator;
}

namespace GameFramework {

class ShopOpenController;

/// The named shop screens of the scene. A shop opens only while the play
/// has not started (from the cover); every request is logged.
class ShopManager : public Template::SingletonTemplate<ShopManager> {
 public:
  std::map<std::string, engine::Ref<ShopOpenController>> shopOpenControllers;

  /// False (with a warning) when the name is taken: the first one stays.
  bool RegisterShopOpenController(const std::string& shopName, ShopOpenController* controller);
  void UnregisterShopOpenController(const std::string& shopName);
  void OpenShop(const std::string& shopName) { OpenShop(shopName, true); }
  void CloseShop(const std::string& shopName) { OpenShop(shopName, false); }
  /// Logs "OpenShop : NAME : True/False", then asks the shop's controller.
  void OpenShop(const std::string& shopName, bool open);
  /// The shop's screen is open (false for a name with no controller).
  bool IsShopOpen(const std::string& shopName) const;
};

/// One shop's screen: index 1 of its activator is open, 0 closed.
class ShopOpenController : public engine::Behaviour {
 public:
  std::string shopName;
  engine::Ref<Stepdash::Activator> shopScreenActivator;

  /// Closing always applies; opening only before the play starts.
  void OpenShop(bool open);
  bool IsOpen() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  /// Takes its entry out of the manager, when the entry is this controller
  /// (a refused second one leaves the first registered).
  void OnDestroy() override;
};

/// Opens (or closes) the named shop when the button on its object is clicked.
class OpenShopButton : public engine::Behaviour {
 public:
  std::string shopName;
  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual bool Opens() const { return true; }

 private:
  engine::Subscription click_;
};

class CloseShopButton : public OpenShopButton {
 protected:
  bool Opens() const override { return false; }
};

}  // namespace GameFramework
