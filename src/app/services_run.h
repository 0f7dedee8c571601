#pragma once

#include <optional>
#include <string>

#include "app/cli.h"

namespace app {

/// `--services FILE`, `--services-log FILE` and `--privacy-management on|off`
/// of play and race.
struct ServicesOptions {
  std::optional<std::string> script;
  std::optional<std::string> log;
  /// Whether a first start asks the player about privacy, instead of the
  /// settings asset's `disablePrivacyManagement` (and its country check).
  std::optional<bool> privacyManagement;
};

/// Declares the flags on a command.
void DeclareServices(CLI::App& command, ServicesOptions& options);

/// The services of one run: the stand-ins follow the script and write their
/// log (by default services.jsonl in the data directory); at the end every
/// stand-in and the SDK forget the run.
class ServicesRun {
 public:
  ServicesRun() = default;
  ~ServicesRun();
  ServicesRun(const ServicesRun&) = delete;
  ServicesRun& operator=(const ServicesRun&) = delete;

  /// False, with `error` naming the script's fault, when the script cannot be used.
  bool Start(const ServicesOptions& options, std::string* error);
};

}  // namespace app
