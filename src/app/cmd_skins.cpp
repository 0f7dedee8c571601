/*
 * Lists the skins of the race scene by layer, as text or as JSON. The run opens a headless session
 * on the player's store, loads the race scene and steps two frames, and only then gathers the
 * layers, because the choices are settled by those frames. Each layer is turned into JSON first,
 * and both output forms read that JSON, so they show the same data. The session has to outlive the
 * gathering, as the layers hold plain pointers into its scene. Saving the store comes last and
 * decides the exit status.
 */
#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "harness/headless_session.h"
#include "harness/race_watcher.h"
#include "scenes/race_scene.h"
#include "scenes/skins_setup.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_layer.h"
#include "skins/skin_manager.h"
#include "skins/skin_price.h"

namespace app {
namespace {

using json = nlohmann::ordered_json;

// The pointers are borrowed from components of the loaded scene, so a Layer is for immediate use.
// `index` is the number the skin manager is asked with.
struct Layer {
  int index;
  const char* name;
  std::vector<VorAvod::Skin*> skins;
};

std::vector<VorAvod::Skin*> SkinsOf(const std::vector<engine::Ref<VorAvod::Skin>>& list) {
  std::vector<VorAvod::Skin*> out;
  for (const auto& ref : list) {
    // An empty reference is dropped, so later code can use each pointer without a check.
    if (VorAvod::Skin* skin = ref.Get()) out.push_back(skin);
  }
  return out;
}

// Where the race scene keeps each layer's skins: the character catalogue,
// the level themes, the game modes.
std::vector<Layer> Layers() {
  // A layer whose object or component is absent is left out of the result altogether. The caller
  // must therefore go by `index`, not by position in the list.
  std::vector<Layer> layers;
  if (engine::GameObject* characters = engine::GameObject::Find("Characters")) {
    if (const auto* list = characters->GetComponent<VorAvod::SkinList>())
      layers.push_back({scenes::kCharacterLayer, "Character", SkinsOf(list->skins)});
  }
  if (engine::GameObject* themes = engine::GameObject::Find("Theme")) {
    if (const auto* layer = themes->GetComponent<VorAvod::SkinLayer>())
      layers.push_back({scenes::kThemeLayer, "Theme", SkinsOf(layer->skins)});
  }
  if (engine::GameObject* modes = engine::GameObject::Find("GameModes")) {
    Layer layer{scenes::kGameModeLayer, "GameMode", {}};
    // Game modes have no list component to read, so their skins are collected from the object's
    // hierarchy.
    modes->GetComponentsInChildren<VorAvod::Skin>(layer.skins, true);
    layers.push_back(std::move(layer));
  }
  return layers;
}

json Describe(const Layer& layer) {
  const VorAvod::SkinManager* manager = VorAvod::SkinManager::Instance();
  json skins = json::array();
  for (VorAvod::Skin* skin : layer.skins) {
    const Stepdash::SkinPrice price = Stepdash::SkinPrice::Of(*skin);
    json colors = json::object();
    std::vector<VorAvod::SkinItem_ColorBase*> items;
    skin->gameObject()->GetComponents(items);
    for (const VorAvod::SkinItem_ColorBase* item : items)
      colors[item->skinItemName] = harness::HexColor(item->GetColor(0, 1));
    json entry;
    entry["nameID"] = price.nameID;
    entry["cost"] = price.cost;
    entry["wallet"] = price.moneyName;
    entry["colors"] = std::move(colors);
    // Without a skin manager no skin counts as selected. Otherwise the test is pointer identity,
    // so two skins with equal ids are still told apart.
    entry["selected"] = manager && manager->GetSkin(layer.index) == skin;
    entry["unlocked"] = price.Unlocked();
    skins.push_back(std::move(entry));
  }
  json out;
  out["layer"] = layer.index;
  out["name"] = layer.name;
  out["skins"] = std::move(skins);
  return out;
}

void Print(const json& layer, std::ostream& out) {
  out << layer["name"].get<std::string>() << " (layer " << layer["layer"] << "):\n";
  for (const auto& skin : layer["skins"]) {
    // get<std::string>() gives the bare text; streaming the JSON value itself would add quotes.
    out << "  " << skin["nameID"].get<std::string>();
    // A cost of 0 prints no price, while 500 prints ", 500 " and the wallet's name.
    if (skin["cost"].get<int>() > 0)
      out << ", " << skin["cost"] << " " << skin["wallet"].get<std::string>();
    for (const auto& [name, color] : skin["colors"].items())
      out << ", " << name << " " << color.get<std::string>();
    if (!skin["unlocked"].get<bool>()) out << ", locked";
    if (skin["selected"].get<bool>()) out << ", selected";
    out << "\n";
  }
}

int RunSkins(bool asJson, CommandIo& io) {
  ScopedErrorLog errorLog(io.err);
  // The player's store, as play reads it: the choices and what is paid for.
  harness::SessionOptions setup;
  setup.store = harness::StoreUse::DataDirectory;
  harness::HeadlessSession session(setup);
  // A store error is reported but does not stop the listing.
  if (!session.storeError().empty()) io.err << "stepdash: skins: " << session.storeError() << "\n";
  scenes::RegisterRaceScene();
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  // The restorer puts the stored choice back on the first frame, the first
  // load the level's theme.
  for (int i = 0; i < 2; ++i) engine::Engine::Frame(0.02f);
  json layers = json::array();
  for (const Layer& layer : Layers()) layers.push_back(Describe(layer));
  if (asJson) {
    // The nested braces build an object with the single key "layers", and dump() without an indent
    // keeps it on one line.
    io.out << json{{"layers", layers}}.dump() << "\n";
  } else {
    for (const auto& layer : layers) Print(layer, io.out);
  }
  // The list is already written here, so a failed save still shows it but exits with 1.
  return SaveStore(io, "skins") ? 0 : 1;
}

}  // namespace

CommandRun DeclareSkins(CLI::App& command) {
  // Shared ownership keeps the flag's storage alive after this function returns, since the
  // returned closure reads it when the command runs.
  auto asJson = std::make_shared<bool>(false);
  flags::Switch(command, "--json", *asJson, "print every layer's skins as JSON");
  return [asJson](CommandIo& io) { return RunSkins(*asJson, io); };
}

}  // namespace app
