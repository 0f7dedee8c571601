#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace VodUduzi {

/// Shows one wallet's amount in decimal in a label; refreshed when enabled
/// and on every change of that wallet (changes of other wallets are
/// ignored).
class MoneyCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textComponent;
  std::string moneyName;

  /// Writes the wallet's amount into the label now.
  void UpdateCounter();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Subscription moneyChange_;
  std::string shown_;
  bool digitsPrepared_ = false;
};

/// Adds a wallet counter to the top-right corner of a canvas: a gem-coloured
/// badge with the amount beside it. Answers the counter (null without a
/// canvas).
MoneyCounter* AddMoneyCounter(engine::Transform* canvas, const std::string& moneyName);

}  // namespace VodUduzi
