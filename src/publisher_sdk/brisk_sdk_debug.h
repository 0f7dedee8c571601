#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace BriskInternal {

/// The SDK's corner of the debug overlay: the SDK's name and version at the
/// top-left corner of the safe area, and under it a panel of what the SDK is
/// doing (consent, analytics and its waiting events, cohort, ads pacing,
/// games) with a switch for the SDK's log and a way into the privacy
/// settings. Drawn whenever the engine paints its debug overlay (F3), at a
/// size that follows the screen's height.
class BriskSDKDebug : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "BriskSDKDebug";

  struct TextStyle {
    engine::Color textColor{0.5f, 0.5f, 0.5f, 1.0f};
  };

  int fontSize = 30;
  float top = 20;
  float left = 20;
  float screenHeightOfReference = 2048;
  TextStyle style;

  /// "Brisk SDK v0.1.8_IronSource debug".
  static std::string Label();
  /// Where the label goes on this screen (rendered pixels from the top-left
  /// corner) and how high its text is.
  engine::Vector2 LabelPosition() const;
  float LabelFontSize() const;
  /// What the panel shows now, a line each. Reads the SDK's state only: it
  /// asks the services nothing, so an open panel changes no service's log.
  static std::vector<std::string> StatusLines();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGUI();

  engine::Subscription gui_;
};

}  // namespace BriskInternal
