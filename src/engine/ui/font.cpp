#include "engine/ui/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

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

  ~FontCache() { Close(); }
  void Close() {
    for (auto& [key, font] : fonts) {
      if (font) TTF_CloseFont(font);
    }
    fonts.clear();
  }
};

FontCache& Cache() {
  static FontCache cache;
  return cache;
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
  auto it = cache.fonts.find(std::pair<std::string_view, int>(path, pixelSize));
  if (it != cache.fonts.end())
    return it->second || !custom ? it->second : Open(bold, pixelSize, nullptr);
  auto key = std::make_pair(std::string(path), pixelSize);
  TTF_Font* font = TTF_OpenFont(key.first.c_str(), pixelSize);
  if (!font && std::find(cache.warnedPaths.begin(), cache.warnedPaths.end(), key.first) ==
                   cache.warnedPaths.end()) {
    cache.warnedPaths.push_back(key.first);
    Log::Error("Font : Open : " + key.first + ": " + TTF_GetError() +
               (custom ? "" : " (run scripts/setup, then configure the build again)"));
  }
  // A missing substitute falls back to the game's face rather than showing nothing.
  if (!font && custom) {
    cache.fonts.emplace(key, nullptr);
    return Open(bold, pixelSize, nullptr);
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  cache.fonts.emplace(key, font);
  return font;
}

int Width(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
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

void WrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapWidth,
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
    // A single word wider than the box breaks between characters.
    while (Width(font, line) > wrapWidth) {
      size_t cut = line.size();
      while (cut > 0 && Width(font, line.substr(0, cut)) > wrapWidth)
        cut = PreviousCharacter(line, cut);
      if (cut == 0) cut = NextCharacterEnd(line, 0);  // at least one character per line
      if (cut >= line.size()) break;
      lines.push_back(line.substr(0, cut));
      line.erase(0, cut);
    }
    at = space + 1;
  }
  lines.push_back(line);
}

}  // namespace

const char* Font::FontPath(bool bold) { return bold ? kBoldPath : kRegularPath; }

int Font::LineHeight(int pixelSize, bool bold, const std::string& fontFile) {
  TTF_Font* font = Open(bold, pixelSize, &fontFile);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

int Font::MeasureWidth(const std::string& text, int pixelSize, bool bold,
                       const std::string& fontFile) {
  TTF_Font* font = Open(bold, pixelSize, &fontFile);
  return font ? Width(font, text) : 0;
}

bool Font::Render(const Request& request, Bitmap* out) {
  out->width = out->height = 0;
  out->rgba.clear();
  out->version = NextBitmapVersion();
  if (!request.text || request.text->empty()) return false;
  TTF_Font* font = Open(request.bold, request.pixelSize, request.fontFile);
  if (!font) return false;

  // Scratch kept from call to call (text is laid out on the main thread
  // only): a label that changes every frame, such as a rank, costs no
  // allocation once the buffers have grown.
  static std::vector<std::string> lines;
  static std::vector<int> widths;
  lines.clear();
  const std::string& text = *request.text;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    WrapParagraph(font,
                  text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                  request.wrapWidth, lines);
    if (end == std::string::npos) break;
    start = end + 1;
  }

  const int ascentLine = TTF_FontHeight(font);
  const int pitch =
      std::max(1, static_cast<int>(TTF_FontLineSkip(font) * request.lineSpacing + 0.5f));
  widths.assign(lines.size(), 0);
  int width = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    widths[i] = Width(font, lines[i]);
    width = std::max(width, widths[i]);
  }
  const int height = pitch * static_cast<int>(lines.size() - 1) + ascentLine;
  if (width <= 0 || height <= 0) return false;
  out->width = width;
  out->height = height;
  out->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (size_t i = 0; i < out->rgba.size(); i += 4)
    out->rgba[i] = out->rgba[i + 1] = out->rgba[i + 2] = 255;

  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
    if (!rendered) continue;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) continue;
    const int offsetX = request.align == Align::Left     ? 0
                        : request.align == Align::Center ? (width - widths[i]) / 2
                                                         : width - widths[i];
    const int offsetY = static_cast<int>(i) * pitch;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
      const int ty = offsetY + y;
      if (ty < 0 || ty >= height) continue;
      const auto* row =
          static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
      for (int x = 0; x < surface->w; ++x) {
        const int tx = offsetX + x;
        if (tx < 0 || tx >= width) continue;
        uint8_t& alpha = out->rgba[(static_cast<size_t>(ty) * width + tx) * 4 + 3];
        alpha = std::max(alpha, row[x * 4 + 3]);
      }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }
  return true;
}

void Font::CloseAll() { Cache().Close(); }

}  // namespace engine::ui
