#pragma once

namespace engine {

/// State that outlives scenes (static events, singleton slots, first-run
/// flags, the input feed, the screen facts) registers how to put itself
/// back, once; Engine::Reset runs every registered reset, so a test or a
/// command that starts a fresh run never has to list them.
class StaticReset {
 public:
  using Function = void (*)();
  using TargetFunction = void (*)(void* target);

  /// Runs `reset` at every engine reset. Registering it again does nothing.
  static void Register(Function reset);
  /// Runs `reset(target)` at every engine reset until `target` unregisters.
  static void Register(void* target, TargetFunction reset);
  /// Drops every reset registered for `target` (it is going away).
  static void Unregister(void* target);

  /// Runs the registered resets in the order they registered.
  static void RunAll();
};

/// Registers a reset during static initialisation, from the file that owns
/// the state: `const engine::StaticResetRegistration kReset(&Foo::Reset);`.
struct StaticResetRegistration {
  explicit StaticResetRegistration(StaticReset::Function reset) { StaticReset::Register(reset); }
};

}  // namespace engine
