#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/static_reset.h"

namespace engine {

/// Multicast callback. Raising walks the handlers present when the raise
/// began; handlers may subscribe or unsubscribe (themselves or others) from
/// inside a raise. A raise allocates nothing.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Token Subscribe(Handler handler) {
    Token token = ++lastToken_;
    entries_.push_back(std::make_unique<Entry>(Entry{token, std::move(handler), false}));
    return token;
  }

  void Unsubscribe(Token token) {
    for (auto& e : entries_) {
      if (e->token == token && !e->removed) {
        e->removed = true;
        needsCompaction_ = true;
      }
    }
    Compact();
  }

  void Raise(Args... args) {
    // The guard keeps the count right when a handler throws.
    RaiseGuard guard(*this);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      Entry* e = entries_[i].get();
      if (!e->removed) e->handler(args...);
    }
  }

  size_t Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += e->removed ? 0 : 1;
    return n;
  }

  void Clear() {
    for (auto& e : entries_) e->removed = true;
    needsCompaction_ = true;
    Compact();
  }

  /// A handle that reads expired once this event is destroyed; a
  /// Subscription keeps one so it never calls into a dead event. Made on
  /// first use, so events nobody subscribes to through a Subscription cost
  /// no allocation.
  std::weak_ptr<void> Lifetime() {
    if (!lifetime_) lifetime_ = std::make_shared<char>(0);
    return lifetime_;
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
    bool removed;
  };

  struct RaiseGuard {
    explicit RaiseGuard(Event& event) : event(event) { ++event.raising_; }
    ~RaiseGuard() {
      --event.raising_;
      event.Compact();
    }
    RaiseGuard(const RaiseGuard&) = delete;
    RaiseGuard& operator=(const RaiseGuard&) = delete;
    Event& event;
  };

  void Compact() {
    if (raising_ > 0 || !needsCompaction_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    needsCompaction_ = false;
  }

  // Entries are boxed so a handler being run keeps its address while others subscribe.
  std::vector<std::unique_ptr<Entry>> entries_;
  Token lastToken_ = 0;
  // Expires with the event (see Lifetime).
  std::shared_ptr<void> lifetime_;
  int raising_ = 0;
  bool needsCompaction_ = false;
};

/// An event that outlives scenes (a static field): it registers itself with
/// the static resets, so each engine reset drops its leftover handlers.
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  StaticEvent() {
    StaticReset::Register(this, [](void* event) { static_cast<StaticEvent*>(event)->Clear(); });
  }
  ~StaticEvent() { StaticReset::Unregister(this); }
};

/// Unsubscribes on destruction; keep one per subscription in a component.
/// It holds a handle to the event's lifetime, not a reference: when the
/// event's owner died first (a racer destroyed before its watcher, a static
/// event torn down at exit), letting go does nothing.
class Subscription {
 public:
  Subscription() = default;
  template <class... Args>
  Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
      : event_(&event),
        lifetime_(event.Lifetime()),
        token_(event.Subscribe(std::move(handler))),
        unsubscribe_(&UnsubscribeFrom<Args...>) {}
  Subscription(Subscription&& other) noexcept { TakeFrom(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  /// Unsubscribes now, if the event is still alive; afterwards this reads false.
  void Reset() {
    if (unsubscribe_ && !lifetime_.expired()) unsubscribe_(event_, token_);
    event_ = nullptr;
    lifetime_.reset();
    token_ = 0;
    unsubscribe_ = nullptr;
  }
  /// True while subscribed to an event that is still alive.
  explicit operator bool() const { return unsubscribe_ && !lifetime_.expired(); }

 private:
  template <class... Args>
  static void UnsubscribeFrom(void* event, uint64_t token) {
    static_cast<Event<Args...>*>(event)->Unsubscribe(token);
  }

  void TakeFrom(Subscription& other) {
    event_ = other.event_;
    lifetime_ = std::move(other.lifetime_);
    token_ = other.token_;
    unsubscribe_ = other.unsubscribe_;
    other.event_ = nullptr;
    other.token_ = 0;
    other.unsubscribe_ = nullptr;
  }

  void* event_ = nullptr;
  std::weak_ptr<void> lifetime_;
  uint64_t token_ = 0;
  void (*unsubscribe_)(void*, uint64_t) = nullptr;
};

}  // namespace engine
