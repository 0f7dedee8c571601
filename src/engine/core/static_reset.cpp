#include "engine/core/static_reset.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Entry {
  void* target;
  StaticReset::TargetFunction targetReset;
  StaticReset::Function reset;
};

// Built on first use: registrations come from static initialisers in other
// files, whose order against this one is not fixed.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void StaticReset::Register(Function reset) {
  auto& entries = Entries();
  const bool known = std::any_of(entries.begin(), entries.end(),
                                 [reset](const Entry& e) { return e.reset == reset; });
  if (!known) entries.push_back(Entry{nullptr, nullptr, reset});
}

void StaticReset::Register(void* target, TargetFunction reset) {
  auto& entries = Entries();
  const bool known = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
    return e.target == target && e.targetReset == reset;
  });
  if (!known) entries.push_back(Entry{target, reset, nullptr});
}

void StaticReset::Unregister(void* target) {
  std::erase_if(Entries(), [target](const Entry& e) { return e.target == target; });
}

void StaticReset::RunAll() {
  // By index: a reset may register another (a singleton's first use).
  auto& entries = Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry e = entries[i];
    if (e.reset) {
      e.reset();
    } else {
      e.targetReset(e.target);
    }
  }
}

}  // namespace engine
