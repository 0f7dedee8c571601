/*
 * Keeps the back key's handlers as a stack whose last entry answers first. Claim drops the owner's
 * earlier entry before pushing, so an owner appears at most once, while Take runs the top handler
 * and leaves the removal to it.
 */
#include "engine/input/back_key.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/static_reset.h"

namespace engine {
namespace {

struct ClaimEntry {
  const void* owner = nullptr;
  std::function<void()> onBack;
};

std::vector<ClaimEntry>& Claims() {
  static std::vector<ClaimEntry> claims;
  return claims;
}

void ResetClaims() { Claims().clear(); }
// The list is built on first use, so it does not depend on the order of static initialisation.
const StaticResetRegistration kReset(&ResetClaims);

}  // namespace

void BackKey::Claim(const void* owner, std::function<void()> onBack) {
  Release(owner);
  Claims().push_back({owner, std::move(onBack)});
}

void BackKey::Release(const void* owner) {
  auto& claims = Claims();
  claims.erase(std::remove_if(claims.begin(), claims.end(),
                              [owner](const auto& claim) { return claim.owner == owner; }),
               claims.end());
}

bool BackKey::IsClaimed() { return !Claims().empty(); }

bool BackKey::Take() {
  if (Claims().empty()) return false;
  // A copy: the handler usually releases its own claim while it runs.
  const std::function<void()> onBack = Claims().back().onBack;
  // An empty handler still uses up the press, since the key counts as taken.
  if (onBack) onBack();
  return true;
}

}  // namespace engine
