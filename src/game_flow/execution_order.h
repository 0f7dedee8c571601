#pragma once

/// The execution orders of the game's components, in one table (lower runs
/// first in creation, Awake, OnEnable and every frame pass; equal orders run
/// in creation order). A type takes its slot with
/// `static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kX;`;
/// a type that declares none keeps 0. The engine's and the packages' own
/// types keep their orders beside them (the animation players at -100, the
/// virtual cameras at 900, their brain at 1000); execution_order.cpp checks
/// that the entries that must come after the cameras still do.
namespace GameFramework::ExecutionOrder {

/// `Game` holds its singleton slot before any behaviour is enabled and
/// registers with it.
inline constexpr int kGame = -1000;
/// `GameModeManager` holds the mode before the components that switch,
/// store or restart by it are created.
inline constexpr int kGameModeManager = -950;
/// `LevelManager` is awake before the course generators seed the random
/// generator from the level.
inline constexpr int kLevelManager = -900;
/// Course generators: the stairs first, then what is laid out on them.
inline constexpr int kCourseGenerators = -800;
/// `StairsGeneratorManager`: its tuning and seed are read by the staircase and
/// its generator when they wake.
inline constexpr int kStairsGeneratorManager = kCourseGenerators - 2;
/// `Stairs` claims its slot after the generator manager, before the generator
/// replaces its flights.
inline constexpr int kStairs = kCourseGenerators - 1;
/// `StairsGenerator` builds the level's flights when it is created.
inline constexpr int kStairsGenerator = kCourseGenerators;
/// `BoostPads`, `Gems`, `StairsJumpLinksGenerator`: they lay themselves out on
/// the generated course when they are created.
inline constexpr int kCourseReaders = -700;
/// Input mappings take this frame's keys, pad buttons and axes (and their
/// repeats) before anything asks the input manager about them...
inline constexpr int kInputMappings = -520;
/// ...then `KeyButtonController` and the key-and-pad steering press their
/// buttons and fingers from them...
inline constexpr int kKeyButtonControllers = -510;
/// `TouchButtonController` and `TouchControllerScheduler` update the buttons
/// before the components that read them in their own updates.
inline constexpr int kTouchInput = -500;
/// In each fixed step the ground sensor senses first, so the movement steers
/// with this step's ground...
inline constexpr int kCharacterBodyGroundSensor = 100;
/// ...then `Character_Movement` moves the body...
inline constexpr int kCharacterMovement = 110;
/// ...then every `Placement` enlists with the ground it has just sensed...
inline constexpr int kPlacement = 120;
/// ...and `PlacementManager` ranks them all.
inline constexpr int kPlacementManager = 130;
/// `View_PathLookAhead` moves the play camera's targets down the path after
/// the camera's heading is set, before the virtual cameras place themselves.
inline constexpr int kViewPathLookAhead = 850;
/// `PlacementLabel` places its rank over its racer after the cameras have
/// followed their targets...
inline constexpr int kPlacementLabel = 1100;
/// ...and `PlacementLabelLayout` then keeps the labels apart.
inline constexpr int kPlacementLabelLayout = 1150;
/// `FirstPlayerMarkerManager` announces the frame's new leader once the
/// anchors have switched...
inline constexpr int kFirstPlayerMarkerManager = 1160;
/// ...`FirstPlaceMarker_MoveToAnchor` glides the crown towards it...
inline constexpr int kFirstPlaceMarker = 1170;
/// ...and `FirstPlaceMarker_OnScreen` draws it over the laid-out labels.
inline constexpr int kFirstPlaceMarkerOnScreen = 1180;
/// `PlacementUIItem_RuntimeUpdate` slides the standings rows after the
/// rankings of the frame's physics steps, over the labels.
inline constexpr int kPlacementUIList = 1200;
/// `RubberBandingManager` tunes the opponents' pace after every other late
/// update of the frame has seen the standings.
inline constexpr int kRubberBandingManager = 2000;
/// `AudioManager` holds its slot and knows its sounds before the audio
/// source controllers wake and register with it.
inline constexpr int kAudioManager = -600;
/// `AudioSourceController` sets its source's volume, pitch and mute after
/// every other late update of the frame (animations and game included).
inline constexpr int kAudioSourceController = 3000;
/// `CallFirstLoadGame_OnLastAwake` loads the game after every other component
/// of the scene is created.
inline constexpr int kCallFirstLoadGameOnLastAwake = 10000;

}  // namespace GameFramework::ExecutionOrder
