#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {

/// A component that can be switched on and off and can schedule named
/// delayed calls in scaled game time.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsEnabledSelf() const override { return enabled_; }

  /// Calls `call` after `delaySeconds` of scaled time. Calls still fire while
  /// the behaviour is disabled, and are dropped when it is destroyed.
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
  /// Like Invoke, then again every `repeatSeconds` (which must be positive).
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                       std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

 private:
  bool enabled_ = true;
};

}  // namespace engine
