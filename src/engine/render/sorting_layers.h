#pragma once

#include <string>

namespace engine {

/// The project's sorting layers, in drawing order. "Default" always exists
/// and has id 0; the game adds its own layers at start-up. Within a render
/// queue, renderers draw by layer order, then by their order in the layer.
class SortingLayers {
 public:
  /// Adds a layer after the existing ones (or returns the id it already has).
  static int Add(const std::string& name);
  /// The id of a layer; -1 when there is no such layer.
  static int NameToID(const std::string& name);
  /// The layer's name, or "" for an unknown id.
  static std::string IDToName(int id);
  /// Where the layer draws relative to the others (0 = first); 0 for an unknown id.
  static int GetLayerValueFromID(int id);
  /// Back to only "Default" (tests).
  static void Reset();
};

}  // namespace engine
