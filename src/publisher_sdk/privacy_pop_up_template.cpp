#include "publisher_sdk/privacy_pop_up_template.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "publisher_sdk/brisk_privacy_manager.h"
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

struct Shapes {
  std::shared_ptr<engine::ui::Sprite> card = engine::ui::SpriteShapes::RoundedRect(128, 128, 48);
  std::shared_ptr<engine::ui::Sprite> pill = engine::ui::SpriteShapes::RoundedRect(160, 160, 74);
  std::shared_ptr<engine::ui::Sprite> knob = engine::ui::SpriteShapes::Circle(128);
};

// An element of the pop-up, placed by its centre relative to a point of its
// parent (fractions of the parent's rect), in reference units.
GameObject* Place(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre,
                  Vector2 size) {
  GameObject* go = GameObject::Create(name, parent->transform());
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetAnchor(anchor);
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(centre);
  return go;
}

GameObject* Fill(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent->transform());
  go->AddComponent<RectTransform>()->SetStretch();
  return go;
}

Image* Paint(GameObject* go, const std::shared_ptr<engine::ui::Sprite>& sprite, Color color,
             bool catchesPointers) {
  auto* image = go->AddComponent<Image>();
  image->sprite = sprite;
  image->type = sprite ? Image::Type::Sliced : Image::Type::Simple;
  image->color = color;
  image->raycastTarget = catchesPointers;
  return image;
}

Text* Write(GameObject* go, const std::string& text, int size, Color color, TextAnchor alignment,
            bool bold, bool wrap = false) {
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal;
  label->alignment = alignment;
  label->horizontalOverflow =
      wrap ? engine::ui::HorizontalWrapMode::Wrap : engine::ui::HorizontalWrapMode::Overflow;
  label->lineSpacing = 1.15f;
  label->color = color;
  return label;
}

// The card each screen sits on, with its soft shadow.
GameObject* Card(GameObject* screen, const Shapes& shapes, float height) {
  const Vector2 centre(0, 0);
  GameObject* shadow = Place("Shadow", screen, {0.5f, 0.5f}, centre + Vector2(0, -14),
                             {Look::cardWidth + 10, height + 10});
  Paint(shadow, shapes.card, Color(0, 0, 0, 0.25f), false);
  GameObject* card = Place("Card", screen, {0.5f, 0.5f}, centre, {Look::cardWidth, height});
  // The card takes the taps that miss its controls, so they reach nothing below.
  Paint(card, shapes.card, Look::card, true);
  return card;
}

void Title(GameObject* card, const char* text, float fromTop) {
  GameObject* title = Place("Title", card, {0.5f, 1}, {0, -fromTop}, {Look::cardWidth - 120, 110});
  Write(title, text, 74, Look::ink, TextAnchor::MiddleCenter, true);
}

// A pill button with its label; `primary` is the filled call to action.
template <class Handler>
Handler* PillButton(GameObject* card, const Shapes& shapes, const char* name, const char* label,
                    bool primary, Vector2 anchor, Vector2 centre, float width) {
  GameObject* go = Place(name, card, anchor, centre, {width, Look::buttonHeight});
  Paint(go, shapes.pill, primary ? Look::primary : Look::secondary, true);
  go->AddComponent<engine::ui::Button>();
  GameObject* text = Fill("Label", go);
  Write(text, label, 50, primary ? Look::primaryText : Look::ink, TextAnchor::MiddleCenter, true);
  return go->AddComponent<Handler>();
}

// A policy link: its name, and the address under it (written by the link).
template <class Link>
Link* LinkButton(GameObject* card, const char* name, const char* label, float fromBottom) {
  GameObject* go = Place(name, card, {0.5f, 0}, {0, fromBottom}, {Look::cardWidth - 140, 100});
  // Transparent, but it takes the tap.
  Paint(go, nullptr, Color(1, 1, 1, 0), true);
  go->AddComponent<engine::ui::Button>()->transition = engine::ui::Selectable::Transition::None;
  GameObject* title = Place("Label", go, {0.5f, 1}, {0, -25}, {Look::cardWidth - 140, 50});
  Write(title, label, 40, Look::link, TextAnchor::MiddleCenter, true);
  GameObject* address = Place("Address", go, {0.5f, 0}, {0, 22}, {Look::cardWidth - 140, 40});
  auto* link = go->AddComponent<Link>();
  link->textComponent = Write(address, "", 28, Look::muted, TextAnchor::MiddleCenter, false);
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
ToggleKind* ConsentRow(GameObject* card, const Shapes& shapes, const char* name,
                       const char* toggleName, const char* label, const char* explanation,
                       float fromTop) {
  const float width = Look::cardWidth - 100;
  GameObject* row = Place(name, card, {0.5f, 1}, {0, -fromTop}, {width, Look::rowHeight});
  GameObject* title = Place("Label", row, {0, 1}, {290, -40}, {580, 64});
  Write(title, label, 48, Look::ink, TextAnchor::MiddleLeft, true);
  GameObject* detail = Place("Explanation", row, {0, 1}, {290, -130}, {580, 110});
  Write(detail, explanation, 34, Look::muted, TextAnchor::UpperLeft, false, true);

  const Vector2 trackSize(170, 96);
  GameObject* track = Place(toggleName, row, {1, 1}, {-95, -62}, trackSize);
  Image* background = Paint(track, shapes.pill, Look::switchOff, true);
  auto* control = track->AddComponent<engine::ui::Toggle>();
  control->targetGraphic = background;
  GameObject* on = Fill("On", track);
  control->graphic = Paint(on, shapes.pill, Look::switchOn, false);
  GameObject* knob = Place("Knob", track, {0.5f, 0.5f}, {0, 0}, {80, 80});
  Paint(knob, shapes.knob, Look::card, false)->type = Image::Type::Simple;
  auto* slide = track->AddComponent<PrivacySwitchKnob>();
  slide->toggle = control;
  slide->knob = knob->GetComponent<RectTransform>();
  slide->travel = (trackSize.x - trackSize.y) / 2;
  return track->AddComponent<ToggleKind>();
}

GameObject* BuildWelcome(GameObject* popUp, const Shapes& shapes) {
  GameObject* screen = Fill("WelcomeScreen", popUp);
  GameObject* card = Card(screen, shapes, Look::welcomeHeight);
  Title(card, "Welcome!", 110);
  GameObject* message = Place("Message", card, {0.5f, 1}, {0, -420}, {Look::cardWidth - 130, 460});
  Write(message,
        "We and our partners use data from this device to see how the game is played and to show "
        "ads that suit you.\n\nTap OK to accept this and to confirm that you are 16 or older, or "
        "choose what we may collect. You can change it at any time in the options.",
        40, Look::ink, TextAnchor::UpperCenter, false, true);
  const float wide = Look::cardWidth - 160;
  PillButton<Button_OK_WelcomeScreen>(card, shapes, "OKButton", "OK", true, {0.5f, 0}, {0, 420},
                                      wide);
  PillButton<Button_ManageDataSettings_WelcomeScreen>(card, shapes, "ManageDataSettingsButton",
                                                      "Manage data settings", false, {0.5f, 0},
                                                      {0, 260}, wide);
  LinkButton<Button_PrivacyPolicyLink>(card, "PrivacyPolicyButton", "Privacy policy", 110);
  return screen;
}

struct DataSettingsParts {
  GameObject* screen = nullptr;
  PrivacyToggleBase* analytics = nullptr;
  PrivacyToggleBase* ads = nullptr;
  PrivacyToggleBase* age = nullptr;
};

DataSettingsParts BuildDataSettings(GameObject* popUp, const Shapes& shapes) {
  DataSettingsParts parts;
  parts.screen = Fill("DataSettingsScreen", popUp);
  GameObject* card = Card(parts.screen, shapes, Look::dataSettingsHeight);
  Title(card, "Data settings", 100);
  const float first = 210;
  const float step = Look::rowHeight + 20;
  parts.analytics =
      ConsentRow<Toggle_Analytics>(card, shapes, "AnalyticsRow", "AnalyticsToggle", "Analytics",
                                   "Measure how the game is played, to make it better.", first);
  parts.ads = ConsentRow<Toggle_Ads>(card, shapes, "AdsRow", "AdsToggle", "Personalised ads",
                                     "Show ads chosen from what you do in the game.", first + step);
  parts.age =
      ConsentRow<Toggle_Age>(card, shapes, "AgeRow", "AgeToggle", "I am 16 or older",
                             "Needed for analytics and personalised ads.", first + 2 * step);
  LinkButton<Button_PrivacyPolicyLink>(card, "PrivacyPolicyButton", "Privacy policy", 420);
  LinkButton<Button_PartnerPrivacyPolicyLink>(card, "PartnerPrivacyPolicyButton",
                                              "Our partners' privacy policies", 310);
  const float half = (Look::cardWidth - 200) / 2;
  PillButton<Button_Back_DataSettingsScreen>(card, shapes, "BackButton", "Back", false, {0.5f, 0},
                                             {-(half / 2 + 20), 140}, half);
  PillButton<Button_OK_DataSettingsScreen>(card, shapes, "OKButton", "OK", true, {0.5f, 0},
                                           {half / 2 + 20, 140}, half);
  return parts;
}

}  // namespace

void BuildPrivacyPopUp(GameObject& managerObject, BriskPrivacyManager& manager) {
  const Shapes shapes;
  GameObject* root =
      GameObject::Create(PrivacySettingsPopUp::kObjectName, managerObject.transform());
  root->AddComponent<RectTransform>();
  root->AddComponent<engine::ui::Canvas>()->sortingOrder = Look::sortingOrder;
  auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {Look::referenceWidth, Look::referenceHeight};
  scaler->matchWidthOrHeight = 0.5f;

  // The shade over the game catches every tap: the game waits for the answer.
  Paint(Fill("Dim", root), nullptr, Look::dim, true);
  GameObject* welcome = BuildWelcome(root, shapes);
  const DataSettingsParts settings = BuildDataSettings(root, shapes);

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
