/*
 * Checks that the chosen character skin is saved under its NameID and put back on the first frame
 * of a later run. Each test builds a list of three skins, a manager and a restorer over a real
 * store in a temporary folder. A change of layer 0 writes the id; on the first frame the caller
 * component makes the restorer read it, find that skin in the list and set it in the layer.
 */
#include "skins/skin_restorer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "skins/skin_layer.h"
#include "skins_fixture.h"

namespace skins_test {
namespace {

using namespace VorAvod;

class SkinRestorerTest : public SkinsTest {
 protected:
  void SetUp() override {
    SkinsTest::SetUp();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stepdash-skins-XXXXXX").string();
    // mkdtemp writes the unique name into the buffer it is given, so the pattern must be a
    // writable string, and dir_ takes it afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(engine::KeyValueStore::Open(dir_ + "/" + engine::KeyValueStore::kFileName));
  }
  void TearDown() override {
    // The store closes before its folder is deleted, and the error_code overload keeps a failed
    // delete from throwing out of the teardown.
    engine::KeyValueStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    SkinsTest::TearDown();
  }

  // The character catalogue and its restorer, as a scene would build them.
  struct Shop {
    SkinManager* manager;
    SkinList* list;
    SkinRestorer* restorer;
  };
  static Shop BuildShop(bool withIds = true) {
    Shop shop{MakeManager(3), nullptr, nullptr};
    shop.list = engine::GameObject::Create("Characters")->AddComponent<SkinList>();
    for (const char* id : {"Runner", "Ninja", "Robot"}) {
      Skin* skin = MakeSkin(id);
      if (withIds || std::string(id) != "Ninja") AddString(skin, "NameID", id);
      shop.list->skins.emplace_back(skin);
    }
    // Runner is in place before the first frame, so finding Robot in the layer afterwards shows
    // that the restorer acted.
    shop.manager->SetSkin(0, shop.list->skins[0].Get());
    // The object's name becomes the start of the save key, as in CharacterRestorer_SelectedSkin.
    engine::GameObject* object = engine::GameObject::Create("CharacterRestorer");
    shop.restorer = object->AddComponent<SkinRestorer>();
    shop.restorer->skinList = shop.list;
    auto* caller = object->AddComponent<SkinRestorer_Caller_Start>();
    caller->skinRestorer = shop.restorer;
    return shop;
  }

  std::string dir_;
};

using engine::GameObject;

TEST_F(SkinRestorerTest, TheChosenSkinComesBackAfterTheStoreIsReopened) {
  Shop shop = BuildShop();
  Frames(1);
  EXPECT_EQ(shop.restorer->SelectedSkin_KeySave(), "CharacterRestorer_SelectedSkin");
  shop.manager->SetSkin(0, shop.list->skins[2].Get());
  EXPECT_EQ(engine::KeyValueStore::GetString("CharacterRestorer_SelectedSkin"), "Robot");

  engine::KeyValueStore::Close();
  testing_support::ResetEngine();
  ASSERT_TRUE(engine::KeyValueStore::Open(dir_ + "/" + engine::KeyValueStore::kFileName));
  Shop again = BuildShop();
  EXPECT_EQ(again.manager->GetSkin(0), again.list->skins[0].Get());
  Frames(1);
  EXPECT_EQ(again.manager->GetSkin(0), again.list->skins[2].Get());
}

TEST_F(SkinRestorerTest, AnUnknownIdChangesNothingAndSkinsWithoutAnIdAreSkippedWithAWarning) {
  engine::KeyValueStore::SetString("CharacterRestorer_SelectedSkin", "Robot");
  Shop shop = BuildShop(false);
  engine::ScopedLogCapture log;
  Frames(1);
  EXPECT_EQ(shop.manager->GetSkin(0), shop.list->skins[2].Get());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"Ninja\" has no \"NameID\""), 1);

  // Choosing the skin without an id keeps the choice stored before.
  shop.manager->SetSkin(0, shop.list->skins[1].Get());
  EXPECT_EQ(engine::KeyValueStore::GetString("CharacterRestorer_SelectedSkin"), "Robot");
  // An empty layer saves nothing either.
  shop.manager->SetSkin(0, nullptr);
  EXPECT_EQ(engine::KeyValueStore::GetString("CharacterRestorer_SelectedSkin"), "Robot");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SkinRestorer : Save : no skin in layer 0"), 1);

  // The layer was emptied above, so null here means that the unknown id put no skin in.
  engine::KeyValueStore::SetString("CharacterRestorer_SelectedSkin", "Nobody");
  shop.restorer->Restore();
  EXPECT_EQ(shop.manager->GetSkin(0), nullptr);
}

}  // namespace
}  // namespace skins_test
