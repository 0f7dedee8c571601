/*
 * Builds a small lit scene in code: a cube on a floor and a button that recolours the cube.
 * BuildTestScene sets the render settings, creates the camera, light, floor and cube, then hands
 * the cube's renderer to BuildInterface, which therefore has to come last. After that the click
 * handler is the link between the interface and the cube. RegisterTestScene only passes the
 * builder's address on, so it creates no objects itself.
 */
#include "scenes/test_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "scenes/screen_parts.h"

namespace scenes {

using namespace engine;

namespace {

using Look = TestSceneLook;

void BuildInterface(MeshRenderer* cube) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<ui::RectTransform>();
  canvasObject->AddComponent<ui::Canvas>();
  ui::CanvasScaler* scaler = canvasObject->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {Look::referenceWidth, Look::referenceHeight};
  // A match of 1 ties the scale to the screen's height: 1600 pixels give 1600 / 1920 = 0.83 at any
  // width. A 720-pixel-wide screen is then 864 canvas units across, less than the reference 1080
  // but still enough for the 640-unit button.
  scaler->matchWidthOrHeight = 1;

  GameObject* title = GameObject::Create("Title", canvasObject->transform());
  ui::RectTransform* titleRect = title->AddComponent<ui::RectTransform>();
  titleRect->SetAnchor({0.5f, 1});
  titleRect->pivot = {0.5f, 0.5f};
  titleRect->sizeDelta = {Look::referenceWidth, Look::titleHeight};
  // The offset is negative because y points up from the top edge. With the centre pivot, the title
  // covers 120 to 320 units below that edge.
  titleRect->SetAnchoredPosition({0, -Look::titleCentreY});
  ui::Text* titleText = title->AddComponent<ui::Text>();
  titleText->text = "Stepdash";
  titleText->fontSize = 120;
  titleText->fontStyle = ui::FontStyle::Bold;
  titleText->alignment = ui::TextAnchor::MiddleCenter;
  titleText->color = Color::white();

  GameObject* buttonObject = GameObject::Create("Button", canvasObject->transform());
  ui::RectTransform* buttonRect = buttonObject->AddComponent<ui::RectTransform>();
  buttonRect->SetAnchor({0.5f, 0});
  buttonRect->pivot = {0.5f, 0.5f};
  buttonRect->sizeDelta = {Look::buttonWidth, Look::buttonHeight};
  buttonRect->SetAnchoredPosition({0, Look::buttonCentreY});
  ui::Image* buttonImage = buttonObject->AddComponent<ui::Image>();
  buttonImage->sprite = ui::SpriteShapes::RoundedRect(96, 96, 40);
  // Slicing keeps the rounded corners in shape while the middle stretches to the button's 640 x
  // 180.
  buttonImage->type = ui::Image::Type::Sliced;
  buttonImage->color = Color(Look::buttonRed, Look::buttonGreen, Look::buttonBlue);
  ui::Button* button = buttonObject->AddComponent<ui::Button>();

  GameObject* label = GameObject::Create("Label", buttonObject->transform());
  label->AddComponent<ui::RectTransform>()->SetStretch();
  ui::Text* labelText = label->AddComponent<ui::Text>();
  screen_parts::Localise(labelText, "test_scene.change_colour");
  labelText->fontSize = 56;
  labelText->alignment = ui::TextAnchor::MiddleCenter;
  labelText->color = Color(0.2f, 0.14f, 0.1f);

  // Each press gives the cube the next colour of a small palette.
  Ref<MeshRenderer> target(cube);
  // The handler carries its own index, which `mutable` lets it advance from press to press. The
  // cube starts in the palette's last colour, so the first press, at index 0, already shows a
  // change and the fourth brings the starting colour back.
  button->onClick.Subscribe([target, index = 0]() mutable {
    static constexpr Color palette[] = {{0.2f, 0.55f, 0.95f},
                                        {0.3f, 0.8f, 0.35f},
                                        {0.95f, 0.75f, 0.2f},
                                        {Look::cubeRed, Look::cubeGreen, Look::cubeBlue}};
    MeshRenderer* renderer = target.Get();
    if (!renderer) return;
    renderer->material()->color = palette[index];
    // The 4 is the palette's length and must change with it: a larger number would index past the
    // end, a smaller one would skip colours.
    index = (index + 1) % 4;
  });
}

}  // namespace

void BuildTestScene() {
  RenderSettings& settings = RenderSettings::Active();
  settings.ambientLight = Color(0.38f, 0.4f, 0.48f);
  settings.fog = true;
  // The same colour as the camera's background, so distant floor fades into it without an edge.
  // The cube is about 6.5 units from the camera, well before the fog starts at 15.
  settings.fogColor = Color(TestSceneLook::backgroundRed, TestSceneLook::backgroundGreen,
                            TestSceneLook::backgroundBlue);
  settings.fogStartDistance = 15;
  settings.fogEndDistance = 60;

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 3.2f, -6});
  cameraObject->transform()->LookAt({0, 0.6f, 0});
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 55;
  camera->backgroundColor = Color(TestSceneLook::backgroundRed, TestSceneLook::backgroundGreen,
                                  TestSceneLook::backgroundBlue);

  GameObject* lightObject = GameObject::Create("Directional Light");
  lightObject->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
  lightObject->AddComponent<Light>()->intensity = 0.9f;

  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetLocalScale({4, 1, 4});
  AddPrimitiveRenderer(floor, PrimitiveType::Plane,
                       Material::Create("Floor", Color(0.55f, 0.6f, 0.58f)));

  GameObject* cube = GameObject::Create("Cube");
  // Half the cube's 1.2 height, which puts its base at y = 0, level with the floor.
  cube->transform()->SetPosition({0, 0.6f, 0});
  cube->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
  MeshRenderer* cubeRenderer = AddPrimitiveRenderer(
      cube, PrimitiveType::Cube,
      Material::Create("Cube", Color(TestSceneLook::cubeRed, TestSceneLook::cubeGreen,
                                     TestSceneLook::cubeBlue)));
  BlobShadow* shadow = cube->AddComponent<BlobShadow>();
  shadow->radius = 1.1f;

  BuildInterface(cubeRenderer);
}

void RegisterTestScene() { SceneManager::Register(kTestSceneName, &BuildTestScene); }

}  // namespace scenes
