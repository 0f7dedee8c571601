/*
 * Keeps the player's stored name and a list of opponent names, both passed through
 * `UsernameText::CleanTyped` before use. Reading the player's name fills an empty store with a
 * generated guest name, while setting it writes first and then raises the change event. `Awake`
 * builds the opponent list from the names text, and `RandomBotUsername` draws from it or falls
 * back to guest names.
 */
#include "standings/username_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/key_value_store.h"
#include "standings/username_text.h"

namespace Stepdash {

std::string UsernameManager::GenerateDefaultUsername() {
  UsernameManager* manager = Instance();
  const int digits =
      manager ? manager->guestRandom_.Range(1000, 10000) : engine::Random::Range(1000, 10000);
  return "Guest " + std::to_string(digits);
}

std::string UsernameManager::PlayerUsername() {
  // A name put in the store by hand gets the same care as a typed one.
  std::string stored =
      UsernameText::CleanTyped(engine::KeyValueStore::GetString(playerUsername_saveKey));
  if (!stored.empty()) return stored;
  const std::string generated = GenerateDefaultUsername();
  if (!engine::KeyValueStore::SetString(playerUsername_saveKey, generated)) {
    engine::Log::Warning(
        "UsernameManager : PlayerUsername : the store did not take the generated name");
  }
  // Returned even when the store refused it, so a later call would find nothing stored and
  // generate another name.
  return generated;
}

void UsernameManager::SetPlayerUsername(const std::string& typed) {
  std::string name = UsernameText::CleanTyped(typed);
  if (name.empty()) name = GenerateDefaultUsername();
  if (!engine::KeyValueStore::SetString(playerUsername_saveKey, name)) {
    engine::Log::Warning("UsernameManager : SetPlayerUsername : the store did not take the name");
  }
  // Comes after the write, so a listener that calls `PlayerUsername` reads the new name.
  onPlayerUsernameChange.Raise();
}

std::vector<std::string> UsernameManager::SplitNames(const std::string& text) {
  std::vector<std::string> names;
  std::string piece;
  const auto flush = [&] {
    // A blank line would give an opponent no name at all.
    const std::string name = UsernameText::CleanTyped(piece);
    if (!name.empty()) names.push_back(name);
    piece.clear();
  };
  for (const char c : text) {
    // A carriage return stays in the piece and is dropped by `CleanTyped` as a control character:
    // "Ann\r\nBob" gives "Ann" and "Bob".
    if (c == '\t' || c == '\n') {
      flush();
    } else {
      piece += c;
    }
  }
  // The last name may have no separator after it, so it is flushed here.
  flush();
  return names;
}

void UsernameManager::Awake() {
  SingletonTemplate::Awake();
  if (!IsSingletonHolder()) return;
  if (!botsUsernames) {
    engine::Log::Warning("UsernameManager : Awake : no names resource, opponents get guest names");
    return;
  }
  botsUsernamesList = SplitNames(*botsUsernames);
}

std::string UsernameManager::RandomBotUsername() {
  if (botsUsernamesList.empty()) {
    if (!warnedEmpty_)
      engine::Log::Warning(
          "UsernameManager : RandomBotUsername : no names to draw from, using guest names");
    warnedEmpty_ = true;
    return GenerateDefaultUsername();
  }
  // `Range` leaves out its upper bound, so the index stays below the list's size.
  const int index = random_.Range(0, static_cast<int>(botsUsernamesList.size()));
  return botsUsernamesList[static_cast<size_t>(index)];
}

}  // namespace Stepdash
