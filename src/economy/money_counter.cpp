/*
 * Keeps a label showing one wallet's amount, and builds such a counter from code. Both the change
 * event and OnEnable lead to UpdateCounter, which reads the amount afresh from MoneyManager, so no
 * running total is kept here that could drift from the stored one.
 */
#include "economy/money_counter.h"

#include <charconv>

#include "economy/money_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace VodUduzi {

void MoneyCounter::Awake() {
  moneyChange_ = engine::Subscription(MoneyManager::onMoneyChange, [this](const std::string& name) {
    if (name == moneyName) UpdateCounter();
  });
}

void MoneyCounter::OnEnable() { UpdateCounter(); }

void MoneyCounter::OnDestroy() { moneyChange_.Reset(); }

void MoneyCounter::UpdateCounter() {
  engine::ui::Text* text = textComponent.Get();
  if (!text) return;
  // A counter drawn digit by digit draws its digits once, the first time
  // it counts, and a pick-up mid-race draws nothing.
  if (!digitsPrepared_ && text->pieces != engine::ui::TextPieces::Whole) {
    // These eleven characters are all that a decimal int can contain, the minus sign included.
    text->Prepare("-0123456789");
    digitsPrepared_ = true;
  }
  const MoneyManager* manager = MoneyManager::Instance();
  const int amount = manager ? manager->GetMoney(moneyName) : 0;
  // Formatted into a kept buffer, so a counter ticking every pick-up does
  // not allocate once the string has grown.
  char digits[16];
  // The longest int, -2147483648, takes 11 characters, so 16 are enough and the conversion cannot
  // run out of room. No terminator is written; the end pointer marks the length.
  const auto end = std::to_chars(digits, digits + sizeof digits, amount).ptr;
  shown_.assign(digits, end);
  // The label is written only when its text differs, so a refresh with the same amount leaves it
  // untouched.
  if (text->text != shown_) text->text = shown_;
}

MoneyCounter* AddMoneyCounter(engine::Transform* canvas, const std::string& moneyName) {
  if (!canvas) {
    engine::Log::Warning("MoneyCounter : AddMoneyCounter : no canvas for the " + moneyName +
                         " counter");
    return nullptr;
  }
  using engine::GameObject;
  namespace ui = engine::ui;
  GameObject* root = GameObject::Create(moneyName + "Counter", canvas);
  ui::RectTransform* rect = root->AddComponent<ui::RectTransform>();
  rect->anchorMin = {1, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {1, 1};
  rect->sizeDelta = {260, 90};
  // Anchors and pivot all sit at the top-right corner, so this insets the panel 30 units from both
  // canvas edges.
  rect->SetAnchoredPosition({-30, -30});

  GameObject* badge = GameObject::Create("Icon", root->transform());
  ui::RectTransform* badgeRect = badge->AddComponent<ui::RectTransform>();
  badgeRect->anchorMin = {0, 0.5f};
  badgeRect->anchorMax = {0, 0.5f};
  badgeRect->pivot = {0, 0.5f};
  badgeRect->sizeDelta = {70, 70};
  ui::Image* icon = badge->AddComponent<ui::Image>();
  icon->sprite = ui::SpriteShapes::Circle(96);
  icon->color = engine::Color(0.3f, 0.95f, 0.85f);

  GameObject* label = GameObject::Create("Amount", root->transform());
  ui::RectTransform* labelRect = label->AddComponent<ui::RectTransform>();
  labelRect->anchorMin = {0, 0};
  labelRect->anchorMax = {1, 1};
  labelRect->pivot = {0.5f, 0.5f};
  // The label stretches with its parent, less 90 units: 260 - 90 = 170 wide. Centred it would span
  // 45 to 215; the shift of 45 below makes that 90 to 260, clear of the 70-wide badge and flush
  // with the right edge.
  labelRect->sizeDelta = {-90, 0};
  labelRect->SetAnchoredPosition({45, 0});
  ui::Text* text = label->AddComponent<ui::Text>();
  text->fontSize = 64;
  text->fontStyle = ui::FontStyle::Bold;
  text->alignment = ui::TextAnchor::MiddleRight;
  text->color = engine::Color::white();
  text->pieces = ui::TextPieces::Characters;

  MoneyCounter* counter = root->AddComponent<MoneyCounter>();
  counter->moneyName = moneyName;
  counter->textComponent = text;
  // The wallet name and label are set only after AddComponent, and an UpdateCounter without a
  // label returns early, so this call draws the first amount.
  counter->UpdateCounter();
  return counter;
}

}  // namespace VodUduzi
