#include "service_clients/service_log.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace service_clients {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::string path;
  std::set<std::pair<std::string, int64_t>> seen;
};

LogState& State() {
  static LogState state;
  return state;
}

// The ids each service already received, from the lines of earlier runs.
void ReadSeen(const std::string& path, std::set<std::pair<std::string, int64_t>>& seen) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (!entry.is_object()) continue;
    auto id = entry.find("id");
    auto service = entry.find("service");
    if (id == entry.end() || service == entry.end() || !id->is_number_integer() ||
        !service->is_string())
      continue;
    seen.emplace(service->get<std::string>(), id->get<int64_t>());
  }
}

}  // namespace

bool ServiceLog::Open(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.seen.clear();
  ReadSeen(path, s.seen);
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) {
    s.path.clear();
    engine::Log::Warning("ServiceLog : Open : cannot write '" + path +
                         "'; the services keep no log");
    return false;
  }
  s.path = path;
  return true;
}

void ServiceLog::Close() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path.clear();
  s.seen.clear();
}

bool ServiceLog::IsOpen() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.file != nullptr;
}

std::string ServiceLog::Path() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.path;
}

void ServiceLog::Write(std::string_view service, std::string_view kind, std::string_view call,
                       const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line;
  line["t"] = std::round(engine::Time::realtimeSinceStartup() * 1000.0) / 1000.0;
  line["frame"] = engine::Time::frameCount();
  line["service"] = service;
  line["kind"] = kind;
  line["call"] = call;
  for (const auto& [key, value] : fields.items()) line[key] = value;
  const std::string text = line.dump() + "\n";
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.file) return;
  std::fwrite(text.data(), 1, text.size(), s.file);
  // Flushed at once: a killed game leaves every line it wrote.
  std::fflush(s.file);
}

bool ServiceLog::FirstTime(std::string_view service, int64_t id) {
  if (id == 0) return true;
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.seen.emplace(std::string(service), id).second;
}

}  // namespace service_clients
