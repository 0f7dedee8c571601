#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "skins/material_instance.h"
#include "skins/skin_item_applicators.h"
#include "skins_fixture.h"

namespace skins_test {
namespace {

using engine::Color;
using namespace VorAvod;

// Counts its applications and keeps the last value.
class RecordingColorApplicator : public SkinItemApplicator_ColorBase {
 public:
  std::vector<Color> applied;

 protected:
  void OnColorChange(const Color& color) override { applied.push_back(color); }
};

TEST_F(SkinsTest, AnApplicatorAppliesOnItsFirstFrameAndAgainOnEveryChangeOfItsUserOrAParent) {
  SkinManager* manager = MakeManager(4);
  Skin* theme = MakeSkin("Theme");
  AddColor(theme, "MainColor", Color::blue());
  manager->SetSkin(1, theme);

  engine::GameObject* racerObject = engine::GameObject::Create("Racer");
  auto* racer = racerObject->AddComponent<SkinUserSimple>();
  racer->SetParentSkinUser(manager);
  // The figure's user under the racer's: two levels of parents.
  auto* figure = engine::GameObject::Create("Figure", racerObject->transform())
                     ->AddComponent<SkinUserSimple>();
  // Set as a template would, after the component woke: the first frame
  // registers it with its parent.
  figure->parentSkinUser = racer;
  auto* applicator = figure->gameObject()->AddComponent<RecordingColorApplicator>();
  applicator->skinItemName = "MainColor";
  EXPECT_TRUE(applicator->applied.empty());
  Frames(1);
  ASSERT_EQ(applicator->applied, std::vector<Color>{Color::blue()});
  EXPECT_EQ(applicator->SkinUser(), figure);  // found on its own object

  Skin* own = MakeSkin("Own");
  AddColor(own, "MainColor", Color::red());
  racer->SetSkin(3, own);  // the parent's change
  Skin* other = MakeSkin("Other");
  AddColor(other, "MainColor", Color::green());
  manager->SetSkin(1, other);  // the grandparent's, still under the racer's override
  figure->SetSkin(0, other);   // its own user, searched before its parents
  EXPECT_EQ(applicator->applied,
            (std::vector<Color>{Color::blue(), Color::red(), Color::red(), Color::green()}));

  // A destroyed applicator is let go and never called again.
  engine::Destroy(applicator);
  Frames(1);
  manager->SetSkin(1, theme);
  EXPECT_TRUE(figure->applicators.empty());
}

TEST_F(SkinsTest, AMissingItemLeavesTheTargetAsItIsWithOneWarning) {
  SkinManager* manager = MakeManager(2);
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = Color::gray();
  auto* applicator = camera->gameObject()->AddComponent<SkinItemApplicator_CameraBackgroundColor>();
  applicator->skinItemName = "BackgroundColor";
  engine::ScopedLogCapture log;
  Frames(1);
  manager->SetSkin(0, MakeSkin("Empty"));
  EXPECT_EQ(camera->backgroundColor, Color::gray());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no skin item \"BackgroundColor\""), 1);

  Skin* sky = MakeSkin("Sky");
  AddColor(sky, "BackgroundColor", Color::cyan());
  manager->SetSkin(1, sky);
  EXPECT_EQ(camera->backgroundColor, Color::cyan());
}

TEST_F(SkinsTest, AMaterialInstanceHasAPrivateCopyOnlyWhileItsColourDiffers) {
  SkinManager* manager = MakeManager(1);
  auto shared = engine::Material::Create("Body", Color::white());
  engine::GameObject* part = engine::GameObject::Create("Part");
  auto* renderer = engine::AddPrimitiveRenderer(part, engine::PrimitiveType::Cube, shared);
  auto* instance = part->AddComponent<MaterialInstance>();
  instance->rendererComponent = renderer;
  instance->sharedMaterial = shared;
  instance->color = shared->color;
  auto* applicator = part->AddComponent<SkinItemApplicator_MaterialInstance_Color>();
  applicator->skinItemName = "MainColor";
  applicator->materialInstance = instance;
  Skin* skin = MakeSkin("Red");
  AddColor(skin, "MainColor", Color::red());
  manager->SetSkin(0, skin);
  Frames(1);
  ASSERT_NE(renderer->sharedMaterial(), shared);
  EXPECT_EQ(renderer->sharedMaterial()->color, Color::red());
  EXPECT_EQ(shared->color, Color::white());  // the designer's material is untouched

  // A skin without the item puts the shared material back, without a warning.
  engine::ScopedLogCapture log;
  manager->SetSkin(0, MakeSkin("Plain"));
  EXPECT_EQ(renderer->sharedMaterial(), shared);
  EXPECT_EQ(instance->instanciatedMaterial, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "MainColor"), 0);
}

}  // namespace
}  // namespace skins_test
