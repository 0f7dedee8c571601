#include "engine/render/debug_gui.h"

#include <imgui.h>

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/render/imgui_overlay.h"

namespace engine::DebugGui {
namespace {

// Overlay units per rendered pixel: the overlay works in window units,
// the game may render at a lower resolution.
float UnitsPerPixel() {
  const float height = static_cast<float>(std::max(1, Screen::height()));
  const float display = ImGui::GetIO().DisplaySize.y;
  return display > 0 ? display / height : 1.0f;
}

// Where the open panel's lines wrap, in overlay units from its left edge.
float panelWrap = 0;

ImVec2 ToOverlay(Vector2 point) {
  const float k = UnitsPerPixel();
  return ImVec2(point.x * k, point.y * k);
}

}  // namespace

Event<>& onBuild() { return ImGuiOverlay::onBuild(); }

void Label(std::string_view text, Vector2 topLeft, float size, Color color) {
  const ImVec4 rgba(color.r, color.g, color.b, color.a);
  ImGui::GetForegroundDrawList()->AddText(ImGui::GetFont(), size * UnitsPerPixel(),
                                          ToOverlay(topLeft), ImGui::ColorConvertFloat4ToU32(rgba),
                                          text.data(), text.data() + text.size());
}

bool BeginPanel(const char* title, Vector2 topLeft, float textSize, float maxWidth) {
  ImGui::SetNextWindowPos(ToOverlay(topLeft), ImGuiCond_FirstUseEver);
  const float widest = std::max(1.0f, maxWidth) * UnitsPerPixel();
  ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(widest, ImGui::GetIO().DisplaySize.y));
  const bool open = ImGui::Begin(title, nullptr,
                                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoScrollbar);
  // A fixed wrap: wrapping at an auto-sized panel's own edge would keep it
  // as narrow as it first was.
  panelWrap = widest - ImGui::GetStyle().WindowPadding.x;
  // The font is baked at one size; the panel scales it to what was asked.
  ImGui::SetWindowFontScale(textSize * UnitsPerPixel() /
                            std::max(1.0f, ImGui::GetFont()->FontSize));
  return open;
}

void EndPanel() { ImGui::End(); }

void Text(std::string_view text) {
  // Wrapped at the panel's edge: a phone held upright is narrow.
  ImGui::PushTextWrapPos(panelWrap);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
}

bool Checkbox(const char* label, bool* value) { return ImGui::Checkbox(label, value); }

bool Button(const char* label) { return ImGui::Button(label); }

}  // namespace engine::DebugGui
