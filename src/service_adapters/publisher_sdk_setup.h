#pragma once

namespace Stepdash {

/// The race scene's publisher SDK: its root, kept across loads (a second
/// one, from a reload, removes itself), the game-event reporter, and the
/// game's way to the privacy settings (the privacy manager with the SDK's
/// caller).
void AddPublisherSdkToScene();

/// Forgets the SDK's run state between commands and tests.
void ResetPublisherSdk();

}  // namespace Stepdash
