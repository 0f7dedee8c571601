#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine::ui {
class Button;
}

namespace packages::rate_box {

struct RateBoxTexts;

/// How the rating dialog looks: a white card with five gold stars on a
/// shade over the game, laid out for a 1080 x 1920 screen and scaled to fit.
struct RateBoxLook {
  static constexpr float referenceWidth = 1080;
  static constexpr float referenceHeight = 1920;
  static constexpr float cardWidth = 880;
  static constexpr float starSize = 118;
  static constexpr engine::Color dim{0.02f, 0.03f, 0.08f, 0.6f};
  static constexpr engine::Color card{1, 1, 1, 1};
  static constexpr engine::Color ink{0.11f, 0.14f, 0.24f, 1};
  static constexpr engine::Color muted{0.38f, 0.42f, 0.52f, 1};
  static constexpr engine::Color star{1.0f, 0.76f, 0.16f, 1};
  static constexpr engine::Color primary{0.98f, 0.55f, 0.12f, 1};
  static constexpr engine::Color primaryText{1, 1, 1, 1};
  static constexpr engine::Color secondary{0.91f, 0.92f, 0.96f, 1};
};

/// On the dialog's root: hands its buttons' clicks to the rate box.
class RateBoxDialog : public engine::Behaviour {
 public:
  /// Listens to the buttons there are (null ones are left out).
  void Connect(engine::ui::Button* rate, engine::ui::Button* postpone, engine::ui::Button* reject);
  void OnDestroy() override;

 private:
  engine::Subscription rate_, postpone_, reject_;
};

/// Builds the dialog in the active scene, kept across loads, on its own
/// canvas: "RateBox/Card" with its `Title`, `Stars` (`Star1`..`Star5`),
/// `Message`, `RateButton`, `LaterButton` and `NeverButton` (a button whose
/// text is empty is left out).
engine::GameObject* BuildRateBoxDialog(const RateBoxTexts& texts);

}  // namespace packages::rate_box
