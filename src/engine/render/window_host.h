#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/main_loop.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/imgui_overlay.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

struct SDL_Window;

namespace engine::ui {
struct DrawList;
}

namespace engine {

struct WindowOptions {
  std::string title = "Stepdash";
  /// The window's size in screen units (a phone held upright by default).
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  /// Opened without showing (tests render into it all the same).
  bool hidden = false;
  /// Wait for the display between frames.
  bool vsync = true;
  /// Sleep so frames follow Screen::targetFrameRate (60 when unset).
  bool paceFrames = true;
  /// Losing the focus pauses the application, as minimising does. Off
  /// unless asked: runs that must go on unwatched (screenshots, fixed frame
  /// times, several test windows sharing one display) would stop at random.
  bool pauseOnFocusLoss = false;
  /// Dots per inch to report instead of the display's; 0 keeps the display's.
  float dpiOverride = 0;
  /// Show the debug overlay from the start (F3 toggles it).
  bool showOverlay = false;
  /// Ask for OpenGL ES 3.0 first (what phones have); false tries desktop
  /// GL 3.3 core first. Either way the other is the fallback.
  bool preferEs = true;
  /// Samples a pixel for smooth 3D edges; 0 or 1 draws without.
  int multisample = 4;
};

/// The frame host with a window: SDL events into the input feed, then each
/// frame every camera in depth order, the interface canvases, the debug
/// overlay, and the swap. The 3D and the interface are drawn at the render
/// resolution (Screen::width/height) and scaled up to the window.
///
/// It asks for an OpenGL ES 3.0 context and falls back to desktop GL 3.3
/// core when ES is not offered.
class WindowHost : public FrameHost {
 public:
  WindowHost();
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  /// Opens the window and its context; false with the reason in `error`.
  bool Open(const WindowOptions& options, std::string* error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  /// True when the context is OpenGL ES, false for desktop GL.
  bool isEs() const { return es_; }
  /// "OpenGL ES 3.2 Mesa ..." as the driver reports it.
  const std::string& glVersion() const { return glVersion_; }

  void PollEvents() override;
  void Render() override;
  /// Minimises the window: the desktop's way of stepping aside (the window
  /// host pauses the game while minimised).
  void MoveToBackground() override;

  /// The cost of the last drawn frame.
  const RenderStats& lastFrameStats() const { return stats_; }
  /// Reads the last drawn frame at the render resolution (rows bottom up,
  /// without the debug overlay).
  bool CaptureFrame(Texture& out);
  /// Asks for the next drawn frame as the window shows it: at the window's
  /// drawable size, the debug overlay included (rows bottom up).
  void RequestWindowCapture() { windowCaptureRequested_ = true; }
  /// The frame asked for; false when none has been drawn since the request.
  bool TakeWindowCapture(Texture& out);

  ImGuiOverlay& overlay() { return overlay_; }
  SDL_Window* window() const { return window_; }

 private:
  void SyncScreen();
  void DrawInterface();
  void Pace();
  bool ReadWindow(int width, int height, Texture& out);

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool es_ = false;
  bool fullScreenNow_ = false;
  std::string glVersion_;
  GlRenderer renderer_;
  ImGuiOverlay overlay_;
  RenderStats stats_;
  uint64_t lastPresent_ = 0;
  Subscription overlayPanel_;
  bool windowCaptureRequested_ = false;
  bool windowCaptured_ = false;
  Texture windowCapture_;
  std::vector<const ui::DrawList*> drawLists_;
};

}  // namespace engine
