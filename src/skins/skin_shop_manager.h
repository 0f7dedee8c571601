#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/vector2.h"
#include "game_flow/singleton_template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Stepdash {

/// What one tap on a locked skin spends of each wallet, and the effects it
/// makes. A singleton of the shop screen.
class SkinShopManager : public GameFramework::Template::SingletonTemplate<SkinShopManager> {
 public:
  struct UnlockClickInfos {
    std::string moneyName = "Crown";
    /// Money spent per tap.
    int clickValue = 1;
    engine::Template clickFxPrefab_hit;
    engine::Template clickFxPrefab_kill;
  };

  /// Where tap effects are created (an interface element of the shop).
  engine::Ref<engine::Transform> clickFxRoot;
  std::vector<UnlockClickInfos> unlockClickInfosList;
  /// Built when created; a later entry of the same wallet replaces an earlier one.
  std::map<std::string, UnlockClickInfos> unlockClickValueByName;

  /// The live instance, or null.
  static SkinShopManager* Instance() { return SingletonTemplate::Instance(); }

  /// Money per tap of the wallet. A wallet the list forgot would make its
  /// skins free; it costs 1 a tap instead, with an error.
  int GetUnlockClickValue(const std::string& moneyName) const;
  /// The same with no shop in the scene (1 a tap: a skin is never free by mistake).
  static int UnlockClickValueOf(const std::string& moneyName);
  /// The effect of a tap or of the breaking block, centred on a rendered
  /// pixel under `clickFxRoot`; null (with a warning) when the wallet has no
  /// such template.
  engine::GameObject* SpawnUnlockClickFx_Hit(const std::string& moneyName,
                                             engine::Vector2 position);
  engine::GameObject* SpawnUnlockClickFx_Kill(const std::string& moneyName,
                                              engine::Vector2 position);
  const engine::Template* GetUnlockClickFxPrefab_Hit(const std::string& moneyName) const;
  const engine::Template* GetUnlockClickFxPrefab_Kill(const std::string& moneyName) const;
  /// Whether the last breaking block's effect is still playing (for as long
  /// as its animation lasts, in real time, so a paused game never holds it).
  /// The purchase restarts the play, and a reload before the end would take
  /// the burst and its sound away.
  bool IsBreakPlaying() const;

  void Awake() override;

 private:
  engine::GameObject* Spawn(const engine::Template* prefab, const char* operation,
                            const std::string& moneyName, engine::Vector2 position);

  engine::Ref<engine::GameObject> breaking_;
  double breakEndsAt_ = 0;
};

}  // namespace Stepdash
