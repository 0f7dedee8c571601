#include "engine/ui/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace engine::ui {
namespace {

#ifndef STEPDASH_FONTS_DIR
#define STEPDASH_FONTS_DIR "assets/fonts"
#endif
// The game's rounded face, from the build's assets (never a system folder).
constexpr const char* kRegularPath = STEPDASH_FONTS_DIR "/Comfortaa-Regular.ttf";
constexpr const char* kBoldPath = STEPDASH_FONTS_DIR "/Comfortaa-Bold.ttf";
constexpr int kMaxPixelSize = 512;

// Looked up by a view of the path, so a cached font is found without
// building the key's string on every text change.
struct FontKeyLess {
  using is_transparent = void;
  static std::pair<std::string_view, int> View(const std::pair<std::string, int>& k) {
    return {k.first, k.second};
  }
  static std::pair<std::string_view, int> View(const std::pair<std::string_view, int>& k) {
    return k;
  }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return View(a) < View(b);
  }
};

struct FontCache {
  bool initTried = false;
  bool initOk = false;
  std::vector<std::string> warnedPaths;
  std::map<std::pair<std::string, int>, TTF_Font*, FontKeyLess> fonts;
  std::map<std::pair<std::string, int>, TTF_Font*, FontKeyLess> emboldened;

  ~FontCache() { Close(); }
  void Close() {
    for (auto* map : {&fonts, &emboldened}) {
      for (auto& [key, font] : *map) {
        if (font) TTF_CloseFont(font);
      }
      map->clear();
    }
  }
};

FontCache& Cache() {
  static FontCache cache;
  return cache;
}

// A custom face's path: a bare file name is one of the fonts the build ships.
std::string Resolve(std::string_view path) {
  if (path.find('/') != std::string_view::npos) return std::string(path);
  std::string shipped = STEPDASH_FONTS_DIR "/";
  shipped += path;
  return shipped;
}

TTF_Font* Open(bool bold, int pixelSize, const std::string* fontFile = nullptr) {
  FontCache& cache = Cache();
  if (!cache.initTried) {
    cache.initTried = true;
    cache.initOk = TTF_WasInit() || TTF_Init() == 0;
    if (!cache.initOk) Log::Error(std::string("Font : Open : TTF_Init failed: ") + TTF_GetError());
  }
  if (!cache.initOk) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const bool custom = fontFile && !fontFile->empty();
  const std::string_view path =
      custom ? std::string_view(*fontFile) : std::string_view(bold ? kBoldPath : kRegularPath);
  // A custom face has one style: its bold is drawn emboldened, kept apart.
  auto& fonts = custom && bold ? cache.emboldened : cache.fonts;
  auto it = fonts.find(std::pair<std::string_view, int>(path, pixelSize));
  if (it != fonts.end()) return it->second || !custom ? it->second : Open(bold, pixelSize, nullptr);
  auto key = std::make_pair(std::string(path), pixelSize);
  const std::string file = custom ? Resolve(path) : key.first;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font && std::find(cache.warnedPaths.begin(), cache.warnedPaths.end(), file) ==
                   cache.warnedPaths.end()) {
    cache.warnedPaths.push_back(file);
    Log::Error("Font : Open : " + file + ": " + TTF_GetError() +
               " (run scripts/setup, then configure the build again)");
  }
  // A missing substitute falls back to the game's face rather than showing nothing.
  if (!font && custom) {
    fonts.emplace(key, nullptr);
    return Open(bold, pixelSize, nullptr);
  }
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (custom && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  fonts.emplace(key, font);
  return font;
}

// The face a text is drawn in: a custom face draws what it has, and the
// game's face the glyphs it lacks (a Japanese face has no Latin letters or
// digits, and a level number or a player's name mixes them in).
struct Face {
  TTF_Font* primary = nullptr;
  TTF_Font* fallback = nullptr;
  explicit operator bool() const { return primary != nullptr; }
};

std::string& Substitute() {
  static std::string file;
  return file;
}

const StaticResetRegistration kResetSubstitute([] { Substitute().clear(); });

Face OpenFace(bool bold, int pixelSize, const std::string* fontFile) {
  if ((!fontFile || fontFile->empty()) && !Substitute().empty()) fontFile = &Substitute();
  Face face;
  face.primary = Open(bold, pixelSize, fontFile);
  if (fontFile && !fontFile->empty()) {
    TTF_Font* game = Open(bold, pixelSize, nullptr);
    if (game != face.primary) face.fallback = game;
  }
  return face;
}

// One stretch of a line drawn in one font.
struct Run {
  size_t begin, end;
  TTF_Font* font;
};

uint32_t DecodeAt(const std::string& text, size_t at, size_t* length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (at + n > text.size()) n = text.size() - at;
  uint32_t c = n == 1 ? lead : lead & (0xFFu >> (n + 1));
  for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3Fu);
  *length = n;
  return c;
}

void SplitRuns(const Face& face, const std::string& text, std::vector<Run>& runs) {
  runs.clear();
  if (text.empty()) return;
  if (!face.fallback) {
    runs.push_back({0, text.size(), face.primary});
    return;
  }
  size_t at = 0;
  while (at < text.size()) {
    size_t length = 1;
    const uint32_t c = DecodeAt(text, at, &length);
    TTF_Font* font = face.primary;
    // Spaces stay with the run they are in, so a line is not cut needlessly.
    if (c != ' ' && !TTF_GlyphIsProvided32(face.primary, c) &&
        TTF_GlyphIsProvided32(face.fallback, c))
      font = face.fallback;
    if (c == ' ' && !runs.empty()) font = runs.back().font;
    if (!runs.empty() && runs.back().font == font && runs.back().end == at) {
      runs.back().end = at + length;
    } else {
      runs.push_back({at, at + length, font});
    }
    at += length;
  }
}

int Width(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Width(const Face& face, const std::string& text) {
  if (!face.fallback) return Width(face.primary, text);
  static std::vector<Run> runs;
  SplitRuns(face, text, runs);
  int width = 0;
  for (const Run& run : runs) width += Width(run.font, text.substr(run.begin, run.end - run.begin));
  return width;
}

int Ascent(const Face& face) {
  const int a = TTF_FontAscent(face.primary);
  return face.fallback ? std::max(a, TTF_FontAscent(face.fallback)) : a;
}

int Height(const Face& face) {
  if (!face.fallback) return TTF_FontHeight(face.primary);
  const int descent =
      std::min(TTF_FontDescent(face.primary), TTF_FontDescent(face.fallback));  // negative
  return Ascent(face) - descent;
}

int LineSkip(const Face& face) {
  const int skip = TTF_FontLineSkip(face.primary);
  return face.fallback ? std::max(skip, TTF_FontLineSkip(face.fallback)) : skip;
}

// Start of the UTF-8 character that ends before `end`.
size_t PreviousCharacter(const std::string& text, size_t end) {
  if (end == 0) return 0;
  size_t at = end - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// End of the UTF-8 character that starts at `at`.
size_t NextCharacterEnd(const std::string& text, size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

bool IsAsciiWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Punctuation that may not start a line in Japanese ("、", "。", "！", "？",
// closing brackets, the long-vowel mark).
bool MayNotStartALine(const std::string& text, size_t at) {
  static constexpr std::string_view kClosers[] = {"、", "。", "！", "？", "」", "）", "ー", "・"};
  const std::string_view rest = std::string_view(text).substr(at);
  for (std::string_view closer : kClosers) {
    if (rest.substr(0, closer.size()) == closer) return true;
  }
  return false;
}

// Where to break a line with no space in reach (Japanese, or one long
// word), no later than `cut`: not inside a run of Latin letters and digits
// ("OK", "16"), and not before a closing mark. Keeps `cut` when nothing
// earlier will do.
size_t BetterCut(const std::string& line, size_t cut) {
  size_t at = cut;
  while (at > 0 && IsAsciiWordCharacter(line[at - 1]) && IsAsciiWordCharacter(line[at])) --at;
  if (at > 0 && MayNotStartALine(line, at)) at = PreviousCharacter(line, at);
  return at > 0 ? at : cut;
}

void WrapParagraph(const Face& font, const std::string& paragraph, int wrapWidth,
                   std::vector<std::string>& lines) {
  if (wrapWidth <= 0 || Width(font, paragraph) <= wrapWidth) {
    lines.push_back(paragraph);
    return;
  }
  std::string line;
  size_t at = 0;
  while (at <= paragraph.size()) {
    size_t space = paragraph.find(' ', at);
    if (space == std::string::npos) space = paragraph.size();
    std::string word = paragraph.substr(at, space - at);
    std::string candidate = line.empty() ? word : line + " " + word;
    if (Width(font, candidate) <= wrapWidth || line.empty()) {
      line = std::move(candidate);
    } else {
      lines.push_back(line);
      line = word;
    }
    // A single word wider than the box breaks between characters (Japanese
    // has no spaces: a sentence is one such word).
    while (Width(font, line) > wrapWidth) {
      size_t cut = line.size();
      while (cut > 0 && Width(font, line.substr(0, cut)) > wrapWidth)
        cut = PreviousCharacter(line, cut);
      if (cut == 0) cut = NextCharacterEnd(line, 0);  // at least one character per line
      if (cut >= line.size()) break;
      cut = BetterCut(line, cut);
      lines.push_back(line.substr(0, cut));
      line.erase(0, cut);
    }
    at = space + 1;
  }
  lines.push_back(line);
}

// Draws one run's glyphs into the bitmap with its baseline at `baseline`.
void Blit(TTF_Font* font, const std::string& text, int offsetX, int baseline, Bitmap* out) {
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!rendered) return;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return;
  const int offsetY = baseline - TTF_FontAscent(font);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const int ty = offsetY + y;
    if (ty < 0 || ty >= out->height) continue;
    const auto* row =
        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      const int tx = offsetX + x;
      if (tx < 0 || tx >= out->width) continue;
      uint8_t& alpha = out->rgba[(static_cast<size_t>(ty) * out->width + tx) * 4 + 3];
      alpha = std::max(alpha, row[x * 4 + 3]);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
}

}  // namespace

const char* Font::FontPath(bool bold) { return bold ? kBoldPath : kRegularPath; }

void Font::SetGameFaceSubstitute(std::string fontFile) { Substitute() = std::move(fontFile); }

const std::string& Font::GameFaceSubstitute() { return Substitute(); }

const std::string& Font::EffectiveFontFile(const std::string& fontFile) {
  return fontFile.empty() ? Substitute() : fontFile;
}

std::string Font::ShippedFontPath(const std::string& fileName) { return Resolve(fileName); }

int Font::LineHeight(int pixelSize, bool bold, const std::string& fontFile) {
  const Face face = OpenFace(bold, pixelSize, &fontFile);
  return face ? LineSkip(face) : pixelSize;
}

int Font::MeasureWidth(const std::string& text, int pixelSize, bool bold,
                       const std::string& fontFile) {
  const Face face = OpenFace(bold, pixelSize, &fontFile);
  return face ? Width(face, text) : 0;
}

bool Font::HasGlyphs(const std::string& text, bool bold, const std::string& fontFile) {
  const Face face = OpenFace(bold, 16, &fontFile);
  if (!face) return false;
  size_t at = 0;
  while (at < text.size()) {
    size_t length = 1;
    const uint32_t c = DecodeAt(text, at, &length);
    at += length;
    if (c == '\n' || c == '\r') continue;
    if (!TTF_GlyphIsProvided32(face.primary, c) &&
        !(face.fallback && TTF_GlyphIsProvided32(face.fallback, c)))
      return false;
  }
  return true;
}

bool Font::Render(const Request& request, Bitmap* out, bool* wrapped) {
  if (wrapped) *wrapped = false;
  out->width = out->height = 0;
  out->rgba.clear();
  out->version = NextBitmapVersion();
  if (!request.text || request.text->empty()) return false;
  const Face face = OpenFace(request.bold, request.pixelSize, request.fontFile);
  if (!face) return false;

  // Scratch kept from call to call (text is laid out on the main thread
  // only): a label that changes every frame, such as a rank, costs no
  // allocation once the buffers have grown.
  static std::vector<std::string> lines;
  static std::vector<int> widths;
  static std::vector<Run> runs;
  lines.clear();
  const std::string& text = *request.text;
  size_t start = 0;
  size_t paragraphs = 0;
  while (true) {
    ++paragraphs;
    const size_t end = text.find('\n', start);
    WrapParagraph(face,
                  text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                  request.wrapWidth, lines);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (wrapped) *wrapped = lines.size() > paragraphs;

  const int ascentLine = Height(face);
  const int pitch = std::max(1, static_cast<int>(LineSkip(face) * request.lineSpacing + 0.5f));
  widths.assign(lines.size(), 0);
  int width = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    widths[i] = Width(face, lines[i]);
    width = std::max(width, widths[i]);
  }
  const int height = pitch * static_cast<int>(lines.size() - 1) + ascentLine;
  if (width <= 0 || height <= 0) return false;
  out->width = width;
  out->height = height;
  out->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (size_t i = 0; i < out->rgba.size(); i += 4)
    out->rgba[i] = out->rgba[i + 1] = out->rgba[i + 2] = 255;

  const int ascent = Ascent(face);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    int x = request.align == Align::Left     ? 0
            : request.align == Align::Center ? (width - widths[i]) / 2
                                             : width - widths[i];
    const int baseline = static_cast<int>(i) * pitch + ascent;
    SplitRuns(face, lines[i], runs);
    for (const Run& run : runs) {
      const std::string part = lines[i].substr(run.begin, run.end - run.begin);
      Blit(run.font, part, x, baseline, out);
      x += Width(run.font, part);
    }
  }
  return true;
}

void Font::CloseAll() { Cache().Close(); }

}  // namespace engine::ui
