/*
 * Builds the rating dialog in code and joins its buttons to the RateBox instance.
 * BuildRateBoxDialog lays down shade, shadow and card, then fills the card from fixed offsets
 * measured down from its top edge. Pill returns null for a choice without a text, and Connect
 * accepts such nulls, so the builder needs no special case for missing buttons. The subscriptions
 * live in a component on the root and are reset when it is destroyed.
 */
#include "packages/rate_box/rate_box_dialog.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/elements.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "packages/rate_box/rate_box.h"

namespace packages::rate_box {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Sprite;
using engine::ui::Text;
using engine::ui::TextAnchor;
using Look = RateBoxLook;

using engine::ui::AddImage;
using engine::ui::Element;
using engine::ui::Stretched;

Text* Label(GameObject* go, const std::string& text, int size, Color color, bool bold, bool wrap) {
  return engine::ui::AddLabel(
      go, text, size, color,
      {.fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal,
       .wrap = wrap,
       .lineSpacing = 1.15f});
}

// A pill with its label, or nothing without a text (that choice is not offered).
engine::ui::Button* Pill(GameObject* card, const char* name, const std::string& text, float top,
                         float width, float across, bool primary,
                         const std::shared_ptr<Sprite>& pill) {
  if (text.empty()) return nullptr;
  constexpr float kHeight = 128;
  // The anchor is the card's top middle and positions name the centre, so a distance down from the
  // top becomes a negative y: a top of 520 gives -(520 + 64) = -584.
  GameObject* go = Element(name, card, {0.5f, 1}, {across, -(top + kHeight / 2)}, {width, kHeight});
  AddImage(go, pill, primary ? Look::primary : Look::secondary, true);
  auto* button = go->AddComponent<engine::ui::Button>();
  Label(Stretched("Label", go), text, primary ? 52 : 46, primary ? Look::primaryText : Look::ink,
        true, false);
  return button;
}

}  // namespace

void RateBoxDialog::Connect(engine::ui::Button* rate, engine::ui::Button* postpone,
                            engine::ui::Button* reject) {
  // The handlers capture nothing and look up the instance at the click, so they hold no pointer to
  // this component or its buttons.
  if (rate) rate_ = engine::Subscription(rate->onClick, [] { RateBox::Instance().Rate(); });
  if (postpone)
    postpone_ = engine::Subscription(postpone->onClick, [] { RateBox::Instance().Postpone(); });
  if (reject) reject_ = engine::Subscription(reject->onClick, [] { RateBox::Instance().Reject(); });
}

void RateBoxDialog::OnDestroy() {
  rate_.Reset();
  postpone_.Reset();
  reject_.Reset();
}

GameObject* BuildRateBoxDialog(const RateBoxTexts& texts) {
  GameObject* root = Stretched(RateBox::kObjectName, nullptr);
  engine::DontDestroyOnLoad(root);
  engine::ui::AddScaledCanvas(root, RateBox::kSortingOrder,
                              {Look::referenceWidth, Look::referenceHeight}, 0.5f);

  // The shade takes every tap that misses the card's buttons, so the game
  // under it waits for the answer.
  GameObject* dim = Stretched("Dim", root);
  AddImage(dim, nullptr, Look::dim, true);
  dim->AddComponent<engine::ui::EventTrigger>();

  const auto cardShape = engine::ui::SpriteShapes::RoundedRect(128, 128, 48);
  const auto pill = engine::ui::SpriteShapes::RoundedRect(160, 160, 74);
  const auto star = engine::ui::SpriteShapes::Star(192);
  // Only when both lower choices are offered do they share a row; a single one takes the full
  // width.
  const bool twoBelow = !texts.postponeButtonText.empty() && !texts.rejectButtonText.empty();
  // Top to bottom: title, stars, message, rate, then later and never side by side.
  const float titleTop = 70, starsTop = 196, messageTop = 352, rateTop = 520;
  // Each top is the one above plus its height and a gap: 520 + 128 + 28 = 676 here, and 676 + 128
  // + 70 = 874 for the card. The height does not depend on the texts, so the lower row keeps its
  // space even when it is empty.
  const float lowerTop = rateTop + 128 + 28;
  const float height = lowerTop + 128 + 70;

  // Ten units wider than the card and 14 lower, so it shows 5 units at each side and 14 below.
  GameObject* shadow =
      Element("Shadow", root, {0.5f, 0.5f}, {0, -14}, {Look::cardWidth + 10, height});
  AddImage(shadow, cardShape, Color(0, 0, 0, 0.25f), false);
  GameObject* card = Element("Card", root, {0.5f, 0.5f}, {0, 0}, {Look::cardWidth, height});
  AddImage(card, cardShape, Look::card, true);
  // Set up like the shade, so a tap on the card between its buttons stops here too.
  card->AddComponent<engine::ui::EventTrigger>();

  Label(Element("Title", card, {0.5f, 1}, {0, -(titleTop + 50)}, {Look::cardWidth - 100, 100}),
        texts.title, 68, Look::ink, true, false);
  // Five stars and the four gaps between them: 5 * 118 + 4 * 22 = 678 wide. The 22 must match the
  // gap in the loop below.
  GameObject* stars = Element("Stars", card, {0.5f, 1}, {0, -(starsTop + Look::starSize / 2)},
                              {5 * Look::starSize + 4 * 22, Look::starSize});
  const char* starNames[] = {"Star1", "Star2", "Star3", "Star4", "Star5"};
  for (int i = 0; i < 5; ++i) {
    // Star 2 is the middle one, at 0. With a step of 118 + 22 = 140 the centres lie at -280, -140,
    // 0, 140 and 280.
    const float across = (static_cast<float>(i) - 2) * (Look::starSize + 22);
    // A star is drawn whole, not sliced like the rounded shapes.
    AddImage(
        Element(starNames[i], stars, {0.5f, 0.5f}, {across, 0}, {Look::starSize, Look::starSize}),
        star, Look::star, false)
        ->type = Image::Type::Simple;
  }
  // The one label here that wraps. Its box is fixed at 140 high, so a longer message does not push
  // the buttons down.
  Label(Element("Message", card, {0.5f, 1}, {0, -(messageTop + 70)}, {Look::cardWidth - 90, 140}),
        texts.message, 40, Look::muted, false, true);

  const float wide = Look::cardWidth - 160;
  auto* rate = Pill(card, "RateButton", texts.rateButtonText, rateTop, wide, 0, true, pill);
  // With both choices and a full width of 720, each pill is (720 - 28) / 2 = 346 wide and sits
  // (346 + 28) / 2 = 187 from the middle, which leaves the 28 gap between them.
  const float half = twoBelow ? (wide - 28) / 2 : wide;
  const float apart = twoBelow ? (half + 28) / 2 : 0;
  auto* later =
      Pill(card, "LaterButton", texts.postponeButtonText, lowerTop, half, -apart, false, pill);
  auto* never = Pill(card, "NeverButton", texts.rejectButtonText, lowerTop, half,
                     texts.postponeButtonText.empty() ? 0 : apart, false, pill);
  // The component sits on the root, so destroying the root also ends the button subscriptions.
  root->AddComponent<RateBoxDialog>()->Connect(rate, later, never);
  return root;
}

}  // namespace packages::rate_box
