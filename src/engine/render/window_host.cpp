#include "engine/render/window_host.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <link.h>

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/input/sdl_pads.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

int MouseButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// The GL driver's own modules (Mesa's dri drivers and the vendor-neutral
// dispatch) get unloaded when the display closes. Leaks inside them are
// theirs, but once unloaded the leak checker can no longer say whose they
// are; keeping them mapped until exit lets it name the driver.
void KeepGraphicsDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        if (path.find("_dri.so") != std::string::npos ||
            path.find("libGLX_mesa") != std::string::npos ||
            path.find("libEGL_mesa") != std::string::npos ||
            path.find("libgallium") != std::string::npos) {
          // Already loaded: this only marks the module as never to be unloaded.
          dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

// One attempt at a window with a context of the given kind.
bool TryOpen(const WindowOptions& options, bool es, SDL_Window** window, SDL_GLContext* context) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The 3D pass has its own depth buffer offscreen; the window needs none.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  *window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!*window) return false;
  *context = SDL_GL_CreateContext(*window);
  if (!*context) {
    SDL_DestroyWindow(*window);
    *window = nullptr;
    return false;
  }
  return true;
}

}  // namespace

WindowHost::WindowHost() = default;

WindowHost::~WindowHost() { Close(); }

bool WindowHost::Open(const WindowOptions& options, std::string* error) {
  Close();
  options_ = options;
  // Without a display SDL quietly falls back to drawing nowhere; a game
  // window nobody can see is a fault, unless someone asked for exactly that.
  // An X server that just lost its last client resets and refuses
  // connections for a moment, so a display that is set gets a few tries.
  const char* driver = nullptr;
  bool invisibleDriver = false;
  for (int attempt = 0;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      if (error) *error = std::string("cannot open a display: ") + SDL_GetError();
      return false;
    }
    driver = SDL_GetCurrentVideoDriver();
    invisibleDriver =
        driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (!invisibleDriver || SDL_getenv("SDL_VIDEODRIVER") || !SDL_getenv("DISPLAY") ||
        attempt >= 20)
      break;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Delay(50);
  }
  if (invisibleDriver && !SDL_getenv("SDL_VIDEODRIVER")) {
    if (error) {
      const char* display = SDL_getenv("DISPLAY");
      *error =
          std::string("no display to open a window on (") +
          (display ? std::string("DISPLAY '") + display + "' does not answer; " : std::string()) +
          "SDL fell back to its '" + driver + "' driver); run with --headless, or under xvfb-run";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  const bool first = options.preferEs;
  if (!TryOpen(options, first, &window, &context)) {
    const std::string firstError = SDL_GetError();
    if (!TryOpen(options, !first, &window, &context)) {
      const std::string secondError = SDL_GetError();
      if (error) {
        *error = "cannot create an OpenGL ES 3.0 context (" + (first ? firstError : secondError) +
                 ") or a GL 3.3 core one (" + (first ? secondError : firstError) + ")";
      }
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
  }
  window_ = window;
  context_ = context;
  SDL_GL_MakeCurrent(window_, context_);
  SdlPads::Open();
  KeepGraphicsDriverLoaded();
  // What we asked for is not always what we got; the shaders follow the
  // context that exists.
  es_ = !epoxy_is_desktop_gl();
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  glVersion_ = version ? version : "unknown";
  if (epoxy_gl_version() < 30) {
    if (error) *error = "the GL context is too old: " + glVersion_;
    Close();
    return false;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  renderer_.SetMultisample(options.multisample);
  if (!renderer_.Init(es_)) {
    if (error) *error = "the renderer's shaders do not build on " + glVersion_ + " (see the log)";
    Close();
    return false;
  }
  if (!overlay_.Init(window_, context_))
    Log::Warning("WindowHost : Open : the debug overlay is not available");
  overlay_.visible = options.showOverlay;
  overlayPanel_ = Subscription(ImGuiOverlay::onBuild(), [this]() {
    // Low on the left, clear of what panels of the game and the SDK show at the top.
    ImGui::SetNextWindowPos(ImVec2(8, ImGui::GetIO().DisplaySize.y * 0.7f), ImGuiCond_FirstUseEver,
                            ImVec2(0, 1));
    ImGui::Begin("Stepdash");
    ImGui::Text("%s", glVersion_.c_str());
    ImGui::Text("render %d x %d, window %d x %d", Screen::width(), Screen::height(),
                Screen::nativeWidth(), Screen::nativeHeight());
    ImGui::Text("%.1f fps", ImGui::GetIO().Framerate);
    ImGui::Text("draw calls %d, triangles %d", stats_.drawCalls, stats_.triangles);
    ImGui::End();
  });

  int dpiDisplay = SDL_GetWindowDisplayIndex(window_);
  float ddpi = 0;
  if (dpiDisplay < 0 || SDL_GetDisplayDPI(dpiDisplay, &ddpi, nullptr, nullptr) != 0) ddpi = 0;
  Screen::SetDpi(ddpi);
  if (options.dpiOverride > 0) Screen::SetDpiOverride(options.dpiOverride);
  fullScreenNow_ = options.fullscreen;
  Screen::SetFullScreen(fullScreenNow_);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  Screen::SetNativeSize(w, h);
  lastPresent_ = SDL_GetPerformanceCounter();
  Log::Info("WindowHost : Open : " + std::to_string(w) + "x" + std::to_string(h) + " on " +
            glVersion_);
  return true;
}

void WindowHost::Close() {
  if (!window_) return;
  SdlPads::Close();
  overlayPanel_.Reset();
  SDL_GL_MakeCurrent(window_, context_);
  overlay_.Shutdown();
  renderer_.Shutdown();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowHost::PollEvents() {
  InputFeed::BeginFrame();
  // Text comes only while a field is focused; on a phone SDL's text input
  // is what raises the keyboard.
  if (window_ && Input::textInputActive() != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (Input::textInputActive()) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  SDL_Event event;
  while (window_ && SDL_PollEvent(&event)) {
    if (overlay_.ProcessEvent(event)) continue;
    if (SdlPads::Handle(event)) continue;
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        Engine::Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Engine::SetApplicationPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Engine::SetApplicationPaused(false);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          Engine::Quit();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Screen::SetNativeSize(event.window.data1, event.window.data2);
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          Engine::SetApplicationPaused(true);
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
          Engine::SetApplicationPaused(false);
        } else if (options_.pauseOnFocusLoss &&
                   (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
          // A desktop window that loses the player's attention is a phone
          // app sent to the background: the game pauses.
          Engine::SetApplicationPaused(event.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
        }
        break;
      case SDL_MOUSEMOTION:
        // Touches also arrive as mouse events; the finger events carry them.
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        InputFeed::MouseMove(
            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        const int button = MouseButtonIndex(event.button.button);
        if (button < 0) break;
        InputFeed::MouseMove(
            {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        InputFeed::MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions come normalised to the window.
        const Vector2 pixel{event.tfinger.x * static_cast<float>(Screen::nativeWidth()),
                            event.tfinger.y * static_cast<float>(Screen::nativeHeight())};
        const int64_t id = static_cast<int64_t>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
          InputFeed::PointerDown(id, pixel);
        } else if (event.type == SDL_FINGERMOTION) {
          InputFeed::PointerMove(id, pixel);
        } else {
          InputFeed::PointerUp(id, pixel);
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (event.key.repeat) break;
        InputFeed::Key(static_cast<int>(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        InputFeed::Text(event.text.text);
        break;
      default:
        break;
    }
  }
  InputFeed::EndFrame();
  // Read from the input, so a scripted F3 opens the panel as a real one does.
  if (Input::GetKeyDown(KeyCode::F3)) overlay_.visible = !overlay_.visible;
}

void WindowHost::MoveToBackground() {
  if (window_) SDL_MinimizeWindow(window_);
}

void WindowHost::SyncScreen() {
  if (Screen::fullScreen() != fullScreenNow_) {
    fullScreenNow_ = Screen::fullScreen();
    SDL_SetWindowFullscreen(window_, fullScreenNow_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Screen::SetNativeSize(w, h);
  }
}

void WindowHost::DrawInterface() {
  ui::UiSystem* uiSystem = Scene::Active().FindSystem<ui::UiSystem>();
  if (!uiSystem) return;
  drawLists_.clear();
  uiSystem->CollectDrawLists(drawLists_);
  for (const ui::DrawList* list : drawLists_) {
    for (const ui::DrawQuad& quad : list->quads) {
      QuadImage image;
      if (quad.texture) {
        image.key = quad.texture;
        image.version = quad.texture->version;
        image.width = quad.texture->width;
        image.height = quad.texture->height;
        const size_t expected = static_cast<size_t>(std::max(0, image.width)) *
                                static_cast<size_t>(std::max(0, image.height)) * 4;
        // A bitmap whose pixels do not match its size draws as nothing.
        image.rgba = quad.texture->rgba.size() == expected ? quad.texture->rgba.data() : nullptr;
        image.topRowFirst = true;
      }
      renderer_.AddQuad(quad.rect, quad.uv, quad.color, quad.texture ? &image : nullptr, quad.clip);
    }
  }
  renderer_.FlushQuads(stats_);
}

void WindowHost::Render() {
  if (!window_) return;
  SDL_GL_MakeCurrent(window_, context_);
  SyncScreen();
  stats_ = {};
  renderer_.BeginFrame(Screen::width(), Screen::height());
  if (RenderSystem* system = Scene::Active().FindSystem<RenderSystem>()) {
    renderer_.DrawScene(*system, stats_);
  }
  DrawInterface();
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
  renderer_.Present(drawableWidth, drawableHeight);
  overlay_.Render(drawableWidth, drawableHeight);
  // The back buffer is only defined until the swap.
  if (windowCaptureRequested_) {
    windowCaptureRequested_ = false;
    windowCaptured_ = ReadWindow(drawableWidth, drawableHeight, windowCapture_);
  }
  SDL_GL_SwapWindow(window_);
  renderer_.EndFrame();
  if (RenderSystem* system = Scene::Active().FindSystem<RenderSystem>()) system->stats() = stats_;
  Pace();
}

bool WindowHost::ReadWindow(int width, int height, Texture& out) {
  if (width <= 0 || height <= 0) return false;
  // Only errors of the read itself count.
  while (glGetError() != GL_NO_ERROR) {
  }
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // What the window's alpha holds is the driver's business; the picture is opaque.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

void WindowHost::Pace() {
  if (!options_.paceFrames) return;
  const int target = Screen::targetFrameRate() > 0 ? Screen::targetFrameRate() : 60;
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t frameTicks = frequency / static_cast<uint64_t>(target);
  const uint64_t now = SDL_GetPerformanceCounter();
  const uint64_t due = lastPresent_ + frameTicks;
  if (now < due) {
    SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    lastPresent_ = due;
  } else {
    lastPresent_ = now;
  }
}

bool WindowHost::TakeWindowCapture(Texture& out) {
  if (!windowCaptured_) return false;
  windowCaptured_ = false;
  out = std::move(windowCapture_);
  windowCapture_ = Texture{};
  ++out.version;
  return true;
}

bool WindowHost::CaptureFrame(Texture& out) {
  if (!window_) return false;
  SDL_GL_MakeCurrent(window_, context_);
  return renderer_.ReadFrame(out);
}

}  // namespace engine
