/*
 * Writes each attribution call to the service log on behalf of one process-wide client.
 */
#include "service_clients/attribution.h"

#include "service_clients/service_log.h"

namespace service_clients {
namespace {

Attribution& Client() {
  static Attribution client;
  return client;
}

}  // namespace

Attribution* Attribution::GetInstance(const std::string& apiKey) {
  // A later call with another key changes the same object, so pointers handed out earlier see the
  // new key too.
  Client().apiKey_ = apiKey;
  // Whether a key came, never the key.
  ServiceLog::Write(kService, "call", "getInstance", {{"keyGiven", !apiKey.empty()}});
  return &Client();
}

void Attribution::Connect() { ServiceLog::Write(kService, "call", "connect"); }
void Attribution::OptIn() { ServiceLog::Write(kService, "call", "optIn"); }
void Attribution::OptOut() { ServiceLog::Write(kService, "call", "optOut"); }

void Attribution::SendEvent(const std::string& name, const std::string& value) {
  ServiceLog::Write(kService, "call", "sendEvent", {{"name", name}, {"value", value}});
}

// Clears the key but keeps the object, so pointers already handed out remain usable.
void Attribution::Reset() { Client().apiKey_.clear(); }

}  // namespace service_clients
