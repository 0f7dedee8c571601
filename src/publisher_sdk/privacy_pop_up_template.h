#pragma once

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/color.h"

namespace BriskInternal {

class BriskPrivacyManager;

/// How the privacy pop-up looks: a white card on a shade over the game,
/// laid out for a 1080 x 1920 screen and scaled to fit.
struct PrivacyPopUpLook {
  static constexpr float referenceWidth = 1080;
  static constexpr float referenceHeight = 1920;
  /// Above every screen of the game: nothing is played until it is answered.
  static constexpr int sortingOrder = 1000;
  static constexpr float cardWidth = 940;
  static constexpr float buttonHeight = 130;
  static constexpr float rowHeight = 210;
  static constexpr engine::Color dim{0.02f, 0.03f, 0.08f, 0.62f};
  static constexpr engine::Color card{1, 1, 1, 1};
  static constexpr engine::Color ink{0.11f, 0.14f, 0.24f, 1};
  static constexpr engine::Color muted{0.42f, 0.46f, 0.56f, 1};
  static constexpr engine::Color link{0.16f, 0.42f, 0.90f, 1};
  static constexpr engine::Color primary{0.16f, 0.42f, 0.90f, 1};
  static constexpr engine::Color primaryText{1, 1, 1, 1};
  static constexpr engine::Color secondary{0.90f, 0.92f, 0.96f, 1};
  static constexpr engine::Color switchOff{0.78f, 0.80f, 0.85f, 1};
  static constexpr engine::Color switchOn{0.24f, 0.74f, 0.42f, 1};
};

/// Builds the pop-up under the manager's object (a canvas of its own, closed
/// at first): the welcome screen (OK, manage data settings, the privacy
/// policy) and the data-settings screen (the analytics, personalised ads and
/// age switches, both policy links, Back and OK), and wires the manager's
/// pop-up and toggles to it.
void BuildPrivacyPopUp(engine::GameObject& managerObject, BriskPrivacyManager& manager);

/// The shipped privacy manager: the manager with its pop-up.
engine::Template PrivacyManagerTemplate();

}  // namespace BriskInternal
