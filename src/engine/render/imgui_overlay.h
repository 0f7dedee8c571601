#pragma once

#include <epoxy/gl.h>

#include "engine/core/event.h"

union SDL_Event;
struct SDL_Window;
struct ImGuiContext;

namespace engine {

/// The immediate-mode debug overlay drawn over the finished frame, at window
/// resolution. Hidden until toggled (F3 in the window); while it is shown
/// and the pointer is over one of its panels, it keeps the pointer from the
/// game. Anyone may add widgets while it builds a frame through `onBuild`.
class ImGuiOverlay {
 public:
  ImGuiOverlay() = default;
  ~ImGuiOverlay();
  ImGuiOverlay(const ImGuiOverlay&) = delete;
  ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

  /// Needs the window's GL context current.
  bool Init(SDL_Window* window, void* glContext);
  void Shutdown();

  /// Hands an event to the overlay; true when the overlay took it (the game
  /// should not see it).
  bool ProcessEvent(const SDL_Event& event);
  /// Builds and draws a frame of the overlay into the window's framebuffer.
  void Render(int drawableWidth, int drawableHeight);

  bool visible = false;

  /// Raised while a visible overlay builds its frame.
  static Event<>& onBuild();

 private:
  void DrawData(int drawableWidth, int drawableHeight);

  ImGuiContext* context_ = nullptr;
  GLuint program_ = 0;
  GLint uProjection_ = -1;
  GLint uTexture_ = -1;
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint fontTexture_ = 0;
};

}  // namespace engine
