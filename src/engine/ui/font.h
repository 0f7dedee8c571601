#pragma once

#include <string>

#include "engine/ui/bitmap.h"

namespace engine::ui {

/// The interface's text engine: the game's rounded face, Comfortaa (regular
/// and bold, copied into the build's assets), through SDL2_ttf, drawn into CPU bitmaps of white
/// glyphs with alpha coverage, so a text's colour is applied when drawing and a colour change costs
/// nothing. Works without a window.
class Font {
 public:
  enum class Align { Left, Center, Right };

  struct Request {
    const std::string* text = nullptr;
    int pixelSize = 14;
    bool bold = false;
    /// A TrueType file to use instead of the game's face (scripts it
    /// lacks); null or empty for the game's face in the asked style.
    const std::string* fontFile = nullptr;
    /// Lines longer than this break at spaces (or inside a long word);
    /// 0 or less never wraps.
    int wrapWidth = 0;
    Align align = Align::Left;
    float lineSpacing = 1;
  };

  /// Lays out and draws UTF-8 text; explicit '\n' breaks lines. Returns
  /// false (leaving an empty bitmap) when the text is empty or no font could
  /// be opened (logged once). Stamps the bitmap with a new version.
  static bool Render(const Request& request, Bitmap* out);
  /// Height of one line at this size, in pixels.
  static int LineHeight(int pixelSize, bool bold, const std::string& fontFile = {});
  /// Width of a single line of text, in pixels.
  static int MeasureWidth(const std::string& text, int pixelSize, bool bold,
                          const std::string& fontFile = {});
  /// The file used for a style.
  static const char* FontPath(bool bold);
  /// Closes the opened fonts (shutdown, tests).
  static void CloseAll();
};

}  // namespace engine::ui
