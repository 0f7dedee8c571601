/*
 * Simulates one particle effect: a step ages and moves the live particles, gathers emission from
 * bursts and the steady rate, then raises the events. Play, Stop and Pause change only flags and
 * particles, and Step does the rest, so a Play takes effect on the next step. Births go through
 * EmitNow, which draws from the effect's own generator and adds none beyond maxParticles. A run
 * ends once emission is over and no particle is left; Step then calls Finish, which raises
 * onStopped and carries out the stop action.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_effects_system.h"
#include "engine/render/particle_system_renderer.h"

namespace engine {

namespace {

// The pull on particles in a scene without a physics world (the world's
// own default); effects never create one just to ask.
constexpr Vector3 kDefaultGravity{0, -9.81f, 0};
// A loop can be tiny; this bounds how many loops one step may wrap.
constexpr int kMaxLoopsPerStep = 64;
// Keeps cycle times advancing when a burst's interval is zero, so an unlimited burst runs past the
// end of the step and its loop ends.
constexpr float kMinRepeatInterval = 0.001f;
constexpr float kDegreesToRadians = 0.0174532925f;

}  // namespace

void ParticleSystem::Awake() {
  auto& effects = gameObject()->scene()->System<ParticleEffectsSystem>();
  random_.Seed(useAutoRandomSeed ? effects.NextSeed() : randomSeed);
  seeded_ = true;
}

void ParticleSystem::OnEnable() {
  gameObject()->scene()->System<ParticleEffectsSystem>().Add(this);
  if (playOnAwake) {
    Play(false);
    // Set after Play, which clears it. Step uses it to tell this automatic start from an explicit
    // Play.
    startedOnEnable_ = true;
  }
}

void ParticleSystem::OnDisable() {
  if (auto* effects = gameObject()->scene()->FindSystem<ParticleEffectsSystem>())
    effects->Remove(this);
  // A switched-off effect starts clean when it comes back (pooled bursts).
  particles_.clear();
  // With finishing_ down as well, switching off in mid-run raises no onStopped and runs no stop
  // action.
  playing_ = emitting_ = paused_ = finishing_ = restartPending_ = startedOnEnable_ = false;
  if (auto* renderer = GetComponent<ParticleSystemRenderer>()) renderer->ClearMesh();
}

void ParticleSystem::ApplyToChildren(void (ParticleSystem::*action)(bool), bool withChildren) {
  if (!withChildren) return;
  std::vector<ParticleSystem*> children;
  gameObject()->GetComponentsInChildren<ParticleSystem>(children, true);
  for (ParticleSystem* child : children) {
    // Children get false, so none of them walks its own subtree again.
    if (child != this) (child->*action)(false);
  }
}

// Estimates the births of one loop, capped at maxParticles. A rate of 10 over 5 seconds plus one
// burst of 30 gives 80. An unlimited burst counts duration / repeatInterval cycles, at least one.
int ParticleSystem::PreparedParticles() const {
  float most = std::max(0.0f, rateOverTime) * std::max(0.0f, duration);
  for (const ParticleBurst& burst : bursts) {
    const float cycles = burst.cycleCount > 0
                             ? static_cast<float>(burst.cycleCount)
                             : std::max(1.0f, duration / std::max(burst.repeatInterval, 0.001f));
    most += static_cast<float>(std::max(burst.minCount, burst.maxCount)) * cycles;
  }
  return static_cast<int>(std::min(static_cast<float>(std::max(0, maxParticles)), std::ceil(most)));
}

void ParticleSystem::Prepare() {
  const auto room = static_cast<size_t>(PreparedParticles());
  if (particles_.capacity() < room) particles_.reserve(room);
  if (burstCycles_.capacity() < bursts.size()) burstCycles_.reserve(bursts.size());
}

void ParticleSystem::RestartLoop() {
  // A fixed seed replays the same draws on each restart; an automatic one carries on its sequence.
  // Particles still alive from the last run are kept.
  if (!useAutoRandomSeed) random_.Seed(randomSeed);
  time_ = 0;
  delayLeft_ = std::max(0.0f, startDelay);
  emitCarry_ = 0;
  burstCycles_.assign(bursts.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
  if (paused_) {
    paused_ = false;
  } else if (!(playing_ && emitting_)) {
    // The loop restarts on the first step, so designer values set right
    // after the component was added (and played on enable) still count.
    restartPending_ = true;
    playing_ = emitting_ = finishing_ = true;
  }
  startedOnEnable_ = false;
  ApplyToChildren(&ParticleSystem::Play, withChildren);
}

// Leaves finishing_ as it is, so a running effect still raises onStopped from a later step, once
// its remaining particles have died or been cleared.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
  playing_ = emitting_ = paused_ = restartPending_ = false;
  if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
  if (withChildren) {
    std::vector<ParticleSystem*> children;
    gameObject()->GetComponentsInChildren<ParticleSystem>(children, true);
    for (ParticleSystem* child : children) {
      if (child != this) child->Stop(false, stopBehavior);
    }
  }
}

void ParticleSystem::Pause(bool withChildren) {
  if (playing_ || !particles_.empty()) paused_ = true;
  ApplyToChildren(&ParticleSystem::Pause, withChildren);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  ApplyToChildren(&ParticleSystem::Clear, withChildren);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return simulationSpace == ParticleSystemSimulationSpace::Local
             ? transform()->TransformPoint(particle.position)
             : particle.position;
}

void ParticleSystem::Emit(int count) {
  // Covers an Emit before Awake has seeded the generator. Awake seeds it again when it runs.
  if (!seeded_) {
    random_.Seed(randomSeed);
    seeded_ = true;
  }
  EmitNow(count);
}

void ParticleSystem::EmitNow(int count) {
  const int room = std::max(0, maxParticles - particleCount());
  count = std::min(count, room);
  if (count <= 0) return;
  // One allocation for the whole burst rather than a doubling per few
  // particles; the storage stays for the next burst.
  const size_t needed = particles_.size() + static_cast<size_t>(count);
  if (particles_.capacity() < needed) particles_.reserve(needed);
  const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
  const Transform* t = transform();
  for (int i = 0; i < count; ++i) {
    Particle p;
    // The draws come in a fixed order per particle, so a seed repeats exactly.
    p.lifetime = std::max(0.0001f, random_.Range(startLifetime.min, startLifetime.max));
    const float speed = random_.Range(startSpeed.min, startSpeed.max);
    p.size = random_.Range(startSize.min, startSize.max);
    p.color = Color::LerpUnclamped(startColor.min, startColor.max, random_.Value());
    Vector3 position;
    Vector3 direction = Vector3::forward();
    if (shapeEnabled) {
      if (shape == ParticleSystemShape::Sphere) {
        position = random_.InsideUnitSphere() * radius;
        // Outwards from the centre. A point almost on the centre has no usable direction, so a
        // random one is drawn.
        direction =
            position.sqrMagnitude() > 1e-12f ? position.normalized() : random_.OnUnitSphere();
      } else {
        const Vector2 disc = random_.InsideUnitCircle();
        position = Vector3(disc.x * radius, disc.y * radius, 0);
        // The unit disc offset also sets the tilt, whatever the radius. At 25 degrees a particle
        // on the rim leaves 25 degrees off the axis, one halfway out about 13, and one in the
        // centre goes straight ahead.
        const float spread = std::sin(angle * kDegreesToRadians);
        direction = Vector3(disc.x * spread, disc.y * spread, std::cos(angle * kDegreesToRadians))
                        .normalized();
      }
    }
    if (world) {
      p.position = t->TransformPoint(position);
      p.velocity = t->TransformDirection(direction) * speed;
    } else {
      p.position = position;
      p.velocity = direction * speed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::RunBursts(float from, float to) {
  (void)from;
  // Bursts added during a loop start with no cycles fired.
  if (burstCycles_.size() != bursts.size()) burstCycles_.resize(bursts.size(), 0);
  for (size_t b = 0; b < bursts.size(); ++b) {
    const ParticleBurst& burst = bursts[b];
    const float interval = std::max(kMinRepeatInterval, burst.repeatInterval);
    int& fired = burstCycles_[b];
    // Every cycle whose time has come fires, each with its own count.
    while ((burst.cycleCount <= 0 || fired < burst.cycleCount) &&
           burst.time + static_cast<float>(fired) * interval <= to) {
      ++fired;
      // A certain burst takes no draw here, so changing its probability to below 1 shifts the
      // later draws of a fixed seed.
      const bool lucky = burst.probability >= 1 || random_.Value() < burst.probability;
      if (lucky) EmitNow(random_.RangeInclusive(burst.minCount, burst.maxCount));
      if (burst.cycleCount <= 0 && fired > 100000) break;
    }
  }
}

void ParticleSystem::Step(float scaledDeltaTime, float unscaledDeltaTime) {
  if (paused_) return;
  if (restartPending_) {
    restartPending_ = false;
    // Only the automatic start is called off this way; an explicit Play has cleared
    // startedOnEnable_ and runs even with playOnAwake off.
    if (startedOnEnable_ && !playOnAwake) {
      // Switched off after it was added: it never started.
      playing_ = emitting_ = finishing_ = false;
    } else {
      RestartLoop();
    }
    startedOnEnable_ = false;
  }
  const float dt = (useUnscaledTime ? unscaledDeltaTime : scaledDeltaTime) * simulationSpeed;
  if (dt < 0) return;

  // Age and move the living, keeping their birth order.
  const PhysicsWorld* physics = gameObject()->scene()->FindSystem<PhysicsWorld>();
  const Vector3 pull = (physics ? physics->gravity() : kDefaultGravity) * gravityModifier;
  // Local particles keep their velocity in the object's space, so the world's pull is turned into
  // that space first.
  const Vector3 gravity = simulationSpace == ParticleSystemSimulationSpace::Local
                              ? transform()->InverseTransformDirection(pull)
                              : pull;
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity changes before position: rising at 5 under a pull of -9.81, a 0.1 second step gives
    // 4.019 and moves the particle 0.4019.
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
    // Survivors slide down over the dead in place; kept never passes i, so no unread particle is
    // overwritten.
    particles_[kept++] = p;
  }
  const int died = static_cast<int>(particles_.size() - kept);
  particles_.resize(kept);
  // Taken after the dead are removed, so born counts only this step's births. They start at age 0
  // and first move on the next step.
  const size_t before = particles_.size();

  if (emitting_) {
    float step = dt;
    if (delayLeft_ > 0) {
      const float waited = std::min(delayLeft_, step);
      delayLeft_ -= waited;
      // Only the time beyond the delay emits: with 0.01 left and a step of 0.016, emission gets
      // 0.006.
      step -= waited;
    }
    const float loopLength = std::max(duration, 0.0001f);
    // Each pass covers the time up to the loop's end and carries the rest over. With a 5 second
    // loop at 4.75 and a step of 0.5, the first pass emits for 0.25 and the second runs from 0 to
    // 0.25. Time left after the last allowed pass is dropped.
    for (int loops = 0; delayLeft_ <= 0 && loops < kMaxLoopsPerStep; ++loops) {
      const float end = time_ + step;
      if (end < loopLength) {
        RunBursts(time_, end);
        if (emissionEnabled) emitCarry_ += rateOverTime * step;
        time_ = end;
        break;
      }
      RunBursts(time_, loopLength);
      if (emissionEnabled) emitCarry_ += rateOverTime * (loopLength - time_);
      step = end - loopLength;
      if (!looping) {
        time_ = loopLength;
        // playing_ stays set until Finish, so the effect counts as playing while its last
        // particles live out.
        emitting_ = false;
        break;
      }
      time_ = 0;
      std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
    }
    if (emitCarry_ >= 1) {
      const int count = static_cast<int>(emitCarry_);
      // The fraction waits for later steps: 2.5 emits two and keeps 0.5. The whole part is spent
      // even when maxParticles holds births back, so no backlog builds up.
      emitCarry_ -= static_cast<float>(count);
      EmitNow(count);
    }
  }

  const int born = static_cast<int>(particles_.size() - before);
  // Listeners may stop, clear or destroy the effect; both counts are taken first.
  const Ref<ParticleSystem> self(this);
  if (died > 0) onParticlesDied.Raise(*this, died);
  if (born > 0 && self) onParticlesBorn.Raise(*this, born);
  if (self && finishing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
  // The flags drop before the event, so a listener that calls Play begins a new run whose flags
  // are not overwritten here.
  finishing_ = false;
  playing_ = false;
  const Ref<ParticleSystem> self(this);
  onStopped.Raise(*this);
  // A listener may have switched the effect off or destroyed it.
  if (!self || !isActiveAndEnabled()) return;
  switch (stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      Destroy(gameObject());
      break;
  }
}

void ParticleSystem::Simulate(float seconds) {
  // In frame-sized steps, so a fast-forward looks like the frames it skips.
  constexpr float kStep = 1.0f / 60.0f;
  // 0.04 seconds becomes two steps of 1/60 and one of about 0.0067. The loop ends early if a step
  // switches the effect off.
  while (seconds > 0 && isActiveAndEnabled()) {
    const float dt = std::min(kStep, seconds);
    Step(dt, dt);
    seconds -= dt;
  }
}

}  // namespace engine
