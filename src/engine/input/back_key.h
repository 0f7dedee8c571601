#pragma once

#include <functional>

namespace engine {

/// Who answers the back key. A panel that closes on the back key claims it
/// while it is open; the back key's reader first hands the press to the
/// claim made last, and only when nothing claims it does the game step
/// away. A claimer's handler normally closes its panel, which releases the
/// claim; one that keeps the claim keeps the key (a question that must be
/// answered).
class BackKey {
 public:
  /// Claims the key for `owner` (again: moves its claim on top, with the
  /// new handler).
  static void Claim(const void* owner, std::function<void()> onBack);
  /// Drops `owner`'s claim, if it has one.
  static void Release(const void* owner);
  static bool IsClaimed();
  /// Runs the handler of the claim made last; false when nothing claims
  /// the key.
  static bool Take();
};

}  // namespace engine
