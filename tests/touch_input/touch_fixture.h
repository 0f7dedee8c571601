#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"
#include "touch_input/button.h"
#include "touch_input/touch_button_controller.h"
#include "touch_input/touch_controller_scheduler.h"
#include "touch_input/touch_usage_manager.h"
#include "touch_input/touch_zone_base.h"

namespace touch_test {

using Controller = RorOdoriz::TouchButtonController;

/// A screen rectangle in pixels, min edges in, max edges out.
class RectZone : public RorOdoriz::TouchZoneBase {
 public:
  engine::Rect area;

 protected:
  bool _ContainsScreenPoint(engine::Vector2 point, const engine::Camera&) const override {
    return point.x >= area.x && point.y >= area.y && point.x < area.x + area.width &&
           point.y < area.y + area.height;
  }
};

/// Writes a button's and a controller's events into one list, in order.
struct EventLog {
  std::vector<std::string> events;

  void Watch(RorOdoriz::Button& button) {
    button.onDown.Subscribe([this] { events.push_back("down"); });
    button.onUp.Subscribe([this] { events.push_back("up"); });
    button.onClick.Subscribe([this] { events.push_back("click"); });
    button.onHold.Subscribe([this] { events.push_back("hold"); });
    button.onStateChange.Subscribe([this](RorOdoriz::Button*, bool canceled) {
      events.push_back(canceled ? "cancel" : "state");
    });
  }
  void Watch(Controller& controller) {
    controller.onSwipe.Subscribe(
        [this](bool swiping) { events.push_back(swiping ? "swipe" : "unswipe"); });
  }
  /// The events since the last call, joined by spaces.
  std::string Take() {
    std::string out;
    for (const std::string& e : events) out += (out.empty() ? "" : " ") + e;
    events.clear();
    return out;
  }
};

/// Headless input, a main camera (zones need one), and helpers to build
/// button-and-controller pairs.
class TouchTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    log.events.clear();
    engine::Engine::SetHost(&host_);
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    EngineTest::TearDown();
  }

  /// The scheduler and usage manager, as the race scene has them.
  static void AddManagers() {
    engine::GameObject* managers = engine::GameObject::Create("TouchManagers");
    managers->AddComponent<RorOdoriz::TouchUsageManager>();
    managers->AddComponent<RorOdoriz::TouchControllerScheduler>();
  }

  struct Pair {
    RorOdoriz::Button* button = nullptr;
    Controller* controller = nullptr;
  };

  /// A button driven by a controller, events written to `log`.
  static Pair AddPair(const char* name, EventLog* log = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name);
    Pair p;
    p.button = object->AddComponent<RorOdoriz::Button>();
    p.controller = object->AddComponent<Controller>();
    p.controller->controlledButton = p.button;
    if (log) {
      log->Watch(*p.button);
      log->Watch(*p.controller);
    }
    return p;
  }

  /// A zone over a rectangle of the screen, on its own object.
  static RectZone* AddZone(engine::Rect area) {
    auto* zone = engine::GameObject::Create("Zone")->AddComponent<RectZone>();
    zone->area = area;
    return zone;
  }

  engine::HeadlessInputHost host_;
  /// Outlives the scene, which still raises events as it is cleared.
  EventLog log;
};

}  // namespace touch_test
