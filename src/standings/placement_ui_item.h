#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace Stepdash {

class Activator;
class Placement;
class PlacementUIList;
class Player;

/// One row of the standings: "rank - name" on the racer's colour, the main
/// player's row marked. The row follows the racer that held its list
/// position when the race started, whatever its rank later; its animated
/// `position` is moved by `PlacementUIItem_RuntimeUpdate`.
class PlacementUIItem : public engine::Behaviour {
 public:
  engine::Ref<PlacementUIList> placementUIList;
  /// Animated list position, 1 = top.
  float position = 1;
  std::string playerName = "Guest 1234";
  bool isMainPlayerPlacement = true;
  engine::Ref<engine::ui::Text> textComponent;
  /// Tinted with the racer's colour.
  engine::Ref<engine::ui::Image> background;
  /// Index 1 shows the main player's marker.
  engine::Ref<Activator> mainPlayerMarkerActivator;
  /// Takes the row's opacity.
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<Placement> placement;
  /// Canvas units the label may take; a longer name is cut at a whole
  /// character and ends in an ellipsis. 0 leaves the label as long as it is.
  float maxLabelWidth = 0;

  Placement* GetPlacement() const;
  /// The followed racer's rank, or `position` when the row follows none.
  float PlacementValue() const;
  /// Takes the racer holding this row's list position now, its name and
  /// whether it is the main player, then paints and places the row.
  void RuntimeInitialize();
  /// Follows the current main player (a continue spawns a new racer).
  void ReconnectMainPlayerPlacement();
  /// Marker and background colour.
  void UpdateItemDisplay();
  /// Label text, place in the list and opacity. The label's number is the
  /// place in the list the row last arrived at (came within a quarter row
  /// of): the followed racer's rank once the row has glided there, so two
  /// racers trading places every step do not swap numbers in rows that have
  /// not moved. A row that starts, or takes over a new racer, shows its rank
  /// at once.
  void UpdatePosition();
  void RuntimeUpdate() { UpdatePosition(); }

  /// "rank - name", the name cut (whole characters, then "…") so the label
  /// is at most `maxWidth` wide at the label's font; no cut when
  /// `maxWidth` is 0 or less or there is no label to measure with.
  std::string ComposeLabel(int rank, const std::string& name) const;
  /// `name`, cut (whole characters, then "…") so `head` + it fits
  /// `maxLabelWidth` at the label's font.
  std::string FitName(const std::string& name, const std::string& head) const;

  /// The racer's interface colour (white without a racer).
  static engine::Color RacerColor(const Player* player);
  /// The racer's name as its name component holds it, empty without one.
  static std::string RacerName(const Player* player);

 private:
  // Composes the label of every rank of the race for this row's name and
  // has the label draw their words now: ranks swap back and forth all race
  // long, and a race frame neither measures nor draws text.
  void PrepareLabels();

  int LabelRank();

  engine::Ref<Placement> labelled_;
  bool reachedRacer_ = false;
  int arrivedRank_ = 0;
  int shownRank_ = -1;
  // The name the labels were composed for.
  std::string preparedName_;
  // Index: rank (0 while unranked).
  std::vector<std::string> composedByRank_;
};

}  // namespace Stepdash
