/*
 * Keeps a receiver's handlers under a lock and registers them with Mediation from Awake to
 * OnDestroy.
 */
#include "service_clients/mediation_event_receiver.h"

#include "service_clients/mediation.h"

namespace service_clients {

// The mutex is held while edit runs and is not recursive, so edit must not call Edit or Copy on
// the same object.
void MediationEventReceiver::Shared::Edit(const std::function<void(MediationHandlers&)>& edit) {
  std::lock_guard lock(mutex_);
  edit(handlers_);
}

MediationHandlers MediationEventReceiver::Shared::Copy() const {
  std::lock_guard lock(mutex_);
  return handlers_;
}

void MediationEventReceiver::Awake() { Mediation::AddReceiver(shared_); }

void MediationEventReceiver::OnDestroy() { Mediation::RemoveReceiver(shared_); }

}  // namespace service_clients
