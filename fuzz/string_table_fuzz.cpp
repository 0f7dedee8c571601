// A string table (strings/<language>/*.xml), as a translator or a modded
// install hands it over: a malformed document is refused with one message,
// what is read is kept, and no message echoes a long text or id whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/localisation/localisation.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog::Install();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::LocalisedLanguage table;
  table.languageCode = "en";
  const int added = table.AddFromXml(text, "strings/en/fuzz.xml");
  if (added < 0 || static_cast<size_t>(added) != table.textById.size()) __builtin_trap();
  // Reading the same resource again adds nothing: every id is already there.
  if (table.AddFromXml(text, "strings/en/fuzz.xml") != 0) __builtin_trap();
  for (const auto& [id, translation] : table.textById) {
    if (id.empty() || table.Find(id) != &translation) __builtin_trap();
  }
  return 0;
}
