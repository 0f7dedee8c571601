#pragma once

#include <string>

#include "game_flow/singleton_template.h"

namespace Stepdash {

/// Names the wallet gems go to (a scene singleton).
class GemManager : public GameFramework::Template::SingletonTemplate<GemManager> {
 public:
  static inline const std::string moneyName = "Gem";

  static const std::string& MoneyName() { return moneyName; }
};

}  // namespace Stepdash
