#include "service_clients/service_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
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
  int64_t maxBytes = ServiceLog::kDefaultMaxBytes;
  int64_t bytes = 0;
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
    // Most lines carry no event; only those are worth parsing at start-up.
    if (line.find("\"id\":") == std::string::npos) continue;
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

int64_t SizeOf(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  return size > 0 ? size : 0;
}

// Moves the full file aside and starts a fresh one. If the file cannot be
// moved the lines go on into it: losing none matters more than the cap.
void Rotate(LogState& s, const char* operation) {
  std::fclose(s.file);
  const std::string rotated = ServiceLog::RotatedPath(s.path);
  const bool moved = std::rename(s.path.c_str(), rotated.c_str()) == 0;
  if (!moved) {
    engine::Log::Warning(std::string("ServiceLog : ") + operation + " : cannot move '" + s.path +
                         "' to '" + rotated + "'; it grows past its size");
  }
  s.file = std::fopen(s.path.c_str(), "a");
  s.bytes = s.file ? SizeOf(s.file) : 0;
  if (!s.file) {
    engine::Log::Warning(std::string("ServiceLog : ") + operation + " : cannot write '" + s.path +
                         "'; the services keep no log");
    s.path.clear();
  }
  // Not moved: no further try until the next open, or every line would warn.
  if (!moved) s.maxBytes = std::numeric_limits<int64_t>::max();
}

}  // namespace

std::string ServiceLog::RotatedPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const bool hasExtension =
      dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  if (!hasExtension) return path + ".1";
  return path.substr(0, dot) + ".1" + path.substr(dot);
}

bool ServiceLog::Open(const std::string& path, int64_t maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.seen.clear();
  // The rotated file first: a replay may follow a run that filled the log.
  ReadSeen(RotatedPath(path), s.seen);
  ReadSeen(path, s.seen);
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) {
    s.path.clear();
    engine::Log::Warning("ServiceLog : Open : cannot write '" + path +
                         "'; the services keep no log");
    return false;
  }
  s.path = path;
  s.maxBytes = std::max<int64_t>(1, maxBytes);
  s.bytes = SizeOf(s.file);
  if (s.bytes >= s.maxBytes) Rotate(s, "Open");
  return s.file != nullptr;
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
  const auto size = static_cast<int64_t>(text.size());
  if (s.bytes > 0 && s.bytes + size > s.maxBytes) {
    Rotate(s, "Write");
    if (!s.file) return;
  }
  std::fwrite(text.data(), 1, text.size(), s.file);
  s.bytes += size;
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
