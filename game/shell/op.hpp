#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace curio::game {

// Where a named slot reports being called while it is empty. The game context installs its own for as long as it
// lives (it logs in cheat builds); with none installed the report goes nowhere.
struct EmptySlotSink {
  void* context = nullptr;
  void (*report)(void* context, std::string_view slot) = nullptr;
};
inline EmptySlotSink& CurrentEmptySlotSink() {
  thread_local EmptySlotSink sink;
  return sink;
}
inline void ReportEmptySlot(std::string_view slot) {
  const EmptySlotSink& sink = CurrentEmptySlotSink();
  if (sink.report) sink.report(sink.context, slot);
}

// A typed operation slot of a hub. Calling an empty slot does nothing and answers a default value: that is
// the game's "skipped when absent". A slot that its owner always fills is declared with its name
// (`Op<void()> X{"rules.X"}`): called while empty it is a wiring fault, and it reports its name first.
template <class Sig>
class Op;

template <class R, class... A>
class Op<R(A...)> {
 public:
  using Fn = std::function<R(A...)>;
  Op() = default;
  explicit Op(const char* name) : name_(name) {}
  // Any callable (lambdas, std::function, nullptr), so that a member can be initialised with a lambda (`Op<bool()>
  // Shown = [] { return false; };`).
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Op> && std::is_constructible_v<Fn, F>>>
  Op(F&& f) : fn_(std::forward<F>(f)) {}  // NOLINT
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Op> && std::is_constructible_v<Fn, F>>>
  Op& operator=(F&& f) {
    fn_ = Fn(std::forward<F>(f));
    return *this;
  }
  Op(const Op&) = default;
  Op(Op&&) noexcept = default;
  // A slot keeps its own name: only the operation is copied.
  Op& operator=(const Op& o) {
    fn_ = o.fn_;
    return *this;
  }
  Op& operator=(Op&& o) noexcept {
    fn_ = std::move(o.fn_);
    return *this;
  }
  R operator()(A... a) const {
    if (!fn_) {
      if (name_) ReportEmptySlot(name_);
      if constexpr (std::is_void_v<R>)
        return;
      else
        return R{};
    }
    return fn_(std::forward<A>(a)...);
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  const Fn& fn() const { return fn_; }
  void Reset() { fn_ = nullptr; }
  // Null for a slot that may stay empty.
  const char* name() const { return name_; }

 private:
  Fn fn_;
  const char* name_ = nullptr;
};

// Swaps a hub operation for a while and always puts the original back.
template <class Sig>
class ScopedOverride {
 public:
  ScopedOverride(Op<Sig>& slot, typename Op<Sig>::Fn replacement) : slot_(slot), saved_(slot.fn()) {
    slot_ = std::move(replacement);
  }
  ~ScopedOverride() { slot_ = std::move(saved_); }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;
  // The operation that was in place before, for replacements that wrap it.
  const typename Op<Sig>::Fn& original() const { return saved_; }

 private:
  Op<Sig>& slot_;
  typename Op<Sig>::Fn saved_;
};

// An operation passed around as a value, with an identity: where the game asks whether two are "the same
// operation" (one pending delayed run per operation, a timer named after its operation) it compares names.
struct Action {
  std::string name;
  std::function<void()> fn;

  Action() = default;
  Action(std::string n, std::function<void()> f) : name(std::move(n)), fn(std::move(f)) {}
  void operator()() const {
    if (fn) fn();
  }
  explicit operator bool() const { return static_cast<bool>(fn); }
  bool Same(const Action& o) const { return !name.empty() && name == o.name; }
};

}  // namespace curio::game
