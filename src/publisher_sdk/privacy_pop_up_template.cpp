#include "publisher_sdk/privacy_pop_up_template.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/elements.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "packages/localisation/localised_ui_text.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/privacy_buttons.h"
#include "publisher_sdk/privacy_settings_pop_up.h"
#include "publisher_sdk/privacy_settings_pop_up_screen_controller.h"
#include "publisher_sdk/privacy_toggles.h"

namespace BriskInternal {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;
using Look = PrivacyPopUpLook;

// The partners' privacy policies: designer data, none in this build.
const std::string kPartnerPrivacyPolicyUrl;

struct Shapes {
  std::shared_ptr<engine::ui::Sprite> card = engine::ui::SpriteShapes::RoundedRect(128, 128, 48);
  std::shared_ptr<engine::ui::Sprite> pill = engine::ui::SpriteShapes::RoundedRect(160, 160, 74);
  std::shared_ptr<engine::ui::Sprite> knob = engine::ui::SpriteShapes::Circle(128);
};

using engine::ui::AddImage;
using engine::ui::Element;
using engine::ui::Stretched;

// A label showing the text of `stringId` in the player's language (none
// for an empty id: the links write their addresses themselves).
Text* Write(GameObject* go, const std::string& stringId, int size, Color color,
            TextAnchor alignment, bool bold, bool wrap = false) {
  auto* label = engine::ui::AddLabel(
      go, "", size, color,
      {.fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal,
       .alignment = alignment,
       .wrap = wrap,
       .lineSpacing = 1.15f});
  if (!stringId.empty()) {
    auto* localised = go->AddComponent<packages::localisation::LocalisedUIText>();
    localised->localisedText.localisationID = stringId;
    localised->text = engine::Ref<Text>(label);
    localised->Refresh();
  }
  return label;
}

// The card a screen sits on, with its soft shadow. Its parts are stacked
// from its top edge down (`cursor`, reference units); its height follows
// them once the last is placed.
class Card {
 public:
  Card(GameObject* screen, const Shapes& shapes) : shapes_(shapes) {
    shadow_ = Element("Shadow", screen, {0.5f, 0.5f}, {0, -14}, {Look::cardWidth + 10, 0});
    AddImage(shadow_, shapes.card, Color(0, 0, 0, 0.25f), false);
    card_ = Element("Card", screen, {0.5f, 0.5f}, {0, 0}, {Look::cardWidth, 0});
    // The card takes the taps that miss its controls, so they reach nothing below.
    AddImage(card_, shapes.card, Look::card, true);
    card_->AddComponent<engine::ui::EventTrigger>();
  }

  const Shapes& shapes() const { return shapes_; }

  /// The next part: `height` tall after `gap`, centred across the card.
  GameObject* Next(const char* name, float gap, float height, float width = Look::cardWidth - 120,
                   float across = 0) {
    cursor_ += gap;
    GameObject* go =
        Element(name, card_, {0.5f, 1}, {across, -(cursor_ + height / 2)}, {width, height});
    cursor_ += height;
    return go;
  }
  /// A part beside the last one, on the same line.
  GameObject* Beside(const char* name, float height, float width, float across) {
    cursor_ -= height;
    return Next(name, 0, height, width, across);
  }

  void Finish(float bottomPadding) {
    const float height = cursor_ + bottomPadding;
    card_->GetComponent<RectTransform>()->sizeDelta.y = height;
    shadow_->GetComponent<RectTransform>()->sizeDelta.y = height + 10;
  }

 private:
  const Shapes& shapes_;
  GameObject* shadow_ = nullptr;
  GameObject* card_ = nullptr;
  float cursor_ = 0;
};

void Title(Card& card, const char* text) {
  Write(card.Next("Title", 70, 110), text, 74, Look::ink, TextAnchor::MiddleCenter, true);
}

// A pill button with its label; `primary` is the filled call to action.
template <class Handler>
Handler* PillButton(GameObject* go, const Shapes& shapes, const char* label, bool primary) {
  AddImage(go, shapes.pill, primary ? Look::primary : Look::secondary, true);
  go->AddComponent<engine::ui::Button>();
  GameObject* text = Stretched("Label", go);
  Write(text, label, 50, primary ? Look::primaryText : Look::ink, TextAnchor::MiddleCenter, true);
  return go->AddComponent<Handler>();
}

// A policy link: its name, and the address under it (written by the link).
// A link the build has no address for takes no room on the card (it hides
// itself on its first frame).
template <class Link>
Link* LinkButton(Card& card, const char* name, const char* label, const std::string& address) {
  GameObject* go = address.empty() ? card.Next(name, 0, 0) : card.Next(name, 24, 100);
  // Transparent, but it takes the tap.
  AddImage(go, nullptr, Color(1, 1, 1, 0), true);
  go->AddComponent<engine::ui::Button>()->transition = engine::ui::Selectable::Transition::None;
  GameObject* title = Element("Label", go, {0.5f, 1}, {0, -25}, {Look::cardWidth - 140, 50});
  Write(title, label, 40, Look::link, TextAnchor::MiddleCenter, true);
  GameObject* shown = Element("Address", go, {0.5f, 0}, {0, 22}, {Look::cardWidth - 140, 40});
  auto* link = go->AddComponent<Link>();
  link->textComponent = Write(shown, "", 28, Look::muted, TextAnchor::MiddleCenter, false);
  return link;
}

// Slides a switch's knob to the side its toggle stands on.
class PrivacySwitchKnob : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Toggle> toggle;
  engine::Ref<RectTransform> knob;
  float travel = 0;

  void LateUpdate() override {
    const engine::ui::Toggle* t = toggle.Get();
    RectTransform* k = knob.Get();
    if (t && k) k->SetAnchoredPosition({t->isOn() ? travel : -travel, 0});
  }
};

// One consent: what it is, a line on what it means, and its switch.
template <class ToggleKind>
ToggleKind* ConsentRow(Card& card, const char* name, const char* toggleName, const char* label,
                       const char* explanation) {
  GameObject* row = card.Next(name, 24, Look::rowHeight, Look::cardWidth - 100);
  GameObject* title = Element("Label", row, {0, 1}, {290, -40}, {580, 64});
  Write(title, label, 48, Look::ink, TextAnchor::MiddleLeft, true);
  GameObject* detail = Element("Explanation", row, {0, 1}, {290, -130}, {580, 110});
  Write(detail, explanation, 34, Look::muted, TextAnchor::UpperLeft, false, true);

  const Vector2 trackSize(170, 96);
  GameObject* track = Element(toggleName, row, {1, 1}, {-95, -62}, trackSize);
  Image* background = AddImage(track, card.shapes().pill, Look::switchOff, true);
  auto* control = track->AddComponent<engine::ui::Toggle>();
  control->targetGraphic = background;
  GameObject* on = Stretched("On", track);
  control->graphic = AddImage(on, card.shapes().pill, Look::switchOn, false);
  GameObject* knob = Element("Knob", track, {0.5f, 0.5f}, {0, 0}, {80, 80});
  AddImage(knob, card.shapes().knob, Look::card, false)->type = Image::Type::Simple;
  auto* slide = track->AddComponent<PrivacySwitchKnob>();
  slide->toggle = control;
  slide->knob = knob->GetComponent<RectTransform>();
  slide->travel = (trackSize.x - trackSize.y) / 2;
  return track->AddComponent<ToggleKind>();
}

GameObject* BuildWelcome(GameObject* popUp, const Shapes& shapes, const std::string& policy) {
  GameObject* screen = Stretched("WelcomeScreen", popUp);
  Card card(screen, shapes);
  Title(card, "privacy.welcome_title");
  Write(card.Next("Message", 36, 440, Look::cardWidth - 130), "privacy.welcome_message", 40,
        Look::ink, TextAnchor::UpperCenter, false, true);
  const float wide = Look::cardWidth - 160;
  PillButton<Button_OK_WelcomeScreen>(card.Next("OKButton", 40, Look::buttonHeight, wide), shapes,
                                      "privacy.ok", true);
  PillButton<Button_ManageDataSettings_WelcomeScreen>(
      card.Next("ManageDataSettingsButton", 28, Look::buttonHeight, wide), shapes, "privacy.manage",
      false);
  LinkButton<Button_PrivacyPolicyLink>(card, "PrivacyPolicyButton", "privacy.policy", policy);
  card.Finish(70);
  return screen;
}

struct DataSettingsParts {
  GameObject* screen = nullptr;
  PrivacyToggleBase* analytics = nullptr;
  PrivacyToggleBase* ads = nullptr;
  PrivacyToggleBase* age = nullptr;
};

DataSettingsParts BuildDataSettings(GameObject* popUp, const Shapes& shapes,
                                    const std::string& policy) {
  DataSettingsParts parts;
  parts.screen = Stretched("DataSettingsScreen", popUp);
  Card card(parts.screen, shapes);
  Title(card, "privacy.settings_title");
  parts.analytics = ConsentRow<Toggle_Analytics>(card, "AnalyticsRow", "AnalyticsToggle",
                                                 "privacy.analytics", "privacy.analytics_detail");
  parts.ads =
      ConsentRow<Toggle_Ads>(card, "AdsRow", "AdsToggle", "privacy.ads", "privacy.ads_detail");
  parts.age =
      ConsentRow<Toggle_Age>(card, "AgeRow", "AgeToggle", "privacy.age", "privacy.age_detail");
  LinkButton<Button_PrivacyPolicyLink>(card, "PrivacyPolicyButton", "privacy.policy", policy);
  LinkButton<Button_PartnerPrivacyPolicyLink>(card, "PartnerPrivacyPolicyButton",
                                              "privacy.partner_policies", kPartnerPrivacyPolicyUrl)
      ->url = kPartnerPrivacyPolicyUrl;
  const float half = (Look::cardWidth - 200) / 2;
  const float apart = half / 2 + 20;
  PillButton<Button_Back_DataSettingsScreen>(
      card.Next("BackButton", 40, Look::buttonHeight, half, -apart), shapes, "privacy.back", false);
  PillButton<Button_OK_DataSettingsScreen>(card.Beside("OKButton", Look::buttonHeight, half, apart),
                                           shapes, "privacy.ok", true);
  card.Finish(70);
  return parts;
}

}  // namespace

void BuildPrivacyPopUp(GameObject& managerObject, BriskPrivacyManager& manager) {
  const Shapes shapes;
  GameObject* root =
      GameObject::Create(PrivacySettingsPopUp::kObjectName, managerObject.transform());
  engine::ui::AddScaledCanvas(root, Look::sortingOrder,
                              {Look::referenceWidth, Look::referenceHeight}, 0.5f);

  // The shade over the game takes every tap (the trigger makes it a control
  // the game's own tap surface leaves alone): the game waits for the answer.
  GameObject* dim = Stretched("Dim", root);
  AddImage(dim, nullptr, Look::dim, true);
  dim->AddComponent<engine::ui::EventTrigger>();
  // The links the build has an address for take their room on the cards.
  const std::string policy = Brisk::BriskSDK::Settings().privacyPolicyLink;
  GameObject* welcome = BuildWelcome(root, shapes, policy);
  const DataSettingsParts settings = BuildDataSettings(root, shapes, policy);

  auto* controller = root->AddComponent<PrivacySettingsPopUp_ScreenController>();
  controller->screens = {welcome, settings.screen};
  auto* popUp = root->AddComponent<PrivacySettingsPopUp>();
  popUp->screenController = controller;

  manager.popUp = popUp;
  manager.analyticsToggle = settings.analytics;
  manager.adsToggle = settings.ads;
  manager.ageToggle = settings.age;
}

engine::Template PrivacyManagerTemplate() {
  return engine::Template{BriskPrivacyManager::kTypeName, [](GameObject& root) {
                            auto* manager = root.AddComponent<BriskPrivacyManager>();
                            BuildPrivacyPopUp(root, *manager);
                          }};
}

}  // namespace BriskInternal
