#include "scenes/cover_controls_setup.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game_flow/debug_manager.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/options_menu.h"
#include "game_flow/score_counter.h"
#include "game_flow/select_mode_radio_button.h"
#include "presentation/activation_controller_animator.h"
#include "presentation/activator.h"
#include "presentation/button_haptic_feedback.h"
#include "presentation/play_sound_on_click.h"
#include "presentation/select_language_button.h"
#include "presentation/toggle_button_control_activator.h"
#include "presentation/toggle_comfort_button.h"
#include "presentation/toggle_sound_button.h"
#include "scenes/screen_parts.h"
#include "scenes/screens_setup.h"
#include "service_adapters/show_privacy_settings_button.h"
#include "standings/player_username_field.h"
#include "standings/player_username_field_click_bounding_box.h"
#include "standings/username_text.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using Look = ScreensLook;
using Controls = CoverControlsLook;
using screen_parts::AddImage;
using screen_parts::AddLabel;
using screen_parts::AddLocalisedLabel;
using screen_parts::AddShadow;
using screen_parts::Element;

// The screens' own shapes, made once.
const screen_parts::Sprites& Shapes() {
  static const screen_parts::Sprites sprites;
  return sprites;
}
const std::shared_ptr<engine::ui::Sprite>& Pill() { return Shapes().pill; }
const std::shared_ptr<engine::ui::Sprite>& PanelShape() { return Shapes().panel; }
const std::shared_ptr<engine::ui::Sprite>& Round() { return Shapes().circle; }

// A control's face: an image that takes the taps.
Image* AddTapImage(GameObject* go, const std::shared_ptr<engine::ui::Sprite>& sprite, Color color) {
  Image* image = AddImage(go, sprite, color);
  if (sprite == Round()) image->type = Image::Type::Simple;
  image->raycastTarget = true;
  return image;
}

// Every control clicks when tapped; buttons and switches also pulse.
void AddClickFeedback(GameObject* go) {
  go->AddComponent<Stepdash::PlaySoundOnClick>();
  if (go->GetComponent<engine::ui::Button>()) go->AddComponent<Stepdash::ButtonHapticFeedback>();
}

// The screen's own group lets its controls take taps; its pictures still
// let them through to the game screen beneath.
void LetControlsTakeTaps(GameObject& screen) {
  if (auto* group = screen.GetComponent<engine::ui::CanvasGroup>()) {
    group->blocksRaycasts = true;
    group->interactable = true;
  }
}

GameObject* AddButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 position,
                      Vector2 size, const std::shared_ptr<engine::ui::Sprite>& sprite, Color color,
                      const std::string& stringId, int fontSize) {
  GameObject* go = Element(name, parent, anchor, position, size);
  AddTapImage(go, sprite, color);
  go->AddComponent<engine::ui::Button>();
  AddClickFeedback(go);
  GameObject* label = Element("Label", go, {0.5f, 0.5f}, {0, 0}, size);
  AddLocalisedLabel(label, stringId, fontSize, Look::title);
  return go;
}

void AddModeToggle(GameObject* modes, engine::ui::ToggleGroup* group, const char* mode,
                   Vector2 position, Vector2 size) {
  GameObject* go = Element(mode, modes, {0.5f, 0.5f}, position, size);
  // The face is clear: the track shows through, the mark shows the choice.
  AddTapImage(go, Pill(), Color(1, 1, 1, 0));
  GameObject* mark = Element("Selected", go, {0.5f, 0.5f}, {0, 0}, size);
  auto* toggle = go->AddComponent<engine::ui::Toggle>();
  toggle->graphic = AddImage(mark, Pill(), Controls::selected);
  toggle->transition = engine::ui::Selectable::Transition::None;
  // Off until the current mode's own turns on; then into the group.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetGroup(group);
  GameObject* label = Element("Label", go, {0.5f, 0.5f}, {0, 0}, size);
  std::string modeId = "mode.";
  modeId += mode;
  engine::ui::Text* text =
      AddLocalisedLabel(label, modeId, 58, Controls::unselectedText, engine::ui::FontStyle::Normal);
  go->AddComponent<UniGameMode::SelectModeRadioButton>()->gameMode = mode;
  go->AddComponent<UniGameMode::AdaptFontToToggleState>()->textComponent = text;
  go->AddComponent<UniGameMode::TransmitClickToGameScreenButtonWhenClickAgain>();
  AddClickFeedback(go);
}

// A row of the options panel: the whole row is the toggle, its switch
// shows the state (grey knob left, green knob right). The option's own
// component shows the stored choice before the switch reads the toggle.
template <class Option>
GameObject* AddSwitchRow(GameObject* rows, const char* name, const char* stringId, float y) {
  const Vector2 size(740, 150);
  GameObject* row = Element(name, rows, {0.5f, 0.5f}, {0, y}, size);
  AddTapImage(row, Pill(), Color(1, 1, 1, 0.07f));
  auto* toggle = row->AddComponent<engine::ui::Toggle>();
  toggle->transition = engine::ui::Selectable::Transition::None;
  row->AddComponent<Option>();
  AddClickFeedback(row);
  row->AddComponent<Stepdash::ToggleButtonHapticFeedback>();
  // The name takes the row up to the switch: translations run long.
  GameObject* label = Element("Label", row, {0, 0.5f}, {260, 0}, {440, 100});
  AddLocalisedLabel(label, stringId, 60, Look::title)->alignment =
      engine::ui::TextAnchor::MiddleLeft;

  GameObject* knobs = Element("Switch", row, {1, 0.5f}, {-Controls::switchInset, 0}, {180, 96});
  auto* activator = knobs->AddComponent<Stepdash::Activator>();
  activator->activationGroups.resize(2);
  const char* looks[2] = {"Off", "On"};
  for (int on = 0; on < 2; ++on) {
    GameObject* look = Element(looks[on], knobs, {0.5f, 0.5f}, {0, 0}, {180, 96});
    AddImage(look, Pill(), on ? Controls::switchOn : Controls::switchOff);
    GameObject* knob = Element("Knob", look, {0.5f, 0.5f}, {on ? 42.0f : -42.0f, 0}, {80, 80});
    AddImage(knob, Round(), Look::title)->type = Image::Type::Simple;
    activator->activationGroups[static_cast<size_t>(on)].objects.emplace_back(look);
  }
  auto* link = row->AddComponent<Stepdash::ToggleButton_ControlActivator>();
  link->activator = activator;
  link->button = toggle;
  return row;
}

// The language row: its name on the left, the language the game speaks on
// the right (in that language's own words); a tap moves to the next one.
void AddLanguageRow(GameObject* rows, float y) {
  const Vector2 size(740, 150);
  GameObject* row = Element("Language", rows, {0.5f, 0.5f}, {0, y}, size);
  AddTapImage(row, Pill(), Color(1, 1, 1, 0.07f));
  row->AddComponent<engine::ui::Button>();
  AddClickFeedback(row);
  GameObject* label = Element("Label", row, {0, 0.5f}, {220, 0}, {360, 100});
  AddLocalisedLabel(label, "options.language", 60, Look::title)->alignment =
      engine::ui::TextAnchor::MiddleLeft;
  GameObject* pill = Element("Value", row, {1, 0.5f}, {-Controls::switchInset - 20, 0}, {280, 96});
  AddImage(pill, Pill(), Controls::selected);
  GameObject* value = Element("Label", pill, {0.5f, 0.5f}, {0, 0}, {250, 80});
  auto* select = row->AddComponent<Stepdash::SelectLanguageButton>();
  select->valueText = AddLabel(value, "", 48, Look::title, engine::ui::FontStyle::Normal);
  select->Refresh();
}

// The options panel's way to the privacy settings: a row like the switches,
// with an arrow where their switch sits, that opens the data settings.
void AddPrivacyRow(GameObject* rows, float y) {
  const Vector2 size(740, 150);
  GameObject* row = Element("Privacy", rows, {0.5f, 0.5f}, {0, y}, size);
  AddTapImage(row, Pill(), Color(1, 1, 1, 0.07f));
  row->AddComponent<engine::ui::Button>();
  AddClickFeedback(row);
  row->AddComponent<Stepdash::ShowPrivacySettingsButton>();
  GameObject* label = Element("Label", row, {0, 0.5f}, {270, 0}, {460, 100});
  AddLocalisedLabel(label, "options.manage_privacy", 56, Look::title)->alignment =
      engine::ui::TextAnchor::MiddleLeft;
  GameObject* arrow = Element("Arrow", row, {1, 0.5f}, {-Controls::switchInset, 0}, {96, 96});
  AddImage(arrow, Round(), Controls::selected)->type = Image::Type::Simple;
  GameObject* sign = Element("Sign", arrow, {0.5f, 0.5f}, {4, 4}, {96, 96});
  AddLabel(sign, ">", 64, Look::title);
}

}  // namespace

void AddGameScreenButton(GameObject& canvas) {
  GameObject* surface = GameObject::Create("GameScreenButton", canvas.transform());
  surface->AddComponent<engine::ui::RectTransform>()->SetStretch();
  // Invisible, yet it catches every tap no control above it takes.
  AddTapImage(surface, nullptr, Color(0, 0, 0, 0));
  auto* button = surface->AddComponent<GameFramework::GameScreenButton>();
  button->handleRestart = true;
  button->readTapsFromInput = false;
}

void AddModeTogglesToCover(GameObject& cover) {
  LetControlsTakeTaps(cover);
  const Vector2 size(Controls::modesWidth, Controls::modesHeight);
  const Vector2 position(0, -Controls::modesCentreY);
  AddShadow("ModesShadow", &cover, Pill(), {0.5f, 1}, position, size);
  GameObject* modes = Element("Modes", &cover, {0.5f, 1}, position, size);
  AddImage(modes, Pill(), Look::panel);
  auto* group = modes->AddComponent<engine::ui::ToggleGroup>();
  group->allowSwitchOff = false;
  const Vector2 half(Controls::modesWidth / 2 - 16, Controls::modesHeight - 24);
  const float x = Controls::modeOffsetX;
  AddModeToggle(modes, group, kRaceGameModes[0], {-x, 0}, half);
  AddModeToggle(modes, group, kRaceGameModes[1], {x, 0}, half);
}

void AddNameFieldToCover(GameObject& cover) {
  LetControlsTakeTaps(cover);
  const float height = Controls::nameFieldHeight;
  GameObject* field = Element("NameField", &cover, {0.5f, 1}, {0, -Controls::nameFieldCentreY},
                              {Controls::nameFieldMinWidth, height});
  Image* pill = AddTapImage(field, Pill(), Look::panel);
  GameObject* caption = Element("Caption", field, {0, 0.5f}, {Controls::nameCaptionWidth / 2, 0},
                                {Controls::nameCaptionWidth, height});
  AddLocalisedLabel(caption, "cover.name", 42, Controls::unselectedText,
                    engine::ui::FontStyle::Normal);

  // The name starts after the caption and runs as far as it is long.
  GameObject* nameObject = Element("Text", field, {0, 0.5f}, {Controls::nameCaptionWidth, 0},
                                   {Controls::nameFieldMinWidth, height});
  nameObject->GetComponent<engine::ui::RectTransform>()->pivot = {0, 0.5f};
  engine::ui::Text* name = AddLabel(nameObject, "", Controls::nameFontSize, Look::title);
  name->alignment = engine::ui::TextAnchor::MiddleLeft;
  name->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
  // The field grows with the name instead.
  name->shrinkToFit = false;
  // Never seen: it only measures the field (and the interface tree knows it
  // is not shown).
  GameObject* measure = Element("Measure", field, {0, 0.5f}, {Controls::nameCaptionWidth, 0},
                                {Controls::nameFieldMinWidth, height});
  measure->GetComponent<engine::ui::RectTransform>()->pivot = {0, 0.5f};
  measure->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
  engine::ui::Text* slave = AddLabel(measure, "", Controls::nameFontSize, Look::title);
  slave->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
  slave->shrinkToFit = false;

  auto* input = field->AddComponent<engine::ui::InputField>();
  input->textComponent = name;
  input->targetGraphic = pill;
  input->characterLimit = Stepdash::UsernameText::kMaxCharacters;
  // A tap types a new name; tapping away untouched keeps the old one.
  input->clearOnFocus = true;
  auto* box = field->AddComponent<Stepdash::PlayerUsernameField_ClickBoundingBox>();
  box->textComponent_master = name;
  box->textComponent_slave = slave;
  box->boundingBox = field->GetComponent<engine::ui::RectTransform>();
  box->padding = Controls::nameCaptionWidth + Controls::nameEndPadding;
  field->AddComponent<Stepdash::PlayerUsernameField>()->inputField = input;
  AddClickFeedback(field);
}

void AddOptionsToCover(GameObject& cover,
                       const std::shared_ptr<engine::AnimatorController>& animation) {
  LetControlsTakeTaps(cover);
  // The options' sign is drawn, three bars, so it needs no glyph of the font.
  GameObject* gear =
      AddButton("OptionsButton", &cover, {0, 1}, {Controls::gearInset, -Controls::gearInset},
                {Controls::gearSize, Controls::gearSize}, Round(), Look::panel, "", 84);
  for (int i = 0; i < 3; ++i) {
    GameObject* bar = Element("Bar", gear, {0.5f, 0.5f}, {0, 24.0f - 24.0f * i}, {64, 12});
    AddImage(bar, Pill(), Look::title);
  }

  GameObject* panelRoot = nullptr;
  Stepdash::ActivationController_Animator* show =
      screen_parts::MakeScreen("OptionsPanel", &cover, animation, &panelRoot);
  LetControlsTakeTaps(*panelRoot);
  // The shade takes the taps around the panel: nothing behind it starts the race.
  GameObject* dim = GameObject::Create("Dim", panelRoot->transform());
  dim->AddComponent<engine::ui::RectTransform>()->SetStretch();
  AddTapImage(dim, nullptr, Controls::optionsDim);

  const Vector2 size(Controls::optionsWidth, Controls::optionsHeight);
  const Vector2 position(0, Controls::optionsCentreY);
  AddShadow("PanelShadow", panelRoot, PanelShape(), {0.5f, 0.5f}, position, size);
  GameObject* panel = Element("Panel", panelRoot, {0.5f, 0.5f}, position, size);
  AddImage(panel, PanelShape(), Look::panel);
  GameObject* title = Element("Title", panel, {0.5f, 1}, {0, -100}, {760, 120});
  AddLocalisedLabel(title, "options.title", 88, Look::title);
  GameObject* rows = Element("Rows", panel, {0.5f, 0.5f}, {0, Controls::rowsCentreY}, {760, 1020});
  const auto rowY = [](int row) { return Controls::RowY(row); };
  AddSwitchRow<Stepdash::ToggleSoundButton>(rows, "Sound", "options.sound", rowY(0));
  GameObject* vibration = AddSwitchRow<Stepdash::ToggleEnableHapticFeedbackButton>(
      rows, "Vibration", "options.vibration", rowY(1));
  // Comfort: no shaking view, and colours that stay apart for every eye.
  AddSwitchRow<Stepdash::ToggleReducedMotionButton>(rows, "ReducedMotion", "options.less_motion",
                                                    rowY(2));
  AddSwitchRow<Stepdash::ToggleColourSafeButton>(rows, "ColourSafe", "options.colour_safe",
                                                 rowY(3));
  AddLanguageRow(rows, rowY(4));
  AddPrivacyRow(rows, rowY(5));
  // A phone without haptics has no vibration to switch.
  vibration->AddComponent<Stepdash::DestroyWhenHapticNotSupported>()->objectToDestroy = vibration;

  auto* menu = cover.AddComponent<GameFramework::OptionsMenu>();
  auto* activator = GameObject::Create("OptionsActivator", cover.transform())
                        ->AddComponent<Stepdash::Activator>();
  activator->activationGroups.resize(2);
  activator->activationGroups[1].activationControllers.emplace_back(show);
  menu->activator = activator;

  GameObject* close = AddButton("Close", panel, {0.5f, 0}, {0, 120}, {440, 130}, Pill(),
                                Look::coverPrompt, "options.close", 64);
  close->GetComponentInChildren<engine::ui::Text>()->color = Look::promptText;
  gear->AddComponent<GameFramework::OpenOptionsMenu>()->optionsMenu = menu;
  close->AddComponent<GameFramework::OpenOptionsMenu>()->optionsMenu = menu;
}

void RaiseOptionsPanel(GameObject& canvas) {
  if (engine::Transform* panel = canvas.transform()->Find("Cover/OptionsPanel")) {
    panel->SetAsLastSibling();
  } else {
    engine::Log::Warning("RaiseOptionsPanel : the cover has no options panel");
  }
}

void AddScoreDisplays(GameObject& cover, GameObject& play) {
  const Vector2 size(Controls::bestScoreWidth, Controls::bestScoreHeight);
  GameObject* best =
      Element("BestScore", &cover, {0.5f, 1}, {0, -Controls::bestScoreCentreY}, size);
  AddImage(best, Pill(), Look::panel);
  GameObject* caption = Element("Caption", best, {0.5f, 0.5f}, {-70, 0}, {200, 80});
  AddLocalisedLabel(caption, "cover.best", 46, Controls::unselectedText,
                    engine::ui::FontStyle::Normal);
  GameObject* value = Element("Value", best, {0.5f, 0.5f}, {80, 0}, {160, 80});
  auto* counter = value->AddComponent<GameFramework::SimpleGame::BestScoreCounter>();
  counter->textComponent = AddLabel(value, "0", 56, Look::coverPrompt);
  // The switch sits on the cover itself: the pill it switches may be off.
  cover.AddComponent<GameFramework::SimpleGame::ActivateOnlyWhenHaveABestScore>()->activationRoot =
      best;

  GameObject* score = Element("Score", &play, {0.5f, 1}, {0, -230}, {400, 100});
  auto* scoreCounter = score->AddComponent<GameFramework::SimpleGame::ScoreCounter>();
  scoreCounter->textComponent = AddLabel(score, "0", 80, Look::title);
  scoreCounter->hideZeroScore = true;
}

void AddRestartButton(GameObject& screen) {
  LetControlsTakeTaps(screen);
  // The sign is drawn (the game's font has no circular arrow): a ring open
  // at the top right, with a dot at the open end for the arrow's head.
  GameObject* button = AddButton("RestartButton", &screen, {0, 1}, {100, -120}, {120, 120}, Round(),
                                 Look::panel, "", 72);
  static const std::shared_ptr<engine::ui::Sprite> ring = engine::ui::SpriteShapes::Circle(64, 9);
  GameObject* sign = Element("Ring", button, {0.5f, 0.5f}, {0, 0}, {60, 60});
  AddImage(sign, ring, Look::title)->type = Image::Type::Simple;
  GameObject* gap = Element("Gap", button, {0.5f, 0.5f}, {20, 20}, {26, 26});
  AddImage(gap, nullptr, Look::panel);
  GameObject* head = Element("Head", button, {0.5f, 0.5f}, {4, 27}, {20, 20});
  AddImage(head, Round(), Look::title)->type = Image::Type::Simple;
  button->AddComponent<GameFramework::RestartButton>();
}

void AddDebugOverlay(GameObject& canvas) {
  GameObject* overlay = GameObject::Create("DebugOverlay", canvas.transform());
  overlay->AddComponent<engine::ui::RectTransform>()->SetStretch();
  GameObject* pill = Element("PlayTime", overlay, {0, 0}, {170, 70}, {260, 80});
  AddImage(pill, Pill(), Color(0, 0, 0, 0.55f));
  GameObject* label = Element("Label", pill, {0.5f, 0.5f}, {0, 0}, {260, 80});
  auto* time = label->AddComponent<GameFramework::Debug_PlayTime>();
  time->textComponent = AddLabel(label, "0:00", 44, Look::title);
  overlay->AddComponent<GameFramework::Debug_ActivateOnlyInDebug>();
}

}  // namespace scenes
