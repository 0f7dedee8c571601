#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

/// Interface tests: a headless engine with the default 540 x 960 screen.
class UiTest : public InputTest {
 protected:
  static engine::GameObject* MakeCanvas(int sortingOrder = 0, const char* name = "Canvas") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::ui::RectTransform>();
    go->AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
    return go;
  }

  /// An element anchored at the parent's centre, `centre` away from it.
  static engine::GameObject* MakeElement(const char* name, engine::GameObject* parent,
                                         engine::Vector2 centre, engine::Vector2 size) {
    return engine::ui::Element(name, parent, {0.5f, 0.5f}, centre, size);
  }

  /// A button with an image; counts its clicks into `clicks`.
  static engine::ui::Button* MakeButton(const char* name, engine::GameObject* parent,
                                        engine::Vector2 centre, engine::Vector2 size, int* clicks) {
    engine::GameObject* go = MakeElement(name, parent, centre, size);
    go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    button->onClick.Subscribe([clicks] { ++*clicks; });
    return button;
  }

  /// Screen pixel of a canvas point given from the canvas centre.
  static engine::Vector2 Centre(engine::Vector2 offset = {}) {
    return engine::Vector2(270, 480) + offset;
  }

  static engine::ui::UiSystem& Ui() { return engine::ui::UiSystem::Current(); }

  /// Taps with a code-driven finger: down one frame, up the next.
  static void Tap(engine::Vector2 at) {
    engine::VirtualFinger finger;
    finger.Down(at);
    Frames(1);
    finger.Up(at);
    Frames(1);
  }
};
