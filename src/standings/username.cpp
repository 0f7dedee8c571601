/*
 * Picks a racer's name and writes it to its tag. A load only sets a flag, and the next Update does
 * the refresh; a change of the player's name refreshes at once.
 */
#include "standings/username.h"

#include "engine/ui/text.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/username_manager.h"

namespace Stepdash {

bool Username::IsMainPlayer() const {
  const PlayerManager* players = PlayerManager::Instance();
  return players && players->IsMainPlayer(player.Get());
}

void Username::Refresh() {
  // Asked anew at every refresh, so a racer that has stopped being the main player takes an
  // opponent name next time.
  if (IsMainPlayer()) {
    value = UsernameManager::PlayerUsername();
  } else if (UsernameManager* names = UsernameManager::Instance()) {
    value = names->RandomBotUsername();
  } else {
    // The static generator needs no manager instance, so the racer still gets a name.
    value = UsernameManager::GenerateDefaultUsername();
  }
  if (engine::ui::Text* text = textComponent.Get()) {
    text->text = value;
    // The tag shows when its racer comes near, mid-race: its glyphs are
    // drawn now, while the play loads.
    text->ClearPrepared();
    text->Prepare(value);
  }
}

void Username::OnAwake() {
  nameChange_ =
      engine::Subscription(UsernameManager::onPlayerUsernameChange, [this] { Refresh(); });
}

void Username::OnAwakeEnd() { nameChange_.Reset(); }

void Username::OnLoadGame() { firstUpdateAfterLoadGame = true; }

void Username::Update() {
  if (!firstUpdateAfterLoadGame) return;
  firstUpdateAfterLoadGame = false;
  Refresh();
}

}  // namespace Stepdash
