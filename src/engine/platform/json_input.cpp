/*
 * Reads JSON under limits on size and nesting, and turns single values into numbers or short texts
 * for messages. ReadFile bounds what it loads and passes the text to Parse, which tests length,
 * then depth, then syntax, so oversized or deeply nested text is turned down before a document is
 * built. Failure is a false return, with an error text if the caller wants one, and the output is
 * written on success alone. The number conversions refuse a value out of range instead of wrapping
 * it.
 */
#include "engine/platform/json_input.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Counts the nesting of arrays and objects outside strings; stops at the
// first level past the limit. Parsing itself is not recursive, but printing
// and comparing a value are.
bool WithinDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped whatever it is: in "a\\" the second backslash
      // is used up as escaped, so the quote after it does close the string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 1, [1] passes and [[1]] fails at its second bracket.
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      // A stray closer can take the depth below zero; the parser rejects such text at that closer,
      // so the count need not.
      --depth;
    }
  }
  return true;
}

// The result can be three bytes longer than `length` because of the dots. For the bytes 61 C3 A9
// and length 2, text[2] is a continuation byte, so the cut moves back to 1 and gives "a...".
std::string CutAtCharacter(const std::string& text, size_t length) {
  if (text.size() <= length) return text;
  size_t end = length;
  // Back up over UTF-8 continuation bytes so no character is split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "...";
}

}  // namespace

// Error texts lack a subject ("is not valid JSON") so that a caller can put a name in front, as
// ReadFile does with the path. A null `out` merely checks the text.
bool JsonInput::Parse(std::string_view text, nlohmann::json* out, std::string* error,
                      const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    if (error) {
      *error = "is " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(limits.maxBytes) + " allowed";
    }
    return false;
  }
  if (!WithinDepth(text, limits.maxDepth)) {
    if (error) *error = "is nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    return false;
  }
  // With exceptions off, a syntax error yields a discarded value, which has to be tested for
  // before use.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    if (error) *error = "is not valid JSON";
    return false;
  }
  if (out) *out = std::move(document);
  return true;
}

bool JsonInput::ReadFile(const std::string& path, nlohmann::json* out, std::string* error,
                         const JsonLimits& limits) {
  std::error_code ec;
  // The error_code overloads do not throw; a missing path counts as no folder here and fails at
  // the open below.
  if (std::filesystem::is_directory(path, ec)) {
    if (error) *error = path + ": is a folder, not a file";
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  // Where no size can be had, as for a pipe, this test is passed over and the read loop does the
  // limiting.
  if (!ec && size > limits.maxBytes) {
    if (error) {
      *error = path + ": is " + std::to_string(size) + " bytes, more than the " +
               std::to_string(limits.maxBytes) + " allowed";
    }
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = path + ": cannot be read";
    return false;
  }
  // Read at most one byte past the cap: a file that grows while we read, or
  // a pipe, is held to the same limit.
  std::string text;
  char buffer[1 << 16];
  // The length is tested between chunks, so the text can pass the cap by up to one buffer, 65536
  // bytes; Parse then refuses it.
  while (file && text.size() <= limits.maxBytes) {
    file.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<size_t>(file.gcount()));
  }
  // Reaching the end sets the fail bit as well, so bad() is what marks a real read error.
  if (file.bad()) {
    if (error) *error = path + ": cannot be read";
    return false;
  }
  std::string detail;
  if (!Parse(text, out, &detail, limits)) {
    if (error) *error = path + ": " + detail;
    return false;
  }
  return true;
}

std::string JsonInput::Shorten(const std::string& text) {
  return CutAtCharacter(text, kExcerptLength);
}

std::string JsonInput::Excerpt(const nlohmann::json& value) {
  if (value.is_string()) {
    // Dumping through a JSON value adds quotes and escapes control characters; `replace` keeps
    // malformed UTF-8 from throwing.
    return nlohmann::json(Shorten(value.get<std::string>()))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  if (value.is_object()) return "an object";
  if (value.is_array()) return "a list";
  return value.dump();
}

bool JsonInput::ToInt64(const nlohmann::json& value, int64_t* out) {
  // Must come first: is_number_integer is true for unsigned values too, and 9223372036854775808
  // would wrap to a negative number there.
  if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    *out = static_cast<int64_t>(v);
    return true;
  }
  if (value.is_number_integer()) {
    *out = value.get<int64_t>();
    return true;
  }
  // Whole-valued floats are accepted: 1e3 gives 1000, while 2.5 differs from its floor and is
  // refused.
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // 2^63 is the first double past the range; the lower end is exact.
    if (!std::isfinite(v) || v != std::floor(v) || v < -9223372036854775808.0 ||
        v >= 9223372036854775808.0) {
      return false;
    }
    *out = static_cast<int64_t>(v);
    return true;
  }
  return false;
}

bool JsonInput::ToInt(const nlohmann::json& value, int* out) {
  int64_t wide = 0;
  if (!ToInt64(value, &wide)) return false;
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
    return false;
  *out = static_cast<int>(wide);
  return true;
}

bool JsonInput::ToFloat(const nlohmann::json& value, float* out) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  // 1e39 is refused, as casting a double beyond float's range is undefined; 0.1 passes and is
  // rounded to a nearby float.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(v);
  return true;
}

}  // namespace engine
