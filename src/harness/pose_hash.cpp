/*
 * Folds words, floats and poses into one running 64-bit value. The other overloads of Add end in
 * the word version, so the result depends on the order of the calls as well as on the values.
 */
#include "harness/pose_hash.h"

#include <bit>
#include <cstdio>

#include "characters/character.h"
#include "characters/character_model.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace harness {

void PoseHash::Add(uint32_t word) {
  // Takes the lowest byte first by shifting, so the machine's byte order does not matter:
  // 0x01020304 goes in as 04, 03, 02, 01.
  for (int i = 0; i < 4; ++i) {
    hash_ ^= (word >> (8 * i)) & 0xffu;
    hash_ *= 0x100000001b3ull;
  }
}

void PoseHash::Add(float value) { Add(std::bit_cast<uint32_t>(value)); }

void PoseHash::Add(const engine::Transform& transform) {
  Add(transform.position(), transform.rotation());
}

void PoseHash::Add(const engine::Vector3& p, const engine::Quaternion& q) {
  for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Add(v);
}

size_t PoseHash::AddRacerPoses() {
  size_t racers = 0;
  for (const auto& object : engine::Scene::Active().objects()) {
    if (object->isDestroyed()) continue;
    const Stepdash::Character* character = object->GetComponent<Stepdash::Character>();
    if (!character) continue;
    ++racers;
    Add(*object->transform());
    const Stepdash::CharacterModel* model = character->model.Get();
    // The count goes in ahead of the bodies, and as 0 without a model, so a missing figure still
    // leaves its mark on the hash.
    Add(static_cast<uint32_t>(model ? model->rigidbodies.size() : 0));
    if (!model) continue;
    for (const auto& body : model->rigidbodies) {
      if (const engine::Rigidbody* rb = body.Get()) Add(rb->position(), rb->rotation());
    }
  }
  return racers;
}

std::string PoseHash::Hex() const {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

}  // namespace harness
