#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"

namespace RorOdoriz {

/// The registry of touch layers: names in drawing order, a layer's id is its
/// position. Controllers on higher ids are updated first. The game's scenes
/// register none, so every controller sits on id −1 unless a scene adds one.
class TouchLayer : public engine::Behaviour {
 public:
  std::unordered_map<std::string, int> touchLayerIDByName;
  std::vector<std::string> touchLayerNames;

  /// The live registry; one is created on its own scene object when none exists.
  static TouchLayer* Instance();
  /// The live registry, or null, without creating one.
  static TouchLayer* ExistingInstance();

  /// The id of a registered name; −1 otherwise (also without a registry).
  static int TouchLayerNameToID(const std::string& a_rLayerName);
  /// The name of an id; "" when out of range.
  static std::string TouchLayerIDToName(int a_iLayerID);
  /// Moves the name to the top (appending it when new).
  static void AddLayerOnTop(const std::string& a_rLayerName);
  /// The layers above it move down one id.
  static void RemoveLayer(const std::string& a_rLayerName);
  /// Counts every change of the layers (the registry's birth and death too):
  /// whoever caches an id compares it to know the cache is stale.
  static int Revision();

  void Awake() override;
  void OnDestroy() override;

 private:
  void RebuildIds();
  bool holder_ = false;
};

}  // namespace RorOdoriz
