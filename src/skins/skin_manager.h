#pragma once

#include "engine/core/event.h"
#include "skins/skin_user_base.h"

namespace VorAvod {

/// The scene's skin user: every applicator without a user of its own asks
/// it. Layers in this game: 0 the character, 1 the theme, 2 the game mode,
/// 3 the opponents' override (used by each opponent's own user).
class SkinManager : public SkinUserBase {
 public:
  /// Raised after every change of one of its layers, with the layer.
  static inline engine::Event<int> onSkinChange;
  /// Editor only: re-apply edits while playing.
  bool debug_updateSkinInRuntime = true;

  static SkinManager* Instance();

  void OnSkinChange(int a_iLayer) override;
  void Awake() override;
  void OnDestroy() override;
};

/// A skin user with nothing added: a racer's or a figure's own layers over
/// its parent's.
class SkinUserSimple : public SkinUserBase {};

}  // namespace VorAvod
