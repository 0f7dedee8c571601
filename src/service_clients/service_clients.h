#pragma once

namespace service_clients {

/// Forgets every stand-in's state and goes back to the default script; the
/// log is closed. For the end of a command and for tests.
void ResetAllServices();

}  // namespace service_clients
