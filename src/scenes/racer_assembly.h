#pragma once

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace RorOdoriz {
class TouchButtonController;
}

namespace VorAvod {
class SkinUserBase;
}

namespace scenes {

/// The racers' physics layers (named on first use, on free slots).
int CharacterMoveColliderLayer();
int CharacterLimbLayer();
/// Triggers that only a figure's move collider sets off (gems, boost pads,
/// push volumes), and the collision matrix that keeps them to it: a trigger
/// paired with every limb and step under it only raised events nobody reads.
int CharacterTriggerLayer();
/// The layer of the figures drawn in the interface (the shop's icons).
int SpecificUILayer();
void KeepCharacterTriggersToMoveColliders();

/// What the racers of a race share with the scene they race in.
struct RacerSceneParts {
  /// The layer of the steps, the only one the ground rays look at.
  int groundLayer = 0;
  /// The touch controller whose button steers the human racer; without one
  /// the human racer is built without its steering.
  engine::Ref<RorOdoriz::TouchButtonController> steering;
  /// The scene's skins (its `SkinManager`): each racer's own skin user falls
  /// back on it. Without one the racers keep their figures' own colours.
  engine::Ref<VorAvod::SkinUserBase> skins;
};

/// What a figure wears on its head; nothing of it touches the physics, so
/// every figure races alike.
enum class FigureAccessory { None, Cap, Crest, Ears };

/// The racers' figure with that accessory, painted by the skins ("MainColor",
/// "SecondaryColor"); figures are told apart by name ("Figure", "Figure_Cap",
/// "Figure_Crest", "Figure_Ears").
engine::Template FigureTemplate(FigureAccessory accessory);

/// The figure template: the little running humanoid, its hips the root
/// body, in these colours.
engine::Template CharacterModelTemplate(const char* name, float r, float g, float b);

// The parts a racer is assembled from, each for `engine::ComposeTemplate`.
// Each part wires itself to the parts before it on the same root, so they
// only work in the order the racer templates below put them in.

/// `Player`, `Character`, the stick, the body with its ground sensor (the
/// rays look at `groundLayer`) and the movement, wired to one another. The
/// body's physical part comes with the figure.
engine::Template RacerCharacterPart(int groundLayer);
/// Falling below the kill plane, or with no step left within reach, ends
/// the racer's run.
engine::Template RacerKillYPart();
/// The figure, instantiated as a child when the racer wakes, frozen until
/// the first movement, and taken out of the physics once the racer (an
/// opponent) has fallen or finished.
engine::Template RacerFigurePart(engine::Template figure);
/// The push volume the figure carries on its root body (a figure part,
/// after `CharacterModelTemplate`).
engine::Template FigurePushVolumePart();
/// The racer's colours and its own skin user (over the scene's `skins`),
/// with the applicators of its figure ("Model"), trail colour ("TrailColor")
/// and interface colour ("HUDColor"); the figure's skin user hangs under it.
engine::Template RacerSkinsPart(const engine::Ref<VorAvod::SkinUserBase>& skins);
/// The rank and the label that shows it above the figure; the name and
/// the picture, and the tag above the head that shows them during the race.
engine::Template RacerRankPart();
/// The opponent's computer steering, its random character skin and its
/// random colour (both in the override layer of its own skin user).
engine::Template OpponentBrainPart();
/// Boost and push. A racer that `pushesEveryone` clears the flag that stops
/// pushes between two racers which both keep it.
engine::Template RacerBoostAndPushPart(bool pushesEveryone);
/// The human steering, listening to the scene's shared touch controller.
engine::Template HumanSteeringPart(const engine::Ref<RorOdoriz::TouchButtonController>& controller);

/// Coins for every rank the racer gains in the standings (the human's).
engine::Template HumanRewardsPart();

/// The racers of a race, each assembled from the parts above: the human
/// racer ("HumanPlayer", pushing everyone, paid for its overtakes, steered by
/// the touch controller)
/// and the opponent ("IAPlayer", with its computer steering).
engine::Template HumanRacerTemplate(const RacerSceneParts& scene);
engine::Template OpponentRacerTemplate(const RacerSceneParts& scene);

}  // namespace scenes
