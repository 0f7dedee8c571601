/*
 * Builds the end of the race: a walled basin with a trigger volume, a layer of coloured balls, a
 * sign and two confetti fountains. The created parts hang from the pool's object and move with it,
 * while the level-end and confetti components sit on the object passed in. Parts are made first
 * and handed to the pool or the scatter box, and only then are the parameters that lay them out
 * applied. Basin, balls, sign and fountains take their measures from LevelEndLook, so they change
 * together.
 */
#include "scenes/level_end_setup.h"

#include <array>
#include <cstdint>
#include <memory>

#include "course/level_end.h"
#include "course/level_end_confetti_activator.h"
#include "course/level_end_pool.h"
#include "course/level_end_trigger.h"
#include "course/scatter_box.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "packages/localisation/localised_text_mesh.h"
#include "presentation/activator.h"
#include "presentation/haptic_feedback_triggers_by_package.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// A unit cube part of the basin, solid, sized by the pool through its scale.
engine::Transform* SolidPart(const char* name, GameObject* pool,
                             const std::shared_ptr<engine::Material>& material) {
  GameObject* part = GameObject::Create(name, pool->transform());
  engine::AddPrimitiveRenderer(part, engine::PrimitiveType::Cube, material);
  part->AddComponent<engine::BoxCollider>();
  return part->transform();
}

engine::Transform* BuildTrigger(GameObject* pool) {
  GameObject* volume = GameObject::Create("LevelEndTrigger", pool->transform());
  auto* box = volume->AddComponent<engine::BoxCollider>();
  // A trigger reports what enters it without blocking, so racers pass through this volume, unlike
  // the solid parts.
  box->isTrigger = true;
  volume->AddComponent<Stepdash::LevelEndTrigger>();
  return volume->transform();
}

// One fountain of confetti: a burst shot up from the basin, falling back
// in colours between two ends.
void AddConfettiFountain(GameObject* root, const char* name, Vector3 position, Color from, Color to,
                         uint32_t seed, const std::shared_ptr<engine::Texture>& piece) {
  GameObject* go = GameObject::Create(name, root->transform());
  go->transform()->SetLocalPosition(position);
  // The cone shoots along local +z: turn it to point up.
  go->transform()->SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
  auto* confetti = go->AddComponent<engine::ParticleSystem>();
  confetti->looping = false;
  confetti->duration = 2.5f;
  // Nothing here calls the system to play: it starts when its object becomes active, which is how
  // switching the confetti root on sets it off.
  confetti->playOnAwake = true;
  // No steady stream, so all the paper comes from the bursts: 90 pieces at once and 60 more half a
  // second later. The last ones live up to 3.5 seconds, so the air clears about 4 seconds after
  // the start.
  confetti->rateOverTime = 0;
  confetti->bursts = {engine::ParticleBurst(0, 90), engine::ParticleBurst(0.5f, 60)};
  confetti->startLifetime = {2.5f, 3.5f};
  confetti->startSpeed = {7, 11};
  confetti->startSize = {0.1f, 0.2f};
  confetti->startColor = {from, to};
  confetti->gravityModifier = 0.6f;
  confetti->shape = engine::ParticleSystemShape::Cone;
  confetti->angle = 30;
  confetti->radius = 1.5f;
  // Pieces already in the air keep their own path even if the fountain's object moves.
  confetti->simulationSpace = engine::ParticleSystemSimulationSpace::World;
  confetti->useAutoRandomSeed = false;
  // A fixed seed gives the same spread on every run; the two fountains are passed different ones
  // so that they do not copy each other.
  confetti->randomSeed = seed;
  // Paper pieces cover what is behind them; glowing spots would wash out
  // against the sky.
  // Each pop of paper is felt as a light tap.
  go->AddComponent<Stepdash::EH_TriggerHapticFeedback>()->particleSystem = confetti;
  auto* look = go->AddComponent<engine::ParticleSystemRenderer>();
  look->blendMode = engine::ParticleBlendMode::AlphaBlended;
  look->texture = piece;
}

// The word over the basin's far wall that tells the racers where the race
// ends, in the player's language.
void BuildFinishSign(GameObject* pool) {
  GameObject* sign = GameObject::Create("FinishSign", pool->transform());
  // Half the depth from the basin's centre is its far side, and the extra 0.3 sets the word just
  // beyond that.
  sign->transform()->SetLocalPosition(
      {0, LevelEndLook::signHeight, LevelEndLook::poolDepth / 2 + 0.3f});
  auto* text = sign->AddComponent<engine::TextMesh>();
  text->characterSize = LevelEndLook::signCharacterSize;
  text->fontSize = 96;
  text->fontStyle = engine::ui::FontStyle::Bold;
  text->color = LevelEndLook::sign;
  auto* words = sign->AddComponent<packages::localisation::LocalisedTextMesh>();
  // Only the ID is set here; the text itself is left to the localisation component, so the mesh is
  // given no words of its own.
  words->localisedText.localisationID = "finish.sign";
}

void BuildConfetti(GameObject& levelEnd, GameObject* pool) {
  GameObject* root = GameObject::Create("Confetti", pool->transform());
  // One unit outside each side wall: a basin 10 wide puts the fountains at x = -6 and 6. The
  // cone's 1.5 radius still reaches a little way over the basin.
  const float side = LevelEndLook::poolWidth / 2 + 1;
  // White, so the start colours show unchanged; both fountains share this one texture.
  const auto piece = engine::Texture::Solid(4, 4, Color::white());
  AddConfettiFountain(root, "ConfettiLeft", {-side, 0.5f, 0}, Color(1, 0.25f, 0.45f),
                      Color(1, 0.85f, 0.2f), 11, piece);
  AddConfettiFountain(root, "ConfettiRight", {side, 0.5f, 0}, Color(0.2f, 0.6f, 1),
                      Color(0.3f, 0.95f, 0.5f), 12, piece);
  // Index 0 is the confetti off, 1 on; the activator applies 0 when it wakes.
  auto* activator = levelEnd.AddComponent<Stepdash::Activator>();
  // Group 0 stays empty on purpose: choosing it leaves the confetti root in no chosen group, hence
  // off. The activator sits on the level end rather than on that root, which it has to be able to
  // wake.
  activator->activationGroups.resize(2);
  activator->activationGroups[1].objects.push_back(root);
  levelEnd.AddComponent<Kestrel::LevelEndConfettiActivator>()->activator = activator;
}

}  // namespace

engine::Template LevelEndPoolBallTemplate() {
  static const std::array<Color, 5> colours{Color(1, 0.36f, 0.45f), Color(1, 0.78f, 0.2f),
                                            Color(0.3f, 0.8f, 0.5f), Color(0.28f, 0.6f, 1),
                                            Color(0.7f, 0.45f, 0.95f)};
  // One material for each colour, made once per template and shared by its balls, rather than one
  // for every ball.
  std::array<std::shared_ptr<engine::Material>, 5> materials;
  for (size_t i = 0; i < materials.size(); ++i)
    materials[i] = engine::Material::Create("LevelEndPoolBall", colours[i]);
  // The counter is held by pointer because the builder cannot change a value it captured by copy,
  // and so that copies of the template go on with the same count. Balls take the colours in turn:
  // the first five get 0 to 4 and the sixth starts again at 0.
  auto next = std::make_shared<size_t>(0);
  return engine::Template{"LevelEndPoolBall", [materials, next](GameObject& root) {
                            root.SetTag("LevelEndPoolBall");
                            // A little smaller than its cell, so the balls read as balls.
                            GameObject* look = GameObject::Create("Ball", root.transform());
                            look->transform()->SetLocalScale(Vector3::one() * 0.92f);
                            engine::AddPrimitiveRenderer(look, engine::PrimitiveType::Sphere,
                                                         materials[(*next)++ % materials.size()]);
                            // The collider is on the root, so the 0.92 scale of the child does not
                            // shrink it: balls touch at full cell size while their pictures keep a
                            // small gap.
                            root.AddComponent<engine::SphereCollider>()->radius = 0.5f;
                          }};
}

void AddLevelEndToRaceScene(GameObject& levelEnd) {
  levelEnd.AddComponent<Stepdash::LevelEnd>();

  GameObject* poolObject = GameObject::Create("LevelEndPool", levelEnd.transform());
  // The basin's parts are placed from this point, so the offset moves the whole finish along z
  // without touching the level end's own position.
  poolObject->transform()->SetLocalPosition({0, 0, LevelEndLook::poolOffset});
  auto* pool = poolObject->AddComponent<Kestrel::LevelEndPool>();
  auto wall = engine::Material::Create("LevelEndWall", LevelEndLook::wall);
  auto floor = engine::Material::Create("LevelEndFloor", LevelEndLook::floor);
  pool->ground = SolidPart("Ground", poolObject, floor);
  // The floor alone carries this tag; the four walls are solid but do not count as ground.
  pool->ground->gameObject()->SetTag("Ground");
  pool->borderFront = SolidPart("BorderFront", poolObject, wall);
  pool->borderBack = SolidPart("BorderBack", poolObject, wall);
  pool->borderLeft = SolidPart("BorderLeft", poolObject, wall);
  pool->borderRight = SolidPart("BorderRight", poolObject, wall);
  pool->levelEndTrigger = BuildTrigger(poolObject);
  // The scene's kill plane is placed by its own placer; the pool lays out
  // only the basin itself.
  Kestrel::LevelEndPool::Parameters p;
  p.width = LevelEndLook::poolWidth;
  p.depth = LevelEndLook::poolDepth;
  p.height = LevelEndLook::poolHeight;
  // Comes after every part and the trigger have been assigned, since this call is what sizes and
  // places them; a part assigned later would keep its unit size.
  pool->ApplyParameters(p);

  // One layer of balls resting on the floor.
  const float ball = LevelEndLook::ballSize;
  GameObject* ballsObject = GameObject::Create("Balls", poolObject->transform());
  // The floor lies `height` below the pool's origin, and half a ball more lifts the centres so the
  // balls rest on it. With a height of 2 and balls of 0.5 that gives y = -1.75.
  ballsObject->transform()->SetLocalPosition({0, -p.height + ball / 2, 0});
  auto* balls = ballsObject->AddComponent<Kestrel::ScatterBox>();
  balls->prefabToScatter = LevelEndPoolBallTemplate();
  Kestrel::ScatterBox::Parameters scatter;
  scatter.width = p.width;
  scatter.depth = p.depth;
  scatter.height = ball;
  // The cast drops the fraction, so only whole balls are counted: a width of 10 with balls of 0.6
  // gives 16, not 17. The ball size must be above zero, and no larger than the basin, or a count
  // falls to 0.
  scatter.widthCount = static_cast<int32_t>(p.width / ball);
  scatter.depthCount = static_cast<int32_t>(p.depth / ball);
  scatter.heightCount = 1;
  // The template has to be set before this, as the scattering needs something to stamp out.
  balls->ApplyParameters(scatter);

  BuildFinishSign(poolObject);
  BuildConfetti(levelEnd, poolObject);
}

}  // namespace scenes
