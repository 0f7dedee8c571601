#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
  int raising_ = 0;
  bool needsCompaction_ = false;
};

/// Unsubscribes on destruction; keep one per subscription in a component.
class Subscription {
 public:
  Subscription() = default;
  template <class... Args>
  Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler) {
    auto token = event.Subscribe(std::move(handler));
    release_ = [&event, token] { event.Unsubscribe(token); };
  }
  Subscription(Subscription&& other) noexcept : release_(std::move(other.release_)) { other.release_ = nullptr; }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      release_ = std::move(other.release_);
      other.release_ = nullptr;
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (release_) release_();
    release_ = nullptr;
  }
  explicit operator bool() const { return static_cast<bool>(release_); }

 private:
  std::function<void()> release_;
};

}  // namespace engine
