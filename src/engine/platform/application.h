#pragma once

namespace engine {

/// Facts about the application itself, fixed when it is built.
struct Application {
  /// The identifier the stores know the application by.
  static constexpr const char* identifier = "net.stepdash.game";
};

}  // namespace engine
