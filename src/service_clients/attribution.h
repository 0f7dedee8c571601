#pragma once

#include <string>

namespace service_clients {

/// Stand-in for the attribution service's client library. The API key it is
/// given stays in memory: it is never written to the services log.
class Attribution {
 public:
  static constexpr const char* kService = "attribution";

  /// The client for an API key (one per process, as the library keeps it).
  static Attribution* GetInstance(const std::string& apiKey);
  void Connect();
  void OptIn();
  void OptOut();
  /// An event with a text value; no other properties are transmitted.
  void SendEvent(const std::string& name, const std::string& value);

  bool HasKey() const { return !apiKey_.empty(); }
  static void Reset();

 private:
  std::string apiKey_;
};

}  // namespace service_clients
