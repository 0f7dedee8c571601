/*
 * Checks how a named item is found through skins, layers and parent users, and which value it
 * gives for an index and a count. The first tests read items back by name and kind, from one skin
 * or from a manager's numbered layers. The later ones feed single gradients, sequences and a
 * platform sprite with edge values such as an empty list, a zero count or an index past the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "skins/skin_item_by_platform.h"
#include "skins/skin_item_gradient.h"
#include "skins/skin_item_sequence.h"
#include "skins/skin_layer.h"
#include "skins/skin_selector.h"
#include "skins_fixture.h"

namespace skins_test {
namespace {

using engine::Color;
using namespace VorAvod;

// A lookup goes from the highest layer down and stops at the first skin that has the item, then
// tries the parent user. Red in layer 3 answers for TrailColor, while HUDColor, which Red lacks,
// still comes from Blue in layer 1.
TEST_F(SkinsTest, HigherLayersOverrideLowerOnesAndUsersFallBackOnTheirParent) {
  SkinManager* manager = MakeManager(4);
  Skin* blue = MakeSkin("Blue");
  AddColor(blue, "TrailColor", Color::blue());
  AddColor(blue, "HUDColor", Color::green());
  Skin* red = MakeSkin("Red");
  AddColor(red, "TrailColor", Color::red());
  manager->SetSkin(1, blue);
  manager->SetSkin(3, red);
  EXPECT_EQ(ColorOf(manager, "TrailColor"), Color::red());
  EXPECT_EQ(ColorOf(manager, "HUDColor"), Color::green());  // only the lower layer has it
  manager->SetSkin(3, nullptr);
  EXPECT_EQ(ColorOf(manager, "TrailColor"), Color::blue());

  // A racer's own user: its layer 3 over everything the manager holds.
  auto* racer = engine::GameObject::Create("Racer")->AddComponent<SkinUserSimple>();
  racer->SetParentSkinUser(manager);
  Skin* own = MakeSkin("Own");
  AddColor(own, "HUDColor", Color::yellow());
  racer->SetSkin(3, own);
  EXPECT_EQ(ColorOf(racer, "HUDColor"), Color::yellow());
  EXPECT_EQ(ColorOf(racer, "TrailColor"), Color::blue());
  EXPECT_EQ(ColorOf(racer, "Nothing"), Color::magenta());
}

TEST_F(SkinsTest, ItemsAreFoundByTheirOwnKindOrABaseKindAndFromParentSkins) {
  Skin* parent = MakeSkin("Parent");
  AddString(parent, "NameID", "Base");
  Skin* skin = MakeSkin("Child", parent);
  auto* gradient = AddItem<SkinItem_ColorGradient>(skin, "MainColor");
  gradient->skinItemAliases = {"BodyColor"};
  AddItem<SkinItem_Float>(skin, "Size")->value = 2;

  EXPECT_EQ(skin->GetSkinItem<SkinItem_ColorGradient>("MainColor"), gradient);
  EXPECT_EQ(skin->GetSkinItem<SkinItem_ColorBase>("MainColor"), gradient);
  EXPECT_EQ(skin->GetSkinItem<SkinItem_ColorBase>("BodyColor"), gradient);
  // The right name is not enough: the kind must match too.
  EXPECT_EQ(skin->GetSkinItem<SkinItem_FloatBase>("MainColor"), nullptr);
  // A gradient is a ColorBase but not a SkinItem_Color, so asking for that sibling kind finds
  // nothing even though the name fits.
  EXPECT_EQ(skin->GetSkinItem<SkinItem_Color>("MainColor"), nullptr);
  EXPECT_EQ(skin->GetSkinItem<SkinItem_StringBase>("NameID")->GetString(0, 1), "Base");
}

TEST_F(SkinsTest, OneNameOnTwoKindsIsFineButTwiceOnOneKindKeepsTheFirstWithAnError) {
  Skin* skin = MakeSkin("Dup");
  auto* first = AddColor(skin, "MainColor", Color::red());
  AddColor(skin, "MainColor", Color::blue());
  AddItem<SkinItem_Float>(skin, "MainColor");
  engine::ScopedLogCapture log;
  // The base kind matches both colours under one name, and the first one added wins. The float of
  // the same name is another kind and no clash, so the two lookups leave one error.
  EXPECT_EQ(skin->GetSkinItem<SkinItem_ColorBase>("MainColor"), first);
  EXPECT_NE(skin->GetSkinItem<SkinItem_FloatBase>("MainColor"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "two items named \"MainColor\""), 1);
}

TEST_F(SkinsTest, SettingTheSkinAlreadyInALayerRaisesNothing) {
  SkinManager* manager = MakeManager(2);
  Frames(1);
  Skin* skin = MakeSkin("S");
  std::vector<int> raised;
  engine::Subscription watch(SkinManager::onSkinChange,
                             [&raised](int layer) { raised.push_back(layer); });
  // Only the first call changes anything: the second repeats the skin, and layer 0 is already
  // empty when it is given null.
  manager->SetSkin(1, skin);
  manager->SetSkin(1, skin);
  manager->SetSkin(0, nullptr);
  EXPECT_EQ(raised, std::vector<int>{1});
}

TEST_F(SkinsTest, ALayerClampsItsIndexAndAPresetIsSelectedWhenItsSkinsAreInPlace) {
  SkinManager* manager = MakeManager(3);
  Frames(1);
  auto* layer = engine::GameObject::Create("Theme")->AddComponent<SkinLayer>();
  layer->layerIndex = 1;
  for (const char* name : {"T0", "T1", "T2", "T3"}) layer->skins.emplace_back(MakeSkin(name));
  layer->SetSelectedSkinIndex(99);
  EXPECT_EQ(layer->SelectedSkinIndex(), 3);
  EXPECT_EQ(manager->GetSkin(1), layer->skins[3].Get());

  Skin* s = MakeSkin("S");
  auto* preset = engine::GameObject::Create("Preset")->AddComponent<SkinSelector>();
  // A preset's slot number is the manager layer it stands for. Slots 0 and 1 stay empty and are
  // ignored: at the end layer 1 holds T3, yet the preset counts as selected once layer 2 holds its
  // one skin.
  preset->skins.resize(3);
  preset->skins[2] = s;
  EXPECT_FALSE(preset->SkinSelected());
  // The preset's lookups see its skin over the manager's layers.
  AddColor(s, "MainColor", Color::cyan());
  AddColor(layer->skins[3].Get(), "MainColor", Color::red());
  AddColor(layer->skins[3].Get(), "TrailColor", Color::red());
  EXPECT_EQ(ColorOf(preset, "MainColor"), Color::cyan());
  EXPECT_EQ(ColorOf(preset, "TrailColor"), Color::red());
  manager->SetSkin(2, s);
  EXPECT_TRUE(preset->SkinSelected());
}

struct GradientCase {
  EGradientType type;
  bool interpolate;
  int index;
  int count;
  Color expected;
};

TEST_F(SkinsTest, ColourGradientPlacesTheIndexAlongItsEntries) {
  const Color redGreen = Color::Lerp(Color::red(), Color::green(), 0.5f);
  // The three colours sit at positions 0, 1 and 2. In the FixedMax rows index 10 lands on position
  // 1, so 5 is position 0.5, and 25 passes the end and stops at blue. ScaledWithCount goes by
  // index / (count - 1): 2 of 5 is 2 / 4, half of the way, which is green. A count of 1 would
  // divide by zero, so it reads the start.
  const GradientCase cases[] = {
      {EGradientType::FixedMax, true, 10, 1, Color::green()},
      {EGradientType::FixedMax, true, 5, 1, redGreen},
      {EGradientType::FixedMax, true, 25, 1, Color::blue()},
      {EGradientType::FixedMax, false, 5, 1, Color::green()},  // a half-way tie goes forward
      {EGradientType::FixedMax, false, 4, 1, Color::red()},
      {EGradientType::FixedMax, true, -3, 1, Color::red()},
      {EGradientType::ScaledWithCount, true, 2, 5, Color::green()},
      {EGradientType::ScaledWithCount, true, 4, 5, Color::blue()},
      {EGradientType::ScaledWithCount, true, 3, 1, Color::red()},  // n <= 0 reads the start
  };
  Skin* skin = MakeSkin("G");
  auto* gradient = AddItem<SkinItem_ColorGradient>(skin, "G");
  gradient->colors = {Color::red(), Color::green(), Color::blue()};
  for (const auto& c : cases) {
    gradient->gradientType = c.type;
    gradient->interpolateColor = c.interpolate;
    EXPECT_EQ(gradient->GetColor(c.index, c.count), c.expected)
        << "index " << c.index << " count " << c.count;
  }
  gradient->colors.clear();
  EXPECT_EQ(gradient->GetColor(3, 5), Color::white());
  auto* floats = AddItem<SkinItem_FloatGradient>(skin, "F");
  floats->values = {0, 10};
  EXPECT_FLOAT_EQ(floats->GetFloat(1, 5), 2.5f);
  floats->values.clear();
  EXPECT_FLOAT_EQ(floats->GetFloat(1, 5), 1.0f);
}

// start and end are how many entries are read once at the head and at the tail; entries is the
// list's length and count the number of indices spread over it.
struct SequenceCase {
  ESequenceMode mode;
  int start;
  int end;
  int entries;
  int count;
  std::vector<int> expected;  // entry read by index 0, 1, ...
};

TEST_F(SkinsTest, SequencesReadTheHeadOnceLoopTheMiddleAndEndOnTheTail) {
  // In the first row indices 1 to 8 loop over entries 1 to 3: index 7 gives 1 + (7 - 1) % 3 = 1,
  // and the last index, 9, takes the tail entry 4. PingPong over three entries has a period of 4,
  // since the ends are not doubled: index 3 goes back to entry 1.
  const SequenceCase cases[] = {
      {ESequenceMode::Repeat, 1, 1, 5, 10, {0, 1, 2, 3, 1, 2, 3, 1, 2, 4}},
      {ESequenceMode::Clamp, 1, 1, 5, 10, {0, 1, 2, 3, 3, 3, 3, 3, 3, 4}},
      {ESequenceMode::PingPong, 0, 0, 3, 8, {0, 1, 2, 1, 0, 1, 2, 1}},
      {ESequenceMode::Repeat, 0, 0, 3, 0, {0, 0}},  // no count: entry 0
      // A loop too short for its data still reads inside the list.
      {ESequenceMode::Repeat, 3, 0, 3, 6, {0, 1, 2, 2, 2, 2}},
      {ESequenceMode::PingPong, 0, 0, 1, 3, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    for (size_t index = 0; index < c.expected.size(); ++index) {
      EXPECT_EQ(SequenceEntry(c.mode, c.start, c.end, c.entries, static_cast<int>(index), c.count),
                c.expected[index])
          << "mode " << static_cast<int>(c.mode) << " entries " << c.entries << " index " << index;
    }
  }
}

TEST_F(SkinsTest, AnEmptySequenceGivesItsEmptyValueWhateverTheCount) {
  Skin* skin = MakeSkin("E");
  auto* colors = AddItem<SkinItem_ColorSequence>(skin, "C");
  auto* values = AddItem<SkinItem_FloatSequence>(skin, "F");
  auto* sprites = AddItem<SkinItem_SpriteSequence>(skin, "S");
  colors->colors.clear();
  values->values.clear();
  for (int count : {0, -1, 1, 4}) {
    EXPECT_EQ(colors->GetColor(0, count), Color::white());
    EXPECT_FLOAT_EQ(values->GetFloat(2, count), 1.0f);
    EXPECT_EQ(sprites->GetSprite(0, count), nullptr);
  }
}

TEST_F(SkinsTest, APlatformSpriteIsChosenOnceAndCached) {
  Skin* skin = MakeSkin("P");
  auto* item = AddItem<SkinItem_Sprite_ByPlatform>(skin, "Icon");
  item->defaultSprite = std::make_shared<engine::ui::Sprite>();
  auto mine = std::make_shared<engine::ui::Sprite>();
  auto other = std::make_shared<engine::ui::Sprite>();
  item->sprites = {{other, {engine::RuntimePlatform::Android}},
                   {mine, {engine::CurrentPlatform()}}};
  EXPECT_EQ(item->GetSprite(0, 1), mine);
  // The chosen sprite is kept in item->sprite, so emptying the list changes nothing until that
  // field is reset; then the choice is made anew and, with no entry left, falls to the default.
  item->sprites.clear();
  EXPECT_EQ(item->GetSprite(0, 1), mine);  // cached
  item->sprite.reset();
  EXPECT_EQ(item->GetSprite(0, 1), item->defaultSprite);
}

}  // namespace
}  // namespace skins_test
