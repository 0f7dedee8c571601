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
  /// be opened (logged once). Stamps the bitmap with a new version. With
  /// `wrapped`, says whether the wrap width broke a line (when none, the
  /// glyphs are those of the text unwrapped).
  static bool Render(const Request& request, Bitmap* out, bool* wrapped = nullptr);
  /// Height of one line at this size, in pixels.
  static int LineHeight(int pixelSize, bool bold, const std::string& fontFile = {});
  /// Width of a single line of text, in pixels.
  static int MeasureWidth(const std::string& text, int pixelSize, bool bold,
                          const std::string& fontFile = {});
  /// The file used for a style.
  static const char* FontPath(bool bold);
  /// Where a font the build ships (by file name) is read from.
  static std::string ShippedFontPath(const std::string& fileName);
  /// True when every character of `text` has a glyph in that face (or in
  /// the game's face behind a custom one): nothing would show as a box.
  static bool HasGlyphs(const std::string& text, bool bold, const std::string& fontFile = {});
  /// The face drawn wherever the game's own is asked for, while the
  /// language needs a script the game's face lacks (empty: the game's face).
  static void SetGameFaceSubstitute(std::string fontFile);
  static const std::string& GameFaceSubstitute();
  /// `fontFile`, or the substitute when it asks for the game's face.
  static const std::string& EffectiveFontFile(const std::string& fontFile);
  /// Closes the opened fonts (shutdown, tests).
  static void CloseAll();
};

}  // namespace engine::ui
