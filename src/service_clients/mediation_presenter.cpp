/*
 * Draws the ads over the game from a tree of interface elements that is built once, hidden, and
 * then switched on and off. Mediation passes in engine-clock times, and Update works out the
 * countdowns, the bar and the close button from them. Presses go back to Mediation, which decides
 * whether they count and calls HideFullScreen; passing the closing time hides nothing here by
 * itself. Awake must have run Build before any Show method is used. Labels with translated text
 * are collected during Build so that a language change can write them again.
 */
#include "service_clients/mediation_presenter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/localisation/localisation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "service_clients/mediation.h"

namespace service_clients {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Sprite;
using engine::ui::SpriteShapes;
using engine::ui::Text;
using engine::ui::TextAnchor;

// Holds the one live presenter: Awake fills it and OnDestroy empties it.
engine::Ref<MediationPresenter>& Slot() {
  static engine::Ref<MediationPresenter> slot;
  return slot;
}

// The stand-in network's look: a dark stage, the yellow "Ad" mark every
// network puts on its ads, and two made-up creatives.
constexpr Color kStage{0.06f, 0.07f, 0.11f, 1};
constexpr Color kAdMark{1.0f, 0.80f, 0.16f, 1};
constexpr Color kInk{0.10f, 0.11f, 0.16f, 1};
constexpr Color kMuted{0.72f, 0.75f, 0.82f, 1};
constexpr Color kInstall{0.20f, 0.74f, 0.42f, 1};

// Made once per Build, so the banner and both creatives draw with the same sprites.
struct Shapes {
  std::shared_ptr<Sprite> card = SpriteShapes::RoundedRect(128, 128, 48);
  std::shared_ptr<Sprite> pill = SpriteShapes::RoundedRect(128, 128, 62);
  std::shared_ptr<Sprite> circle = SpriteShapes::Circle(128);
  std::shared_ptr<Sprite> interstitialArt =
      SpriteShapes::Gradient(4, 64, Color(0.36f, 0.20f, 0.78f, 1), Color(0.12f, 0.74f, 0.86f, 1));
  std::shared_ptr<Sprite> rewardedArt =
      SpriteShapes::Gradient(4, 64, Color(0.93f, 0.33f, 0.45f, 1), Color(1.0f, 0.66f, 0.26f, 1));
};

using engine::ui::Element;
using engine::ui::Stretched;

// Ad surfaces catch every pointer: a tap on an ad never reaches the game's
// interface under it.
Image* Fill(GameObject* go, const std::shared_ptr<Sprite>& sprite, Color color) {
  return engine::ui::AddImage(go, sprite, color, true);
}

Text* Label(GameObject* go, const std::string& text, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = true) {
  return engine::ui::AddLabel(
      go, text, size, color,
      {.fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal,
       .alignment = alignment});
}

// The labels Build words, gathered for the presenter (set only while it builds).
std::vector<std::pair<Text*, std::string>>* wording = nullptr;

// A label showing the text of `stringId` in the player's language; the
// presenter writes it again when the language changes.
Text* Worded(GameObject* go, const char* stringId, int size, Color color,
             TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = true) {
  Text* label = Label(go, engine::Localisation::GetString(stringId), size, color, alignment, bold);
  // Outside Build the pointer is null, and a label made then would keep the language it was
  // created in.
  if (wording) wording->emplace_back(label, stringId);
  return label;
}

void TextAt(GameObject* parent, const char* name, const char* stringId, int size, Color color,
            Vector2 anchor, Vector2 position, Vector2 box,
            TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = true) {
  Worded(Element(name, parent, anchor, position, box), stringId, size, color, alignment, bold);
}

// The yellow "Ad" mark with the word beside it, at the top left.
// The mark is wide enough for the word "Ad" in every language ("Реклама").
void AdvertisementMark(GameObject* parent, const char* words, Vector2 anchor, Vector2 position) {
  constexpr float width = 170;
  GameObject* mark =
      Element("AdMark", parent, anchor, position + Vector2(width / 2 - 48, 0), {width, 60});
  // The mark is decoration and takes no pointer, leaving a tap on it to the ad surface behind.
  Fill(mark, SpriteShapes::RoundedRect(64, 64, 14), kAdMark)->raycastTarget = false;
  Worded(Element("Label", mark, {0.5f, 0.5f}, {0, 0}, {width - 16, 60}), "ad.mark", 38, kInk);
  // Boxes are placed by their centres. Relative to position, the mark runs from -48 to 122; the
  // words are centred at 454 in a box 600 wide, so they start at 154, which leaves a gap of 32.
  TextAt(parent, "Advertisement", words, 40, kMuted, anchor,
         position + Vector2(width - 26 + 310, 0), {600, 60}, TextAnchor::MiddleLeft, false);
}

// Takes a plain function pointer, so a handler cannot capture anything that might be gone when the
// button is pressed.
engine::ui::Button* Pressable(GameObject* go, void (*onPress)()) {
  auto* button = go->AddComponent<engine::ui::Button>();
  button->onClick.Subscribe([onPress] { onPress(); });
  return button;
}

// The made-up product of a creative: its picture, name, line and the
// install button.
void Creative(GameObject* parent, const Shapes& shapes, const std::shared_ptr<Sprite>& art,
              const char* title, const char* line, float centreY) {
  const Vector2 centre(0.5f, 0.5f);
  GameObject* card = Element("Creative", parent, centre, {0, centreY}, {900, 1080});
  Fill(card, shapes.card, Color(1, 1, 1, 1));
  // Hung from the card's top edge: 620 high and centred at -330, it leaves 20 units above, the
  // same as on either side (900 - 860, halved).
  GameObject* picture = Element("Picture", card, {0.5f, 1}, {0, -330}, {860, 620});
  Fill(picture, art, Color(1, 1, 1, 1))->type = Image::Type::Simple;
  // The product's icon: a big round token with a smaller one on it.
  GameObject* icon = Element("Icon", picture, centre, {0, 20}, {300, 300});
  Fill(icon, shapes.circle, Color(1, 1, 1, 0.92f));
  GameObject* inner = Element("Inner", icon, centre, {0, 0}, {170, 170});
  Fill(inner, shapes.circle, Color(1.0f, 0.80f, 0.16f, 1));
  TextAt(card, "Title", title, 76, kInk, {0.5f, 0}, {0, 360}, {860, 100});
  TextAt(card, "Line", line, 44, Color(0.38f, 0.40f, 0.48f, 1), {0.5f, 0}, {0, 275}, {860, 70},
         TextAnchor::MiddleCenter, false);
  GameObject* install = Element("AdInstall", card, {0.5f, 0}, {0, 130}, {560, 140});
  Fill(install, shapes.pill, kInstall);
  // Both creatives have this button, but Mediation fires a click only while an interstitial is
  // showing.
  Pressable(install, [] { Mediation::ClickFullScreenAd(); });
  Worded(Stretched("Label", install), "ad.install", 60, Color(1, 1, 1, 1));
}

}  // namespace

MediationPresenter* MediationPresenter::Instance() { return Slot().Get(); }

// Callers use the result straight away, so AddComponent has to run Awake, and with it Build,
// before it returns.
MediationPresenter* MediationPresenter::Ensure() {
  if (MediationPresenter* presenter = Instance()) return presenter;
  GameObject* object = GameObject::Create(kObjectName);
  // Keeps the object through scene loads; without it an ad on screen would vanish with the scene.
  engine::DontDestroyOnLoad(object);
  return object->AddComponent<MediationPresenter>();
}

void MediationPresenter::Awake() {
  // A second presenter removes itself before it takes the slot or builds anything, so its element
  // pointers stay null.
  if (Instance() && Instance() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Slot() = this;
  Build();
}

void MediationPresenter::OnDestroy() {
  // Dropped first, so that a language change cannot call Reword on a presenter that is going away.
  languageChange_.Reset();
  // A rejected duplicate passes through here too and must not clear the slot of the presenter in
  // use.
  if (Instance() == this) Slot().Reset();
}

// Creates the whole tree with the banner, both ads and the close button inactive. Order matters:
// later siblings are drawn over earlier ones, which is why the close button comes last.
void MediationPresenter::Build() {
  wording_.clear();
  // Open only during Build: Worded adds its labels to wording_ through this pointer, and it is set
  // back to null at the end.
  wording = &wording_;
  const Shapes shapes;
  engine::ui::AddScaledCanvas(gameObject(), kSortingOrder, {1080, 1920}, 0.5f);

  // The banner keeps to the safe area; the full-screen ads cover everything.
  safeArea_ = GameObject::Create("SafeArea", transform());
  safeArea_->AddComponent<RectTransform>()->SetStretch();
  banner_ = GameObject::Create("AdBanner", safeArea_->transform());
  auto* bannerRect = banner_->AddComponent<RectTransform>();
  // Anchored to both bottom corners with no extra width, the strip is as wide as the safe area and
  // rises kBannerHeight from its lower edge.
  bannerRect->anchorMin = {0, 0};
  bannerRect->anchorMax = {1, 0};
  bannerRect->pivot = {0.5f, 0};
  bannerRect->sizeDelta = {0, kBannerHeight};
  Fill(banner_, nullptr, Color(0.98f, 0.98f, 0.99f, 1));
  Pressable(banner_, [] { Mediation::ClickBanner(); });
  GameObject* rule = GameObject::Create("Rule", banner_->transform());
  auto* ruleRect = rule->AddComponent<RectTransform>();
  ruleRect->anchorMin = {0, 1};
  ruleRect->anchorMax = {1, 1};
  ruleRect->pivot = {0.5f, 1};
  ruleRect->sizeDelta = {0, 4};
  Fill(rule, nullptr, Color(0.80f, 0.82f, 0.88f, 1))->raycastTarget = false;
  GameObject* icon = Element("Icon", banner_, {0, 0.5f}, {150, -4}, {104, 104});
  Fill(icon, shapes.interstitialArt, Color(1, 1, 1, 1))->raycastTarget = false;
  // Wide enough for the word in every language; drawn over the icon's corner.
  GameObject* mark = Element("AdMark", banner_, {0, 1}, {63, -30}, {110, 40});
  Fill(mark, shapes.card, kAdMark)->raycastTarget = false;
  Worded(Element("Label", mark, {0.5f, 0.5f}, {0, 0}, {100, 40}), "ad.mark", 28, kInk);
  TextAt(banner_, "Title", "ad.interstitial_title", 46, kInk, {0, 0.5f}, {460, 22}, {480, 60},
         TextAnchor::MiddleLeft);
  TextAt(banner_, "Line", "ad.banner_line", 34, Color(0.42f, 0.44f, 0.52f, 1), {0, 0.5f},
         {460, -30}, {480, 50}, TextAnchor::MiddleLeft, false);
  GameObject* install = Element("Install", banner_, {1, 0.5f}, {-160, 0}, {240, 96});
  // Only a picture of a button. The whole banner is the Button, so with raycasts off a tap here
  // reaches it and counts as a banner click.
  Fill(install, shapes.pill, kInstall)->raycastTarget = false;
  Worded(Stretched("Label", install), "ad.install", 38, Color(1, 1, 1, 1));
  banner_->SetActive(false);

  interstitial_ = Stretched("AdInterstitial", gameObject());
  Fill(interstitial_, nullptr, kStage);
  AdvertisementMark(interstitial_, "ad.advertisement", {0, 1}, {100, -110});
  Creative(interstitial_, shapes, shapes.interstitialArt, "ad.interstitial_title",
           "ad.interstitial_line", 0);
  TextAt(interstitial_, "Footer", "ad.footer", 36, kMuted, {0.5f, 0}, {0, 150}, {900, 60},
         TextAnchor::MiddleCenter, false);
  GameObject* countdown = Element("AdCountdown", interstitial_, {1, 1}, {-110, -110}, {110, 110});
  Fill(countdown, shapes.circle, Color(1, 1, 1, 0.16f))->raycastTarget = false;
  // The badge sits exactly where the close button goes, in the top right corner. Update keeps just
  // one of the two active while an interstitial is up.
  countdownBadge_ = countdown;
  countdown_ = Label(Stretched("Label", countdown), "5", 52, Color(1, 1, 1, 1));
  interstitial_->SetActive(false);

  rewarded_ = Stretched("AdRewarded", gameObject());
  Fill(rewarded_, nullptr, kStage);
  AdvertisementMark(rewarded_, "ad.rewarded_advertisement", {0, 1}, {100, -110});
  Creative(rewarded_, shapes, shapes.rewardedArt, "ad.rewarded_title", "ad.rewarded_line", 60);
  // Square ends: a filled bar cannot follow a rounded track.
  GameObject* track = Element("Track", rewarded_, {0.5f, 0}, {0, 300}, {900, 28});
  Fill(track, nullptr, Color(1, 1, 1, 0.16f))->raycastTarget = false;
  GameObject* bar = Stretched("Bar", track);
  rewardedBar_ = Fill(bar, nullptr, kAdMark);
  // A filled image is cut off at fillAmount, so progress is drawn without resizing the bar.
  rewardedBar_->type = Image::Type::Filled;
  rewardedBar_->fillMethod = Image::FillMethod::Horizontal;
  rewardedBar_->fillAmount = 0;
  rewardedBar_->raycastTarget = false;
  GameObject* rewardedCountdown = Element("AdCountdown", rewarded_, {0.5f, 0}, {0, 200}, {900, 70});
  rewardedCountdown_ = Label(rewardedCountdown, "", 48, Color(1, 1, 1, 1));
  // Shares its place with the countdown text; Update swaps them when the reward is granted.
  grantedBadge_ = Element("AdRewardGranted", rewarded_, {0.5f, 0}, {0, 200}, {620, 110});
  Fill(grantedBadge_, shapes.pill, kInstall)->raycastTarget = false;
  Worded(Stretched("Label", grantedBadge_), "ad.reward_granted", 54, Color(1, 1, 1, 1));
  rewarded_->SetActive(false);

  // One close button serves both, on top of whichever shows.
  close_ = Element("AdClose", gameObject(), {1, 1}, {-110, -110}, {110, 110});
  Fill(close_, shapes.circle, Color(1, 1, 1, 0.92f));
  Pressable(close_, [] { Mediation::CloseFullScreenAd(); });
  Label(Stretched("Label", close_), "X", 56, kInk);
  close_->SetActive(false);
  wording = nullptr;
  languageChange_ =
      engine::Subscription(engine::Localisation::onSelectedLanguageChange, [this] { Reword(); });
}

void MediationPresenter::Reword() {
  // The rewarded countdown is not in this list, because its text contains a number that Update has
  // to put in.
  for (auto& [label, id] : wording_) label->text = engine::Localisation::GetString(id);
  // The countdown's words are written again on its next second.
  lastSecondsShown_ = -1;
}

void MediationPresenter::Layout() {
  // The banner's frame follows the safe area (in rendered pixels, y up).
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  // At least 1, so the divisions below are defined even when the screen reports no size.
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  engine::Rect safe = engine::Screen::safeArea();
  // An empty safe area would squeeze the banner to nothing, so the whole screen is used instead.
  if (safe.width <= 0 || safe.height <= 0) safe = engine::Rect(0, 0, w, h);
  auto* rt = safeArea_->GetComponent<RectTransform>();
  // Anchors are fractions of the screen, so canvas scaling does not matter. On a screen 2400 high
  // with a safe area from 100 to 2300, they are about 0.042 and 0.958.
  rt->anchorMin = {safe.x / w, safe.y / h};
  rt->anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
  rt->sizeDelta = {0, 0};
  rt->SetAnchoredPosition({0, 0});
}

void MediationPresenter::ShowInterstitial(double closableAt, double closesAt) {
  kind_ = Kind::Interstitial;
  closableAt_ = closableAt;
  closesAt_ = closesAt;
  // No countdown can be -1, so the next Update is sure to write the text, even if the last ad
  // stopped on the same number.
  lastSecondsShown_ = -1;
  rewarded_->SetActive(false);
  interstitial_->SetActive(true);
  // Run at once, so the ad does not appear with the button or countdown left over from the one
  // before.
  Update();
}

void MediationPresenter::ShowRewarded(double startsAt, double endsAt) {
  kind_ = Kind::Rewarded;
  startsAt_ = startsAt;
  closesAt_ = endsAt;
  // Must be cleared before Update runs, or the new video would open with a full bar, the badge and
  // a close button.
  rewardGranted_ = false;
  lastSecondsShown_ = -1;
  interstitial_->SetActive(false);
  rewarded_->SetActive(true);
  Update();
}

void MediationPresenter::ShowRewardGranted() {
  rewardGranted_ = true;
  // Swaps the countdown for the badge and brings up the close button without waiting for the next
  // frame.
  Update();
}

void MediationPresenter::HideFullScreen() {
  kind_ = Kind::None;
  interstitial_->SetActive(false);
  rewarded_->SetActive(false);
  // The close button is not a child of either ad, so hiding them does not hide it.
  close_->SetActive(false);
}

void MediationPresenter::SetBanner(bool visible) {
  // Placed before it is shown, so the banner does not flash up in an outdated safe area.
  Layout();
  banner_->SetActive(visible);
}

void MediationPresenter::Update() {
  Layout();
  const double now = engine::Time::realtimeSinceStartup();
  switch (kind_) {
    case Kind::None:
      // With no full-screen ad there is nothing to count, but Layout has already run, so a banner
      // still follows the safe area.
      return;
    case Kind::Interstitial: {
      // The same clock, time and comparison as in Mediation::CloseFullScreenAd, so the button does
      // not appear before a press on it would be accepted.
      const bool closable = now >= closableAt_;
      close_->SetActive(closable);
      countdownBadge_->SetActive(!closable);
      // Rounded up, so that 2.8 seconds left reads 3 and the last second reads 1, not 0. The max
      // keeps a late frame from giving a negative number.
      const int seconds = static_cast<int>(std::ceil(std::max(0.0, closableAt_ - now)));
      // The text is written only when the number changes, not on each frame.
      if (seconds != lastSecondsShown_) {
        lastSecondsShown_ = seconds;
        countdown_->text = std::to_string(seconds);
      }
      return;
    }
    case Kind::Rewarded: {
      // Keeps the division below defined when a video starts and ends at the same moment.
      const double length = std::max(1e-6, closesAt_ - startsAt_);
      // The share of the video played: from 10 to 40, a clock at 25 gives 0.5. Once the reward is
      // granted the bar is held full, whatever the clock says.
      rewardedBar_->fillAmount =
          rewardGranted_ ? 1.0f
                         : static_cast<float>(std::clamp((now - startsAt_) / length, 0.0, 1.0));
      // Waits for the grant, not for the clock: Mediation marks the video as ended before it calls
      // ShowRewardGranted, so a press is accepted as soon as the button is there.
      close_->SetActive(rewardGranted_);
      grantedBadge_->SetActive(rewardGranted_);
      rewardedCountdown_->gameObject()->SetActive(!rewardGranted_);
      const int seconds = static_cast<int>(std::ceil(std::max(0.0, closesAt_ - now)));
      if (seconds != lastSecondsShown_) {
        lastSecondsShown_ = seconds;
        rewardedCountdown_->text = engine::FormatLocalised(
            engine::Localisation::GetString("ad.reward_in"), {std::to_string(seconds)});
      }
      return;
    }
  }
}

}  // namespace service_clients
