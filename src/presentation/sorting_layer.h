#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace Stepdash {

/// Puts its renderer on a sorting layer and order, once, when created.
class SortingLayer : public engine::Behaviour {
 public:
  std::string sortingLayerName = "Default";
  int orderInLayer = 0;

  void Awake() override;
};

}  // namespace Stepdash
