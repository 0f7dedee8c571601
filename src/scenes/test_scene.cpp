#include "scenes/test_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace scenes {

using namespace engine;

void BuildTestScene() {
  RenderSettings& settings = RenderSettings::Active();
  settings.ambientLight = Color(0.38f, 0.4f, 0.48f);
  settings.fog = true;
  settings.fogColor = Color(TestSceneLook::backgroundRed, TestSceneLook::backgroundGreen, TestSceneLook::backgroundBlue);
  settings.fogStartDistance = 15;
  settings.fogEndDistance = 60;

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 3.2f, -6});
  cameraObject->transform()->LookAt({0, 0.6f, 0});
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 55;
  camera->backgroundColor =
      Color(TestSceneLook::backgroundRed, TestSceneLook::backgroundGreen, TestSceneLook::backgroundBlue);

  GameObject* lightObject = GameObject::Create("Directional Light");
  lightObject->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
  lightObject->AddComponent<Light>()->intensity = 0.9f;

  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetLocalScale({4, 1, 4});
  AddPrimitiveRenderer(floor, PrimitiveType::Plane, Material::Create("Floor", Color(0.55f, 0.6f, 0.58f)));

  GameObject* cube = GameObject::Create("Cube");
  cube->transform()->SetPosition({0, 0.6f, 0});
  cube->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
  AddPrimitiveRenderer(
      cube, PrimitiveType::Cube,
      Material::Create("Cube", Color(TestSceneLook::cubeRed, TestSceneLook::cubeGreen, TestSceneLook::cubeBlue)));
  BlobShadow* shadow = cube->AddComponent<BlobShadow>();
  shadow->radius = 1.1f;
}

void RegisterTestScene() { SceneManager::Register(kTestSceneName, &BuildTestScene); }

}  // namespace scenes
