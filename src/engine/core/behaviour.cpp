/*
 * Turns the enabled flag and named delayed calls into requests to the scene, which files each call
 * under this behaviour. Scheduling does nothing once the behaviour is destroyed or while it has no
 * object.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  // Setting the current value again stops here, so it triggers no refresh.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshEnabledState();
}

void Behaviour::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
  if (isDestroyed() || !gameObject()) return;
  gameObject()->scene()->Schedule(this, name, Time::time() + delaySeconds, 0, std::move(call));
}

void Behaviour::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
  if (isDestroyed() || !gameObject()) return;
  // Written as a negation so that NaN is caught along with zero and negatives; the repeat then
  // becomes 0, as Invoke passes.
  if (!(repeatSeconds > 0)) {
    Log::Warning("Behaviour : InvokeRepeating : '" + name +
                 "' needs a positive repeat time; called once instead");
    repeatSeconds = 0;
  }
  gameObject()->scene()->Schedule(this, name, Time::time() + delaySeconds, repeatSeconds,
                                  std::move(call));
}

void Behaviour::CancelInvoke(const std::string& name) {
  if (gameObject()) gameObject()->scene()->CancelScheduled(this, &name);
}

void Behaviour::CancelInvoke() {
  // A null pointer in place of a name asks for this behaviour's calls whatever their name.
  if (gameObject()) gameObject()->scene()->CancelScheduled(this, nullptr);
}

bool Behaviour::IsInvoking(const std::string& name) const {
  return gameObject() && gameObject()->scene()->IsScheduled(this, &name);
}

bool Behaviour::IsInvoking() const {
  return gameObject() && gameObject()->scene()->IsScheduled(this, nullptr);
}

}  // namespace engine
