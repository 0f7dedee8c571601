#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game_flow/singleton_template.h"
#include "standings/side_random.h"

namespace Stepdash {

/// The racers' names: the human player's, kept in the store under
/// "PlayerUsername", and the opponents', drawn from the designer's list.
class UsernameManager : public GameFramework::Template::SingletonTemplate<UsernameManager> {
 public:
  /// The player's name changed.
  static inline engine::StaticEvent<> onPlayerUsernameChange;
  /// The names text: opponent names separated by tabs or line feeds; none
  /// when the designer gave no resource.
  std::optional<std::string> botsUsernames;
  /// Filled when created: the names, without blank pieces.
  std::vector<std::string> botsUsernamesList;
  static constexpr const char* playerUsername_saveKey = "PlayerUsername";

  /// The stored name, made safe; an empty one is replaced by a generated
  /// default, which is stored without raising `onPlayerUsernameChange`:
  /// nobody changed it, and a refresh from that event would draw every
  /// opponent's name again, so a first launch would race other names than
  /// the next one with the same seed.
  static std::string PlayerUsername();
  /// Stores the typed name made safe (see `UsernameText::CleanTyped`); an
  /// empty result stores a generated default. Raises
  /// `onPlayerUsernameChange`.
  static void SetPlayerUsername(const std::string& typed);
  /// "Guest " and four digits, 1000 to 9999: from the manager's own
  /// generator (names never move the race), the global one without a manager.
  static std::string GenerateDefaultUsername();

  /// A uniformly drawn opponent name (the manager's own generator); a generated default (with a
  /// warning once) when the list is missing or empty.
  std::string RandomBotUsername();

  /// The pieces of a names text, split at tabs and line feeds; carriage
  /// returns and the spaces around a name go, blank pieces are dropped.
  static std::vector<std::string> SplitNames(const std::string& text);

  void Awake() override;

 private:
  bool warnedEmpty_ = false;
  SideRandom random_{1};
  // The guest digits draw apart, so the opponents' names do not depend on
  // whether the player already had a name.
  SideRandom guestRandom_{2};
};

}  // namespace Stepdash
