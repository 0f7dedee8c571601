/*
 * Runs the skin shop without a window: it loads the race scene, opens the shop and steps frames by
 * hand so that taps travel through the interface. DeclareShop binds the command line to one shared
 * Request, and the closure it returns passes that to RunShop. RunShop takes one snapshot of the
 * cards and hands it to the listing, to Tap or to Select. The listing is built as JSON first, and
 * the plain text is printed from that same JSON. The store is saved after the action, even when
 * the action itself failed.
 */
#include <CLI/CLI.hpp>
#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "economy/money_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_feed.h"
#include "engine/ui/ui_tree.h"
#include "game_flow/shop_manager.h"
#include "harness/headless_session.h"
#include "presentation/haptic_feedback_manager.h"
#include "scenes/race_scene.h"
#include "scenes/shop_setup.h"
#include "scenes/skins_setup.h"
#include "skins/locked_block.h"
#include "skins/skin.h"
#include "skins/skin_manager.h"
#include "skins/skin_price.h"
#include "skins/skin_selector.h"

namespace app {
namespace {

using json = nlohmann::ordered_json;

// Simulated seconds per frame, so the opening wait below lasts 20 * 0.02 = 0.4 seconds of scene
// time.
constexpr float kFrameTime = 0.02f;
// Long enough for the shop's show animation and its cards' first frame.
constexpr int kOpenFrames = 20;
// The cards live here; each is named after its skin.
constexpr const char* kCardsPath = "Shop/Panel/List/Content/";
// Names looked up in the money manager and used as JSON keys; the ordered JSON keeps this order in
// both outputs.
const char* const kWallets[] = {"Crown", "Coin", "Gem"};

// The action stays empty when no subcommand is given, which RunShop treats as a listing. Both tap
// and select fill nameID.
struct Request {
  std::string action;
  bool asJson = false;
  std::string nameID;
  int times = 1;
};

void Frames(int count) {
  for (int i = 0; i < count; ++i) engine::Engine::Frame(kFrameTime);
}

// A snapshot entry. The preset pointer is not owned and belongs to the loaded scene, so don't
// follow it after a tap that may have reloaded the scene.
struct Card {
  std::string nameID;
  VorAvod::SkinSelector* preset = nullptr;
  engine::ui::UiElement element;
};

// The shop as the player sees it once it is open: one card per skin.
std::vector<Card> Cards() {
  std::vector<Card> cards;
  for (const engine::ui::UiElement& e : engine::ui::UiTree::Collect()) {
    const size_t at = e.path.find(kCardsPath);
    if (at == std::string::npos) continue;
    const std::string rest = e.path.substr(at + std::string(kCardsPath).size());
    // Keeps direct children only: "Shop/Panel/List/Content/red" leaves "red", while
    // "red/Lock/Block" still holds a slash and is skipped.
    if (rest.empty() || rest.find('/') != std::string::npos) continue;
    auto* preset = e.object ? e.object->GetComponent<VorAvod::SkinSelector>() : nullptr;
    if (preset) cards.push_back({rest, preset, e});
  }
  return cards;
}

// The result points into the given vector, so it holds only while that vector lives unchanged;
// null means no such skin.
const Card* FindCard(const std::vector<Card>& cards, const std::string& nameID) {
  for (const Card& card : cards) {
    if (card.nameID == nameID) return &card;
  }
  return nullptr;
}

// Opens the shop from the cover, exactly as its button does.
bool OpenShop(CommandIo& io) {
  GameFramework::ShopManager* shops = GameFramework::ShopManager::Instance();
  if (!shops) {
    io.err << "stepdash: shop: the race scene has no shop\n";
    return false;
  }
  shops->OpenShop(scenes::kSkinShopName, true);
  Frames(kOpenFrames);
  return true;
}

// Keys written here are read by name in PrintList, so rename them in both places. Without a money
// manager every wallet reads 0.
json Describe(const std::vector<Card>& cards) {
  json skins = json::array();
  for (const Card& card : cards) {
    const Stepdash::SkinPrice price = Stepdash::SkinPrice::Of(*card.preset);
    json item;
    item["nameID"] = card.nameID;
    item["price"] = price.cost;
    item["wallet"] = price.moneyName;
    item["spent"] = price.spent;
    // A negative remainder is reported as 0.
    item["remaining"] = std::max(0, price.Remaining());
    item["unlocked"] = price.Unlocked();
    item["selected"] = card.preset->SkinSelected();
    skins.push_back(std::move(item));
  }
  json wallets = json::object();
  const VodUduzi::MoneyManager* money = VodUduzi::MoneyManager::Instance();
  for (const char* wallet : kWallets) wallets[wallet] = money ? money->GetMoney(wallet) : 0;
  json out;
  out["skins"] = std::move(skins);
  out["wallets"] = std::move(wallets);
  return out;
}

void PrintList(const json& shop, std::ostream& out) {
  for (const auto& skin : shop["skins"]) {
    // Taken out as a string because streaming the JSON value itself would print the quotes too.
    out << skin["nameID"].get<std::string>() << ": ";
    if (skin["unlocked"].get<bool>()) {
      out << "unlocked";
    } else {
      out << skin["remaining"] << " of " << skin["price"] << " "
          << skin["wallet"].get<std::string>() << " to pay";
    }
    if (skin["selected"].get<bool>()) out << ", selected";
    out << "\n";
  }
  out << "wallets:";
  for (const auto& [name, amount] : shop["wallets"].items()) out << " " << name << " " << amount;
  out << "\n";
}

// A quick finger on the element: down one frame, up the next, so the
// interface, the block and its handlers all run as they do for a player.
void TapAt(const engine::ui::UiElement& element) {
  engine::VirtualFinger finger;
  finger.Down(element.centre);
  Frames(1);
  finger.Up(element.centre);
  Frames(2);
}

// Pays by tapping the lock up to the requested number of times, learning each result from the hit
// event rather than from the wallet. With --times 10 and a block that breaks on the third tap, it
// prints three lines and returns 0.
int Tap(const Request& request, const std::vector<Card>& cards, CommandIo& io) {
  const Card* card = FindCard(cards, request.nameID);
  if (!card) {
    io.err << "stepdash: shop tap: no skin '" << request.nameID << "' in the shop\n";
    return 1;
  }
  if (Stepdash::SkinPrice::Of(*card->preset).Unlocked()) {
    io.err << "stepdash: shop tap: '" << request.nameID << "' is unlocked; nothing to pay\n";
    return 1;
  }
  std::vector<Stepdash::LockedBlock::HitResult> hits;
  // The handler writes to hits by reference, so hits is declared first and outlives the
  // subscription.
  engine::Subscription listen(
      Stepdash::LockedBlock::onHit,
      [&](const std::string& id, const Stepdash::LockedBlock::HitResult& hit) {
        if (id == request.nameID) hits.push_back(hit);
      });
  int status = 0;
  for (int i = 0; i < request.times; ++i) {
    const std::string path = std::string(kCardsPath) + request.nameID + "/Lock/Block";
    std::optional<engine::ui::UiElement> block;
    // Looked up afresh before every tap, since earlier frames may have changed the interface; an
    // element that isn't interactable doesn't count.
    for (const engine::ui::UiElement& e : engine::ui::UiTree::Collect()) {
      if (e.interactable && engine::ui::UiTree::PathEndsWith(e.path, path)) block = e;
    }
    if (!block) break;  // The block broke (and the scene reloads with the skin).
    // Comparing the count before and after the tap shows whether the finger reached this skin's
    // block, as hits on other skins are filtered out.
    const size_t before = hits.size();
    TapAt(*block);
    if (hits.size() == before) {
      io.err << "stepdash: shop tap: the tap did not reach '" << request.nameID << "''s block\n";
      return 1;
    }
    const Stepdash::LockedBlock::HitResult& hit = hits.back();
    io.out << "tap " << i + 1 << ": spent " << hit.spent << ", remaining " << hit.remaining
           << ", haptic " << Stepdash::HapticFeedbackTypeName(hit.haptic)
           << (hit.broke ? ", unlocked and selected" : "") << "\n";
    // Stops here, because the remaining taps would have nothing to spend either; what earlier taps
    // paid is still saved by RunShop.
    if (hit.spent == 0) {
      io.err << "stepdash: shop tap: nothing could be spent on '" << request.nameID << "'\n";
      status = 1;
      break;
    }
    if (hit.broke) break;
  }
  return status;
}

// Succeeds at once if the skin is already selected, and refuses a locked one before any tap.
int Select(const Request& request, const std::vector<Card>& cards, CommandIo& io) {
  const Card* card = FindCard(cards, request.nameID);
  if (!card) {
    io.err << "stepdash: shop select: no skin '" << request.nameID << "' in the shop\n";
    return 1;
  }
  if (card->preset->SkinSelected()) {
    io.out << request.nameID << " is selected\n";
    return 0;
  }
  if (!Stepdash::SkinPrice::Of(*card->preset).Unlocked()) {
    io.err << "stepdash: shop select: '" << request.nameID
           << "' is locked; pay for it first (stepdash shop tap " << request.nameID << ")\n";
    return 1;
  }
  // The card's own button, as the player's finger finds it.
  if (card->element.interactable) TapAt(card->element);
  // A new choice reloads the scene with the racer wearing it; the restorer
  // has put the stored choice back by the reloaded scene's second frame.
  Frames(2);
  // Fetched only after the frames have run, so it is the reloaded scene's manager. Success is
  // judged by the skin actually worn, which also catches a card that could not be tapped.
  VorAvod::SkinManager* manager = VorAvod::SkinManager::Instance();
  VorAvod::Skin* worn = manager ? manager->GetSkin(scenes::kCharacterLayer) : nullptr;
  if (!worn || Stepdash::SkinPrice::NameIDOf(*worn) != request.nameID) {
    io.err << "stepdash: shop select: '" << request.nameID << "' could not be selected\n";
    return 1;
  }
  io.out << request.nameID << " is selected\n";
  return 0;
}

// Returns 0 only if both the action and the save succeed; failing to open the store or the shop
// returns 1 before any save.
int RunShop(const Request& request, CommandIo& io) {
  ScopedErrorLog errorLog(io.err);
  harness::SessionOptions setup;
  setup.store = harness::StoreUse::DataDirectory;
  // TapAt's virtual finger needs the session set up for touch input.
  setup.fingers = true;
  harness::HeadlessSession session(setup);
  if (!session.storeError().empty()) {
    // Taps into a store in memory would be forgotten: say why and stop.
    io.err << "stepdash: shop: " << session.storeError() << "\n";
    return 1;
  }
  scenes::RegisterRaceScene();
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Frames(2);
  if (!OpenShop(io)) return 1;
  // Collected only after OpenShop has run its frames, when the cards are there to be found.
  const std::vector<Card> cards = Cards();
  int status = 0;
  if (request.action == "tap") {
    status = Tap(request, cards, io);
  } else if (request.action == "select") {
    status = Select(request, cards, io);
  } else {
    const json shop = Describe(cards);
    if (request.asJson) {
      io.out << shop.dump() << "\n";
    } else {
      PrintList(shop, io.out);
    }
  }
  return SaveStore(io, "shop") ? status : 1;
}

}  // namespace

// The options write into the shared request during parsing, and the closure's copy keeps it alive
// until the run. The command is held by plain pointer, so it must outlive the closure.
CommandRun DeclareShop(CLI::App& command) {
  auto request = std::make_shared<Request>();
  command.require_subcommand(0, 1);
  flags::Switch(command, "--json", request->asJson, "print the skins and wallets as JSON");
  CLI::App* tap = command.add_subcommand(
      "tap", "tap NAMEID's locked block N times, as a finger would, paying from its wallet");
  tap->add_option("NAMEID", request->nameID, "the skin's id")->required();
  flags::Int(*tap, "--times", request->times, 1, 100000, "taps (1)");
  CLI::App* select = command.add_subcommand("select", "wear the unlocked skin NAMEID");
  select->add_option("NAMEID", request->nameID, "the skin's id")->required();
  CLI::App* shop = &command;
  return [request, shop](CommandIo& io) {
    // At most one subcommand can have been parsed, so this loop sets the action once or leaves it
    // empty.
    for (const CLI::App* action : shop->get_subcommands()) request->action = action->get_name();
    return RunShop(*request, io);
  };
}

}  // namespace app
