/*
 * Builds what figures touch or collect in a race: boost pads, gems, push volumes, the particle
 * bursts that go with them, and the objects that lay them out and serve them. Each template holds
 * a function that fills a root object when a copy is made, wiring that copy's components to each
 * other by pointer. AddPickupsToRaceScene is the entry point: it makes the managers and the gem
 * feedback, then the pad and gem layouts, the boost trail and the burst pools. The animation clips
 * find their targets by child name, so the names in clips and templates must agree.
 */
#include "scenes/pickups_setup.h"

#include <memory>
#include <utility>
#include <vector>

#include "characters/character.h"
#include "characters/character_boost_trail.h"
#include "characters/push_character.h"
#include "characters/push_character_trigger.h"
#include "characters/push_character_trigger_activator.h"
#include "characters/set_main_player_character_as_boost_trail_character.h"
#include "course/boost_manager.h"
#include "course/boost_pad.h"
#include "course/boost_pad_animator.h"
#include "course/boost_pad_spawner.h"
#include "course/boost_pad_trigger_boost.h"
#include "course/boost_pads.h"
#include "course/gem.h"
#include "course/gem_manager.h"
#include "course/gem_pick_up_trigger.h"
#include "course/gem_spawner.h"
#include "course/gems.h"
#include "course/stairs.h"
#include "economy/money_manager.h"
#include "economy/play_feedback_on_add_money.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/trail_renderer.h"
#include "packages/feedback/feedback_sequence.h"
#include "presentation/activator.h"
#include "presentation/haptic_feedback_manager.h"
#include "presentation/haptic_feedback_triggers_by_package.h"
#include "presentation/particle_pool.h"
#include "scenes/racer_assembly.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The gems keep off the pads' rows: same tuning, another seed.
constexpr int kGemSeedOffset = 7;
// The glowing strip of a pad, across and along the path.
constexpr float kGlowWidth = 0.3f;
// Both glow sizes feed the strip's resting scale as well as the first and last keys of the flash,
// so a change here keeps the two in step.
constexpr float kGlowLength = 0.75f;

std::shared_ptr<engine::Material> Glow(const char* name, Color color) {
  // Unlit, so the plates read as lit from within whatever the sun does.
  return engine::Material::Create(name, color, false);
}

// A pad's flash: the glowing strip swells and settles again.
std::shared_ptr<engine::AnimatorController> PadController() {
  // Built on the first call and shared from then on: every pad's animator gets the same controller
  // and clip, so a change to either shows on all pads.
  static std::shared_ptr<engine::AnimatorController> controller = [] {
    auto flash = std::make_shared<engine::AnimationClip>("TriggerBoost");
    // Curves write the scale itself, so they swell from the strip's own size.
    flash->SetCurve(
        "Glow", "Transform", "localScale.x",
        engine::AnimationCurve{{0, kGlowWidth}, {0.12f, kGlowWidth * 1.4f}, {0.35f, kGlowWidth}});
    // At its peak the strip is 0.3 * 1.4 = 0.42 wide, exactly the plate's width, and 0.75 * 1.25 =
    // 0.9375 long, just over the plate's 0.9.
    flash->SetCurve("Glow", "Transform", "localScale.z",
                    engine::AnimationCurve{
                        {0, kGlowLength}, {0.12f, kGlowLength * 1.25f}, {0.35f, kGlowLength}});
    auto made = std::make_shared<engine::AnimatorController>();
    made->name = "BoostPad";
    // Idle needs no clip: the flash ends on the strip's resting size, so nothing has to bring it
    // back.
    made->AddState("Idle", nullptr);
    made->AddState("TriggerBoost", flash);
    return made;
  }();
  return controller;
}

std::shared_ptr<engine::AnimatorController> GemController() {
  static std::shared_ptr<engine::AnimatorController> controller = [] {
    auto spin = std::make_shared<engine::AnimationClip>("Spin", true);
    // A steady turn of 360 degrees in 1.5 seconds, or 240 a second. The last pose equals the
    // first, so a repeat shows no seam.
    spin->SetCurve("Spin", "Transform", "localEulerAngles.y",
                   engine::AnimationCurve::Linear(0, 0, 1.5f, 360));
    auto made = std::make_shared<engine::AnimatorController>();
    made->name = "Gem";
    made->AddState("Spin", spin);
    return made;
  }();
  return controller;
}

// Common base of the boost and push bursts: one puff of `count` particles, coloured between `from`
// and `to`. It returns the system so that the caller can still set the shape, angle or radius.
engine::ParticleSystem* AddBurst(GameObject& root, Color from, Color to, int count, float speed) {
  auto* effect = root.AddComponent<engine::ParticleSystem>();
  effect->duration = 0.6f;
  effect->looping = false;
  // All particles start at time 0 and live 0.6 at most, so the last is gone when the 0.6 duration
  // ends.
  effect->startLifetime = {0.3f, 0.6f};
  // The slowest particles get 60% of `speed`: a speed of 5 gives a range of 3 to 5, which spreads
  // the puff in depth.
  effect->startSpeed = {speed * 0.6f, speed};
  effect->startSize = {0.08f, 0.2f};
  effect->startColor = {from, to};
  // In world space the particles stay where they burst instead of being dragged along by a moving
  // racer.
  effect->simulationSpace = engine::ParticleSystemSimulationSpace::World;
  effect->rateOverTime = 0;
  effect->bursts = {engine::ParticleBurst(0, count)};
  effect->stopAction = engine::ParticleSystemStopAction::Destroy;
  effect->sizeOverLifetimeEnabled = true;
  effect->colorOverLifetimeEnabled = true;
  root.AddComponent<engine::ParticleSystemRenderer>()->blendMode =
      engine::ParticleBlendMode::Additive;
  return effect;
}

// Wires the pad layout to its spawner; no pad is made here. The fields can be set after
// AddComponent because components wake only once the whole scene is built. A null `stairs` is
// passed on as it is.
void BuildBoostPads(Stepdash::Stairs* stairs) {
  GameObject* object = GameObject::Create("BoostPads");
  auto* layout = object->AddComponent<Stepdash::BoostPads>();
  layout->stairs = stairs;
  auto* spawner = object->AddComponent<Stepdash::BoostPadSpawner>();
  spawner->boostPads = layout;
  spawner->boostPadPrefab = BoostPadTemplate();
  spawner->boostPadsRoot = GameObject::Create("BoostPadsRoot")->transform();
}

// Same wiring as the pads, apart from the seed offset. The two layouts share the staircase but
// have their own spawner and root.
void BuildGems(Stepdash::Stairs* stairs) {
  GameObject* object = GameObject::Create("Gems");
  auto* layout = object->AddComponent<Stepdash::Gems>();
  layout->stairs = stairs;
  layout->startSeedOffset = kGemSeedOffset;
  auto* spawner = object->AddComponent<Stepdash::GemSpawner>();
  spawner->gems = layout;
  spawner->gemPrefab = GemTemplate();
  spawner->gemsRoot = GameObject::Create("GemsRoot")->transform();
}

// Makes a single trail for the player's character, not one for each racer. The last component is
// handed the boost trail to tie it to that character.
void BuildBoostTrail() {
  GameObject* object = GameObject::Create("BoostTrail");
  auto* trail = object->AddComponent<engine::TrailRenderer>();
  trail->time = 0.45f;
  trail->minVertexDistance = 0.05f;
  trail->widthMultiplier = 0.35f;
  trail->startColor = Color(1.0f, 0.85f, 0.2f, 1);
  trail->endColor = Color(1.0f, 0.3f, 0.1f, 0);
  // The renderer starts switched off, so no trail is drawn before a boost.
  trail->SetEnabled(false);
  auto* boostTrail = object->AddComponent<Stepdash::Character_Boost_Trail>();
  boostTrail->trailEffect = trail;
  object->AddComponent<Stepdash::SetMainPlayerCharacterAsBoostTrailCharacter>()
      ->mainCharacterBoostTrail = boostTrail;
}

}  // namespace

// The two materials are made once per call, outside the function, and captured by shared pointer:
// all pads copied from one template share them, and the template keeps them alive.
engine::Template BoostPadTemplate() {
  auto base = engine::Material::Create("BoostPadBase", Color(0.2f, 0.25f, 0.35f));
  auto glow = Glow("BoostPadGlow", Color(0.25f, 1.0f, 0.95f));
  return engine::Template{"BoostPad", [base, glow](GameObject& root) {
                            auto* pad = root.AddComponent<Stepdash::BoostPad>();
                            // The pad's pose floats a step height above the top face; the plate
                            // lies on it.
                            GameObject* plate = GameObject::Create("Plate", root.transform());
                            plate->transform()->SetLocalPosition({0, -0.235f, 0});
                            plate->transform()->SetLocalScale({0.42f, 0.03f, 0.9f});
                            engine::AddPrimitiveRenderer(plate, engine::PrimitiveType::Cube, base);
                            // The name and the place directly under the root matter:
                            // PadController's curves address this strip as "Glow" from the
                            // animator on the root.
                            GameObject* strip = GameObject::Create("Glow", root.transform());
                            // The plate spans -0.25 to -0.22 in height and the strip -0.225 to
                            // -0.205. The strip is sunk slightly into the plate and stands 0.015
                            // above it, so no two faces share a plane and flicker.
                            strip->transform()->SetLocalPosition({0, -0.215f, 0});
                            strip->transform()->SetLocalScale({kGlowWidth, 0.02f, kGlowLength});
                            engine::AddPrimitiveRenderer(strip, engine::PrimitiveType::Cube, glow);

                            auto* animator = root.AddComponent<engine::Animator>(PadController());
                            // The pad and its hook point to each other, so both must exist before
                            // either link is set.
                            auto* hook = root.AddComponent<Stepdash::BoostPad_Animator>();
                            hook->boostPad = pad;
                            hook->animatorComponent = animator;
                            pad->boostPadAnimator = hook;

                            GameObject* volume = GameObject::Create("Trigger", root.transform());
                            volume->SetLayer(CharacterTriggerLayer());
                            auto* box = volume->AddComponent<engine::BoxCollider>();
                            box->isTrigger = true;
                            box->size = {0.42f, 1.0f, 0.9f};
                            // With a height of 1, this centre makes the volume reach from -0.25,
                            // the plate's underside, up to 0.75, over the same footprint as the
                            // plate.
                            box->center = {0, 0.25f, 0};
                            volume->AddComponent<Stepdash::BoostPad_TriggerBoost>()->boostPad = pad;
                          }};
}

engine::Template GemTemplate() {
  // Unlit, so a gem sparkles the same on every side of the stairs.
  auto look = Glow("Gem", Color(0.3f, 1.0f, 0.45f));
  return engine::Template{
      "Gem", [look](GameObject& root) {
        auto* gem = root.AddComponent<Stepdash::Gem>();
        // Two nested objects keep the motions apart: the clip turns "Spin" about the upright axis,
        // while the fixed tilt and the scale stay on "Visual", where no curve overwrites them.
        GameObject* spin = GameObject::Create("Spin", root.transform());
        GameObject* visual = GameObject::Create("Visual", spin->transform());
        visual->transform()->SetLocalRotation(engine::Quaternion::Euler(45, 0, 45));
        visual->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
        engine::AddPrimitiveRenderer(visual, engine::PrimitiveType::Cube, look);
        root.AddComponent<engine::Animator>(GemController());
        root.SetLayer(CharacterTriggerLayer());
        auto* sphere = root.AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        // The cube's corners lie about 0.17 from its centre, so the volume reaches well past the
        // visible gem and a near miss still counts.
        sphere->radius = 0.3f;
        root.AddComponent<Stepdash::Gem_PickUpTrigger>()->gem = gem;
      }};
}

// The root keeps the push logic, and a child carries the trigger, so the volume can be switched
// off without stopping the rest.
engine::Template PushVolumeTemplate() {
  return engine::Template{"PushCharacter", [](GameObject& root) {
                            auto* push = root.AddComponent<Stepdash::PushCharacter>();
                            GameObject* volume = GameObject::Create("PushVolume", root.transform());
                            volume->SetLayer(CharacterTriggerLayer());
                            auto* sphere = volume->AddComponent<engine::SphereCollider>();
                            sphere->isTrigger = true;
                            sphere->radius = 0.45f;
                            auto* trigger = volume->AddComponent<Stepdash::PushCharacterTrigger>();
                            trigger->pushCharacter = push;
                            trigger->pushFxPrefab = PushBurstTemplate();

                            auto* activator = root.AddComponent<Stepdash::Activator>();
                            // Group 0 stays empty and group 1 holds the volume, giving the
                            // switcher one state without it and one with it. The resize must come
                            // before group 1 is indexed.
                            activator->activationGroups.resize(2);
                            activator->activationGroups[1].objects.emplace_back(volume);
                            // It sits on the root, not on the volume it switches, so it stays
                            // active while the volume is off.
                            auto* switcher =
                                root.AddComponent<Stepdash::PushCharacterTriggerActivator>();
                            switcher->pushCharacter = push;
                            switcher->activator = activator;
                          }};
}

// The flag is captured by value, so the template outlives the call. A later pad's burst is
// smaller: 18 particles at 2.4 to 4, against 32 at 3 to 5 for the first.
engine::Template BoostBurstTemplate(bool secondary) {
  return engine::Template{
      secondary ? "BoostFx_Secondary" : "BoostFx_Initial", [secondary](GameObject& root) {
        auto* effect = secondary
                           ? AddBurst(root, Color(0.3f, 1, 0.95f), Color(1, 1, 1), 18, 4)
                           : AddBurst(root, Color(1, 0.85f, 0.2f), Color(1, 0.4f, 0.1f), 32, 5);
        effect->angle = 30;
        effect->radius = 0.15f;
      }};
}

engine::Template PushBurstTemplate() {
  return engine::Template{"PushFx", [](GameObject& root) {
                            auto* effect =
                                AddBurst(root, Color(1, 1, 1), Color(1, 0.6f, 0.3f), 20, 3);
                            // A sphere throws the particles in all directions from the point of
                            // impact.
                            effect->shape = engine::ParticleSystemShape::Sphere;
                            effect->radius = 0.1f;
                          }};
}

namespace {

// Bursts of one kind seen at once in a crowded race; a pool grows past it
// when a pile-up needs more. Pushes come in pile-ups: twenty-one racers in a
// bend of level 30 had 49 push bursts playing at once, so their pool starts
// at the crowd's two and a half bursts a racer, and a pile-up makes no
// objects in the race.
constexpr int kEffectPoolSize = 16;
constexpr int kMostRacers = 21;
// Integer arithmetic, multiplied first: 21 * 5 = 105, halved to 52, which covers the 49 seen.
// Dividing first would give 21 * 2 = 42, too few.
constexpr int kPushPoolSize = kMostRacers * 5 / 2;

// The bursts of pushes and boosts come from pools, made with the scene, so a
// push or a boost pad makes and destroys no object in the race.
void BuildEffectPools() {
  GameObject* pools = GameObject::Create("EffectPools");
  const std::pair<engine::Template, int> bursts[] = {{PushBurstTemplate(), kPushPoolSize},
                                                     {BoostBurstTemplate(false), kEffectPoolSize},
                                                     {BoostBurstTemplate(true), kEffectPoolSize}};
  // The pools start with 52 + 16 + 16 = 84 bursts in all.
  for (const auto& [burst, size] : bursts) {
    GameObject* object = GameObject::Create(burst.name + "Pool", pools->transform());
    auto* pool = object->AddComponent<Stepdash::ParticlePool>();
    // The pool's component is added by composition, so the burst templates stay usable without a
    // pool. The model keeps the burst's own name.
    pool->model = engine::ComposeTemplate(
        burst.name, {burst, engine::Template{"Pooled", [](GameObject& root) {
                                               root.AddComponent<Stepdash::ParticlePoolInstance>();
                                             }}});
    pool->size = size;
  }
}

}  // namespace

void AddPickupsToRaceScene(Stepdash::Stairs* stairs) {
  // Our phones vibrate: support is on in the shipped scene.
  GameObject::Create("HapticFeedbackManager")
      ->AddComponent<Stepdash::HapticFeedbackManager>()
      ->simulateHapticWithVibrationOnAndroid = true;
  auto* money = engine::ComponentBuilderUtility::BuildComponent<VodUduzi::MoneyManager>();
  money->startMoneyValues = {{"Gem", 0}, {"Coin", 0}, {"Crown", 0}};
  engine::ComponentBuilderUtility::BuildComponent<Stepdash::GemManager>();
  // A gem is felt as well as counted: a light pulse from its feedback sequence.
  GameObject* gemFeedback = GameObject::Create("GemFeedback");
  auto* sequence = gemFeedback->AddComponent<packages::feedback::FeedbackSequence>();
  sequence->AddStep<Stepdash::HapticFeedbackStep>(Stepdash::EHapticFeedbackType::Light);
  auto* onGem = gemFeedback->AddComponent<VodUduzi::PlayFeedbackOnAddMoney>();
  // With `exclude` off, the names are the ones that do trigger the feedback, so other currencies
  // cause no pulse.
  onGem->exclude = false;
  onGem->moneyNames = {Stepdash::GemManager::moneyName};
  onGem->feedbacks = sequence;
  engine::ComponentBuilderUtility::BuildComponent<Stepdash::BoostManager>();

  // Missing stairs are not fatal: the warning is logged and everything below is still built, with
  // the layouts holding a null pointer.
  if (!stairs)
    engine::Log::Warning(
        "PickupsSetup : AddPickupsToRaceScene : no stairs; no pads or gems are laid");
  BuildBoostPads(stairs);
  BuildGems(stairs);
  BuildBoostTrail();
  BuildEffectPools();
}

}  // namespace scenes
