/*
 * Draws the ImGui interface over the window with its own shader, buffers and font texture, while
 * the SDL backend supplies input, time and window size. Init has to succeed first: until then
 * context_ is null, and ProcessEvent, Render and Shutdown return at once. In a running frame,
 * events go through ProcessEvent, then Render opens an ImGui frame, raises onBuild for widgets and
 * lets DrawData turn the result into GL calls. Those three entry points make context_ current
 * before using ImGui, so another ImGui context may be current between calls.
 */
#include "engine/render/imgui_overlay.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstddef>

#include "engine/render/gl_program.h"

namespace engine {
namespace {

// Locations 0 to 2 must match the attribute pointers set up in Init.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

// One event shared by all overlays, created on the first call, so listeners can subscribe before
// any overlay exists.
Event<>& ImGuiOverlay::onBuild() {
  static Event<> event;
  return event;
}

// Frees no GL object and no ImGui context; that is Shutdown's work, which needs the GL context
// current.
ImGuiOverlay::~ImGuiOverlay() = default;

bool ImGuiOverlay::Init(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  // Kept so that a failed backend start can put the caller's context back; on success context_
  // stays current.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini next to wherever the game was started from.
  io.IniFilename = nullptr;
  ImGui::StyleColorsDark();
  // With the backend not started, only the ImGui context is undone here. Shutdown would also shut
  // the backend down, so it is used only for failures after this point.
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    ImGui::SetCurrentContext(previous);
    return false;
  }
  program_ = gl::BuildProgram("imgui", kVertex, kFragment);
  if (!program_) {
    Shutdown();
    return false;
  }
  uProjection_ = glGetUniformLocation(program_, "uProjection");
  uTexture_ = glGetUniformLocation(program_, "uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array records this index buffer binding, so it must be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the four colour bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // The atlas keeps ownership of the pixels; glTexImage2D copies them, so nothing is freed here.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // ImGui hands this id back in its draw commands, where DrawData casts it to a GL texture name
  // again.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
  return true;
}

void ImGuiOverlay::Shutdown() {
  // Makes a second call, or one after a failed Init, harmless.
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  // Init may stop before these objects exist; their ids are then still 0 and are skipped.
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
  fontTexture_ = vertexBuffer_ = indexBuffer_ = vao_ = program_ = 0;
  // The backend has to go while its ImGui context still exists and is current.
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  context_ = nullptr;
}

bool ImGuiOverlay::ProcessEvent(const SDL_Event& event) {
  if (!context_) return false;
  ImGui::SetCurrentContext(context_);
  // Hidden overlays are fed too, so ImGui's key and button state is up to date when the overlay is
  // shown.
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!visible) return false;
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void ImGuiOverlay::Render(int drawableWidth, int drawableHeight) {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  // The platform side keeps its clock and mouse state even while hidden.
  ImGui_ImplSDL2_NewFrame();
  // Runs even while hidden, and ImGui::Render below closes the frame again: the two must stay
  // paired.
  ImGui::NewFrame();
  if (visible) onBuild().Raise();
  ImGui::Render();
  if (visible) DrawData(drawableWidth, drawableHeight);
}

void ImGuiOverlay::DrawData(int drawableWidth, int drawableHeight) {
  ImDrawData* data = ImGui::GetDrawData();
  // The size check also guards the divisions below, for instance when a minimised window reports a
  // size of 0.
  if (!data || data->CmdListsCount == 0 || data->DisplaySize.x <= 0 || data->DisplaySize.y <= 0)
    return;
  // Drawable pixels per display unit: a drawable 1600 wide on a display 800 wide gives 2.
  const float scaleX = static_cast<float>(drawableWidth) / data->DisplaySize.x;
  const float scaleY = static_cast<float>(drawableHeight) / data->DisplaySize.y;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha uses GL_ONE so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  // ImGui works in display units with y down; GL clip space has y up.
  const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
  const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
  // Column-major, as GL expects. For an 800 x 600 display at the origin the scales are 2/800 and
  // -2/600 and the offsets -1 and 1, so (0, 0) lands at (-1, 1), top left, and (800, 600) at (1,
  // -1).
  const float projection[16] = {
      2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
      (t + b) / (b - t), 0, 1};
  glUniformMatrix4fv(uProjection_, 1, GL_FALSE, projection);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    // Each list replaces the contents of both buffers, because its indices count from its own
    // first vertex.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (int c = 0; c < list->CmdBuffer.Size; ++c) {
      const ImDrawCmd& cmd = list->CmdBuffer[c];
      if (cmd.UserCallback) {
        cmd.UserCallback(list, &cmd);
        continue;
      }
      const float x0 = (cmd.ClipRect.x - l) * scaleX, y0 = (cmd.ClipRect.y - t) * scaleY;
      const float x1 = (cmd.ClipRect.z - l) * scaleX, y1 = (cmd.ClipRect.w - t) * scaleY;
      // Nothing would show, and glScissor rejects negative sizes.
      if (x1 <= x0 || y1 <= y0) continue;
      // Scissor boxes start at the bottom left. With a drawable height of 1200 and a scale of 2, a
      // clip from y 10 to 50 becomes 20 to 100, so the box starts at 1200 - 100 = 1100 and is 80
      // high.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(drawableHeight) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // Without the vertex-offset backend flag ImGui keeps VtxOffset at 0, so
      // ES 3.0's plain glDrawElements is enough.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
    }
  }
  glBindVertexArray(0);
  // The scissor test would also clip a later glClear. Culling and depth testing stay off, so later
  // passes that need them must enable them.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace engine
