#include "characters/character_level_of_detail.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_model.h"
#include "characters/character_move_collider.h"
#include "characters/character_movement.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "packages/ragdoll/ragdoll_muscles.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

namespace {

using packages::ragdoll::Bone;
using packages::ragdoll::kBoneCount;

// The figure as built stands from its feet (the model's origin) to the
// crown of its head; its hips sit half way up (see the ragdoll's table).
constexpr float kFeet = 0.005f;
constexpr float kCrown = 0.97f;
constexpr float kHips = 0.5f;

const CharacterBody_GroundSensor* SensorOf(const Character* c) {
  const CharacterBody* body = c ? c->body.Get() : nullptr;
  return body ? body->groundSensor.Get() : nullptr;
}

float HorizontalSpeed(const engine::Vector3& v) { return engine::Vector3{v.x, 0, v.z}.magnitude(); }

}  // namespace

void Character_LevelOfDetail::Start() {
  const Character* c = character.Get();
  Prepare(c ? c->model.Get() : nullptr);
}

void Character_LevelOfDetail::Prepare(CharacterModel* model) {
  model_ = model;
  simplified_ = false;
  bones_ = {};
  stand_.Reset();
  muscles_.Reset();
  engine::Rigidbody* hips = model ? model->rigidbodyRoot.Get() : nullptr;
  if (!hips) return;
  scale_ = model->ragdollOptions.scale > 0 ? model->ragdollOptions.scale : 1.0f;
  const engine::GameObject* figure = model->modelToSetup.Get();
  std::vector<engine::Collider*> colliders;
  fullMass_ = 0;
  for (const auto& ref : model->rigidbodies) {
    engine::Rigidbody* body = ref.Get();
    if (!body) continue;
    fullMass_ += body->mass();
    for (int i = 1; i < kBoneCount; ++i) {
      if (body->gameObject()->name() != packages::ragdoll::BoneName(static_cast<Bone>(i))) continue;
      Limb& limb = bones_[static_cast<size_t>(i)];
      limb.object = body->gameObject();
      limb.body = body;
      colliders.clear();
      body->gameObject()->GetComponentsInChildren<engine::Collider>(colliders, true);
      for (engine::Collider* collider : colliders) limb.colliders.emplace_back(collider);
    }
  }
  muscles_ = figure ? figure->GetComponent<packages::ragdoll::RagdollMuscles>() : nullptr;
  Limb& root = bones_[0];
  root.body = hips;
  root.object = hips->gameObject();
  colliders.clear();
  hips->gameObject()->GetComponentsInChildren<engine::Collider>(colliders, true);
  for (engine::Collider* collider : colliders) {
    if (collider->gameObject() == hips->gameObject() && !collider->isTrigger)
      root.colliders.emplace_back(collider);
  }

  // The stand takes the hips' own collider's place on their body, and its
  // part: the move collider the course's triggers know the racer by. One
  // shape alone keeps the body convex, so it is still swept on a fast drop.
  engine::GameObject* stand = engine::GameObject::Create("Stand", hips->transform());
  stand->SetActive(false);
  stand->SetLayer(hips->gameObject()->layer());
  stand->AddComponent<Character_MoveCollider>()->characterModel = model;
  auto* capsule = stand->AddComponent<engine::CapsuleCollider>();
  capsule->direction = 1;
  capsule->radius = standRadius * scale_;
  capsule->height = (kCrown - kFeet) * scale_;
  capsule->center = {0, ((kCrown + kFeet) * 0.5f - kHips) * scale_, 0};
  stand_ = stand;
}

bool Character_LevelOfDetail::WantsSimplified() const {
  const Character* c = character.Get();
  const PlayerManager* players = PlayerManager::Instance();
  const Player* main = players ? players->MainPlayer() : nullptr;
  if (!c || !main || main == c->player.Get()) return false;
  const Character_Movement* movement = c->movement.Get();
  if (!movement || movement->waitingToGo) return false;
  const CharacterBody_GroundSensor* own = SensorOf(c);
  const CharacterBody_GroundSensor* leader = SensorOf(main->character.Get());
  // Without the main player's racer (between a fall and a continue) nothing changes.
  if (!own || !leader) return simplified_;
  // A racer in the air lands in full, and settles on its feet before it is
  // simplified again: one body alone, tall and stiff, landing from a
  // shortcut's long arc (or simplified just after it) slid off the landing
  // step where whole figures stay on.
  if (own->IsInTheAir() || (!simplified_ && groundedFor_ < settleSeconds)) return false;
  const float ahead = own->Progress() - leader->Progress();
  if (simplified_) return ahead > fullAheadSteps || ahead < -fullBehindSteps;
  return ahead > simplifyAheadSteps || ahead < -simplifyBehindSteps;
}

void Character_LevelOfDetail::FixedUpdate() {
  Character* c = character.Get();
  if (!c) return;
  CharacterModel* model = c->model.Get();
  if (model != model_.Get()) Prepare(model);
  // A fallen figure leaves the world whole; nothing is left to switch.
  if (!model || !c->isAlive || !stand_.Get()) return;
  const CharacterBody_GroundSensor* sensor = SensorOf(c);
  groundedFor_ =
      sensor && !sensor->IsInTheAir() ? groundedFor_ + engine::Time::fixedDeltaTime() : 0.0f;
  const bool wanted = switchedOn && WantsSimplified();
  if (wanted == simplified_) return;
  if (wanted) {
    Simplify();
  } else {
    Restore();
  }
  if (simplified_ == wanted) onSwitch.Raise(c, simplified_);
}

void Character_LevelOfDetail::Simplify() {
  engine::Rigidbody* hips = bones_[0].body.Get();
  if (!hips) return;
  for (size_t i = 1; i < bones_.size(); ++i) {
    // Colliders first: left behind by their body they would become static.
    for (const auto& collider : bones_[i].colliders) {
      if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
    }
    if (engine::Rigidbody* body = bones_[i].body.Get()) body->SetEnabled(false);
  }
  for (const auto& collider : bones_[0].colliders) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
  }
  stand_->SetActive(true);
  hipsMass_ = hips->mass();
  hipsFriction_ = hips->friction();
  hips->SetMass(fullMass_);
  // The feet slid on the treads with the limbs' friction; the stand does the same.
  const CharacterModel* model = model_.Get();
  hips->SetFriction(model ? model->ragdollOptions.friction : hipsFriction_);
  simplified_ = true;
}

void Character_LevelOfDetail::Restore() {
  engine::Rigidbody* hips = bones_[0].body.Get();
  simplified_ = false;
  if (!hips) return;
  stand_->SetActive(false);
  for (const auto& collider : bones_[0].colliders) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
  }
  hips->SetMass(hipsMass_);
  hips->SetFriction(hipsFriction_);
  const engine::Vector3 velocity = hips->velocity();
  PoseLimbs(hips->position(), hips->rotation(), HorizontalSpeed(velocity));
  for (size_t i = 1; i < bones_.size(); ++i) {
    engine::Rigidbody* body = bones_[i].body.Get();
    if (!body) continue;
    body->SetEnabled(true);
    for (const auto& collider : bones_[i].colliders) {
      if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
    }
    body->SetVelocity(velocity);
    body->SetAngularVelocity(engine::Vector3::zero());
  }
}

void Character_LevelOfDetail::LateUpdate() {
  if (!simplified_) return;
  const engine::Rigidbody* hips = bones_[0].body.Get();
  if (!hips) return;
  // The drawn hips (between two steps), so the limbs are drawn on them.
  const engine::Transform* t = hips->transform();
  PoseLimbs(t->position(), t->rotation(), HorizontalSpeed(hips->velocity()));
}

void Character_LevelOfDetail::PoseLimbs(const engine::Vector3& hipsPosition,
                                        const engine::Quaternion& hipsRotation,
                                        float horizontalSpeed) {
  std::array<engine::Quaternion, kBoneCount> rotations;
  rotations.fill(hipsRotation);
  if (const packages::ragdoll::RagdollMuscles* muscles = muscles_.Get())
    muscles->PoseTargets(hipsRotation, horizontalSpeed, rotations);
  std::array<engine::Vector3, kBoneCount> positions;
  packages::ragdoll::PoseBones(scale_, hipsPosition, rotations, positions);
  for (size_t i = 1; i < bones_.size(); ++i) {
    if (engine::GameObject* object = bones_[i].object.Get())
      object->transform()->SetPositionAndRotation(positions[i], rotations[i]);
  }
}

}  // namespace Stepdash
