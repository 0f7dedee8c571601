#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_random.h"

namespace engine {

class ParticleSystemRenderer;

/// A value drawn between two ends for each particle (equal ends: a constant).
struct ParticleMinMax {
  float min = 0;
  float max = 0;
  constexpr ParticleMinMax() = default;
  constexpr ParticleMinMax(float constant)
      : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
  constexpr ParticleMinMax(float low, float high) : min(low), max(high) {}
};

/// A colour drawn between two colours for each particle.
struct ParticleMinMaxColor {
  Color min = Color::white();
  Color max = Color::white();
  constexpr ParticleMinMaxColor() = default;
  constexpr ParticleMinMaxColor(Color constant) : min(constant), max(constant) {}  // NOLINT
  constexpr ParticleMinMaxColor(Color low, Color high) : min(low), max(high) {}
};

/// Many particles at once, at a time of each loop of the system.
struct ParticleBurst {
  /// Seconds after the start of each loop.
  float time = 0;
  int minCount = 30;
  int maxCount = 30;
  /// How many times it fires per loop; 0 repeats it for the whole loop.
  int cycleCount = 1;
  /// Seconds between two cycles.
  float repeatInterval = 0.01f;
  /// Chance that a cycle fires at all.
  float probability = 1;

  constexpr ParticleBurst() = default;
  constexpr ParticleBurst(float atTime, int count)
      : time(atTime), minCount(count), maxCount(count) {}
};

enum class ParticleSystemShape {
  /// From inside a ball, flying outwards.
  Sphere,
  /// From a disc facing local +z, flying out within `angle` of +z.
  Cone,
};

enum class ParticleSystemSimulationSpace {
  /// Particles move with the object.
  Local,
  /// Particles stay where they were born (sparks left behind).
  World,
};

/// What happens once the system has stopped and its last particle died.
enum class ParticleSystemStopAction { None, Disable, Destroy };

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

/// One live particle.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  Color color = Color::white();
};

/// A particle effect: bursts and a steady rate of particles from a shape,
/// with a lifetime, speed, size and colour drawn per particle, pulled by
/// gravity. Each system has its own seeded generator, so effects never touch
/// the game's global Random sequence, and the same seed gives the same sparks.
///
/// The scene's ParticleEffectsSystem steps it each frame after Update (in the
/// order systems were enabled); its ParticleSystemRenderer (added before the
/// first drawn frame when the object has none) draws the particles as quads
/// facing the main camera.
class ParticleSystem : public Behaviour {
 public:
  // Main.
  /// Length of one loop in seconds.
  float duration = 5;
  bool looping = true;
  /// Seconds between Play and the first emission.
  float startDelay = 0;
  ParticleMinMax startLifetime{5};
  ParticleMinMax startSpeed{5};
  ParticleMinMax startSize{1};
  ParticleMinMaxColor startColor;
  /// Multiplies the world's gravity (0 floats, 1 falls like a body).
  float gravityModifier = 0;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  /// Multiplies the time step.
  float simulationSpeed = 1;
  /// Steps with real frame time (effects on a paused screen).
  bool useUnscaledTime = false;
  /// Plays whenever the object is switched on.
  bool playOnAwake = true;
  /// Particles beyond this are not born.
  int maxParticles = 1000;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  /// Draws a seed from the scene's effect seeds; otherwise every Play from
  /// a stop restarts the sequence of `randomSeed`.
  bool useAutoRandomSeed = true;
  uint32_t randomSeed = 0;

  // Emission.
  bool emissionEnabled = true;
  /// Particles per second while emitting.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;

  // Shape.
  bool shapeEnabled = true;
  ParticleSystemShape shape = ParticleSystemShape::Cone;
  float radius = 1;
  /// Cone half angle in degrees.
  float angle = 25;

  // Over lifetime.
  /// Scales the size by this curve of the age fraction (0 to 1).
  bool sizeOverLifetimeEnabled = false;
  AnimationCurve sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  /// Tints from white at birth to `colorOverLifetimeEnd` at death.
  bool colorOverLifetimeEnabled = false;
  Color colorOverLifetimeEnd = Color(1, 1, 1, 0);

  /// Raised after a step in which particles were born (or died), with
  /// their number: haptic and sound triggers listen here.
  Event<ParticleSystem&, int> onParticlesBorn;
  Event<ParticleSystem&, int> onParticlesDied;
  /// The system has stopped and its last particle died; raised before the
  /// stop action runs (a pooled effect goes back to its pool here).
  Event<ParticleSystem&> onStopped;

  /// Starts (or resumes) emitting; a running system goes on as it is. The
  /// loop starts on the next step, with the values set by then.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  /// Removes every particle at once.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  /// Steps the simulation by `seconds` at once (tools, tests, fast-forward).
  void Simulate(float seconds);
  /// Makes room now for the particles one loop of its rate and bursts can
  /// bring (at most `maxParticles`), so the first play of an effect made
  /// ahead of time (a pooled burst) allocates nothing.
  void Prepare();
  /// The particles `Prepare` makes room for.
  int PreparedParticles() const;

  /// Playing: emitting, or waiting out its particles after its last loop.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return emitting_ && !paused_; }
  bool isPaused() const { return paused_; }
  /// Not playing and no particle left.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current loop.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Particle positions are in this object's space under Local simulation.
  Vector3 WorldPosition(const Particle& particle) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// One step of the simulation (the effects system calls it every frame).
  void Step(float scaledDeltaTime, float unscaledDeltaTime);

 private:
  void RestartLoop();
  void EmitNow(int count);
  void RunBursts(float from, float to);
  void Finish();
  void ApplyToChildren(void (ParticleSystem::*action)(bool), bool withChildren);

  std::vector<Particle> particles_;
  std::vector<int> burstCycles_;
  ParticleRandom random_;
  float time_ = 0;
  float delayLeft_ = 0;
  float emitCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool seeded_ = false;
  bool finishing_ = false;
  bool restartPending_ = false;
  bool startedOnEnable_ = false;
};

}  // namespace engine
