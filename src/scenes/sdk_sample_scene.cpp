/*
 * Builds one page for driving the SDK by hand. BuildSdkSampleScene creates the SDK root, the
 * camera, the light and the cube, then hands the camera to BuildInterface, which lays labels and
 * buttons on a scaled canvas. Cell turns a column and a row into a position, SampleButton builds
 * the tappable object there and returns the component that handles it, and the caller links that
 * component to its neighbours where one button needs another control. RegisterSdkSampleScene hands
 * the builder to the SceneManager by name.
 */
#include "scenes/sdk_sample_scene.h"

#include <memory>
#include <string>

#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "publisher_sdk/brisk_sdk_debug.h"
#include "publisher_sdk/brisk_sdk_manager.h"
#include "publisher_sdk/sdk_sample_buttons.h"
#include "publisher_sdk/sdk_sample_parts.h"
#include "scenes/screen_parts.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using Look = SdkSampleLook;
namespace parts = screen_parts;

constexpr float kButtonWidth = 440;
constexpr float kButtonHeight = 130;
// A step of 160 less the button's 130 leaves 30 between rows, the same gap Cell leaves between the
// columns.
constexpr float kRowStep = 160;
// The grid's first row, from the top of the screen.
constexpr float kFirstRowY = 840;

// The centre of a grid cell (column 0 or 1, or -1 across both), from the top.
Vector2 Cell(int column, int row) {
  // Positions hang from the top centre, so x is measured from the middle and y is negated to go
  // down. Column 0 gives -(220 + 15) = -235 and column 1 gives 235; column 1 of row 2 is {235,
  // -1160}. A negative column counts as both.
  const float x = column < 0 ? 0 : (column == 0 ? -1 : 1) * (kButtonWidth / 2 + 15);
  return {x, -(kFirstRowY + static_cast<float>(row) * kRowStep)};
}

// Puts the picture, the Button and the Handler on one object, with the label stretched over it as
// a child. The handler is returned by its own type, so the caller can fill the fields particular
// to it.
template <class Handler>
Handler* SampleButton(GameObject* canvas, const char* name, const char* label, int column, int row,
                      const parts::Sprites& sprites) {
  // Across both columns the width is 2 * 440 + 30 = 910, which runs from -455 to 455 and lines up
  // with the outer edges of the two-column rows.
  GameObject* go =
      parts::Element(name, canvas, {0.5f, 1}, Cell(column, row),
                     {column < 0 ? 2 * kButtonWidth + 30 : kButtonWidth, kButtonHeight});
  // Pictures let taps through unless told otherwise, so a control has to switch this on to be hit.
  parts::AddImage(go, sprites.pill, Look::button)->raycastTarget = true;
  go->AddComponent<engine::ui::Button>();
  GameObject* text = GameObject::Create("Label", go->transform());
  text->AddComponent<engine::ui::RectTransform>()->SetStretch();
  parts::AddLabel(text, label, 42, Look::buttonText);
  return go->AddComponent<Handler>();
}

// A field for a number, with its hint while it is empty.
engine::ui::InputField* ScoreField(GameObject* canvas, Vector2 centre,
                                   const parts::Sprites& sprites) {
  GameObject* go =
      parts::Element("NextScoreField", canvas, {0.5f, 1}, centre, {kButtonWidth, kButtonHeight});
  parts::AddImage(go, sprites.pill, Look::field)->raycastTarget = true;
  auto* field = go->AddComponent<engine::ui::InputField>();
  // Nine digits reach 999999999 at most, which still fits a signed 32-bit integer; a tenth digit
  // might not.
  field->characterLimit = 9;
  GameObject* text = GameObject::Create("Text", go->transform());
  text->AddComponent<engine::ui::RectTransform>()->SetStretch();
  field->textComponent = parts::AddLabel(text, "", 46, Look::ink);
  GameObject* hint = GameObject::Create("Placeholder", go->transform());
  hint->AddComponent<engine::ui::RectTransform>()->SetStretch();
  // The hint and the typed text are two labels stretched over the same field; the field tells them
  // apart by these two pointers, not by the objects' names.
  field->placeholder =
      parts::AddLabel(hint, "Score", 46, Look::muted, engine::ui::FontStyle::Normal);
  return field;
}

// The distance is given downwards from the top edge and negated here. The text starts empty: the
// caller adds a component to the same object to go with it.
engine::ui::Text* Line(GameObject* canvas, const char* name, float fromTop, int size) {
  GameObject* go = parts::Element(name, canvas, {0.5f, 1}, {0, -fromTop}, {980, 80});
  return parts::AddLabel(go, "", size, Look::ink, engine::ui::FontStyle::Normal);
}

// Rows 0 to 5 of the grid are taken. The last one is centred 840 + 5 * 160 = 1640 below the top
// and ends at 1705, within the reference height of 1920.
void BuildInterface(engine::Camera* camera) {
  const parts::Sprites sprites;
  GameObject* canvas = GameObject::Create("SdkSample");
  engine::ui::AddScaledCanvas(canvas, 0, {Look::referenceWidth, Look::referenceHeight}, 0.5f);

  parts::AddLabel(parts::Element("Title", canvas, {0.5f, 1}, {0, -110}, {980, 110}), "SDK Sample",
                  72, Look::ink);
  auto* best = Line(canvas, "BestScoreLabel", 200, 46)->gameObject();
  best->AddComponent<BriskSample::Button_BestScore>()->textComponent =
      best->GetComponent<engine::ui::Text>();
  Line(canvas, "VariantIDLabel", 270, 40)
      ->gameObject()
      ->AddComponent<BriskSample::VariantIDLabel>();
  // The cohort's colour belongs to the camera's background, not to the canvas, which is why the
  // camera is passed in.
  camera->gameObject()->AddComponent<BriskSample::CohortBackgroundColor>();

  SampleButton<BriskSample::Button_ShowBanner>(canvas, "ShowBannerButton", "Show banner", 0, 0,
                                               sprites);
  SampleButton<BriskSample::Button_HideBanner>(canvas, "HideBannerButton", "Hide banner", 1, 0,
                                               sprites);
  SampleButton<BriskSample::Button_NotifyGameStart>(canvas, "NotifyGameStartButton", "Game start",
                                                    0, 1, sprites);
  SampleButton<BriskSample::Button_NotifyInterstitialOpportunity>(
      canvas, "NotifyInterstitialOpportunityButton", "Interstitial", 1, 1, sprites);
  // The next game's score, beside the game end that sends it.
  auto* gameEnd = SampleButton<BriskSample::Button_NotifyGameEnd>(canvas, "NotifyGameEndButton",
                                                                  "Game end", 1, 2, sprites);
  gameEnd->nextScoreInputField = ScoreField(canvas, Cell(0, 2), sprites);
  auto* ask = SampleButton<BriskSample::Button_NotifyRewardedOpportunity>(
      canvas, "NotifyRewardedOpportunityButton", "Rewarded ready?", 0, 3, sprites);
  auto* show = SampleButton<BriskSample::Button_ShowRewarded>(canvas, "ShowRewardedButton",
                                                              "Show rewarded", 1, 3, sprites);
  // Linked only now because both buttons must exist first: the asking one holds the Button of the
  // showing one beside it.
  ask->showRewardedButton = show->GetComponent<engine::ui::Button>();
  SampleButton<BriskSample::Button_ShowPrivacySettings>(canvas, "ShowPrivacySettingsButton",
                                                        "Privacy settings", 0, 4, sprites);
  SampleButton<BriskSample::Button_Reload>(canvas, "ReloadButton", "Reload", 1, 4, sprites);
  SampleButton<BriskSample::Button_ShowMediationTestSuite>(canvas, "ShowMediationTestSuiteButton",
                                                           "Test suite", -1, 5, sprites);
}

}  // namespace

void BuildSdkSampleScene() {
  // The SDK root, as a first scene carries it; kept across loads, so a
  // reload finds it there and the second one removes itself.
  // With the SDK's corner of the debug overlay (F3), as in the game.
  engine::GameObject* root =
      engine::ComponentBuilderUtility::BuildComponent<BriskInternal::BriskSDKDebug>(
          BriskInternal::BriskSDKManager::kTypeName)
          ->gameObject();
  // Goes on the object just made for the debug component, which bears the manager's type name, so
  // the two live and persist together.
  root->AddComponent<BriskInternal::BriskSDKManager>();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // From 6 units away, with a vertical field of 60 degrees, half the view is about 3.46 units
  // high. The cube at y 1.55 therefore sits some 28% below the top edge, clear of the first button
  // row; moving the camera means placing the cube again.
  cameraObject->transform()->SetPosition({0, 0, -6});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 60;
  camera->backgroundColor = engine::Color::white();

  GameObject* light = GameObject::Create("Directional Light");
  light->transform()->SetRotation(engine::Quaternion::Euler(40, -30, 0));
  light->AddComponent<engine::Light>();

  // Above the buttons, in the screen's upper third.
  GameObject* cube = GameObject::Create("RotatingCube");
  cube->transform()->SetPosition({0, 1.55f, 0});
  cube->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
  engine::AddPrimitiveRenderer(cube, engine::PrimitiveType::Cube,
                               engine::Material::Create("SampleCube", Look::cube));
  cube->AddComponent<BriskSample::Rotate>();

  BuildInterface(camera);
}

void RegisterSdkSampleScene() {
  engine::SceneManager::Register(kSdkSampleSceneName, &BuildSdkSampleScene);
}

}  // namespace scenes
