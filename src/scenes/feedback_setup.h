#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

/// The level-completed badge pops as its screen comes in: its animation's
/// "PlayFeedback" event plays a feedback sequence that swells the badge
/// once the screen has faded in.
void AddBadgePop(engine::GameObject& badge);

}  // namespace scenes
