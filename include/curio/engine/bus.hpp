#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <curio/engine/json.hpp>
#include <curio/engine/text_hash.hpp>

namespace curio::engine {

class Log;
using BusLog = Log;  // the member Log() below hides the class's own name

// The synchronous message bus. Message names are plain texts (the game defines constants whose value is their
// own name). Send calls every subscriber at once, in subscription order; a request returns the answer record of
// the one responder (null when there is none). A subscriber or responder that throws is logged with the message's
// name and skipped: the others still get the message, and a failed request answers null.
class Bus {
 public:
  using Handler = std::function<void(const Json& fields)>;
  using Responder = std::function<Json(const Json& fields)>;
  using SubId = std::uint64_t;

  SubId Subscribe(std::string_view message, Handler h);
  void Unsubscribe(SubId id);
  void UnsubscribeAll(std::string_view message);
  size_t Subscribers(std::string_view message) const;
  void Send(std::string_view message, const Json& fields = Json::object());

  void Respond(std::string_view message, Responder r);
  Json Request(std::string_view message, const Json& fields = Json::object());

  struct Sent {
    std::string message;
    Json fields;
  };
  const std::vector<Sent>& Log() const { return sent_; }
  bool WasSent(std::string_view message) const;
  void ClearLog() { sent_.clear(); }
  // Observer of every message sent and request made (the program's trace).
  void SetTrace(std::function<void(const Sent&)> trace) { trace_ = std::move(trace); }
  // Where a failed subscriber is reported.
  void SetLog(BusLog* log) { log_ = log; }
  BusLog* log() const { return log_; }

 private:
  void Record(std::string_view message, const Json& fields);
  void Failed(std::string_view message, const char* what);
  struct Sub {
    SubId id;
    std::string message;
    Handler handler;
    bool live = true;  // false once unsubscribed: a send in progress skips it
  };
  using SubPtr = std::shared_ptr<Sub>;
  void Deliver(const Sub& s, std::string_view message, const Json& fields);
  // Subscribers by message, each list in subscription order, and where each id is.
  std::unordered_map<std::string, std::vector<SubPtr>, TextHash, std::equal_to<>> subs_;
  std::unordered_map<SubId, SubPtr> by_id_;
  std::map<std::string, Responder, std::less<>> responders_;
  std::vector<Sent> sent_;
  std::function<void(const Sent&)> trace_;
  BusLog* log_ = nullptr;
  SubId next_ = 1;
};

}  // namespace curio::engine
