#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace VorAvod {

class Skin;
class SkinList;

/// Keeps the skin chosen for one layer of the `SkinManager` across launches,
/// by its id item, under this object's name + "_SelectedSkin".
class SkinRestorer : public engine::Behaviour {
 public:
  engine::Ref<SkinList> skinList;
  std::string skinIDFieldName = "NameID";
  /// The layer of the `SkinManager` it keeps.
  int skinIndex = 0;
  /// When set, only a skin it allows is restored (the game's shop allows the
  /// unlocked ones), whatever the store says.
  std::function<bool(Skin*)> skinAllowed;

  std::string SelectedSkin_KeySave() const;
  /// The stored id ("" when none).
  std::string SkinID() const;
  void SetSkinID(const std::string& a_sID);
  /// Stores the id of the manager's skin in the layer; an empty layer or a
  /// skin without an id stores nothing (with a warning), so a good choice
  /// saved before is kept.
  void Save();
  /// Puts the listed skin with the stored id into the layer; no match, or a
  /// skin `skinAllowed` refuses, changes nothing.
  void Restore();
  /// The skin's id item, read with index 0 and count 1; "" when it has none.
  std::string GetSkinID(Skin* a_pSkin) const;
};

/// Restores on its first frame and saves on every change of its layer.
class SkinRestorer_Caller_Start : public engine::Behaviour {
 public:
  engine::Ref<SkinRestorer> skinRestorer;
  int skinIndex = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription skinChange_;
};

}  // namespace VorAvod
