#include "engine/bus.hpp"

#include <algorithm>

#include <exception>

#include "engine/log.hpp"
#include "engine/records.hpp"

namespace curio::engine {

Bus::SubId Bus::Subscribe(std::string_view message, Handler h) {
  SubId id = next_++;
  auto sub = std::make_shared<Sub>(Sub{id, std::string(message), std::move(h)});
  auto it = subs_.find(message);
  if (it == subs_.end()) it = subs_.emplace(std::string(message), std::vector<SubPtr>{}).first;
  it->second.push_back(sub);
  by_id_.emplace(id, std::move(sub));
  return id;
}

void Bus::Unsubscribe(SubId id) {
  auto found = by_id_.find(id);
  if (found == by_id_.end()) return;
  SubPtr sub = std::move(found->second);
  by_id_.erase(found);
  sub->live = false;
  auto it = subs_.find(sub->message);
  if (it == subs_.end()) return;
  auto& list = it->second;
  // Ids grow with each subscription, so the list is sorted by id.
  auto at = std::lower_bound(list.begin(), list.end(), id, [](const SubPtr& s, SubId v) { return s->id < v; });
  if (at != list.end() && (*at)->id == id) list.erase(at);
  if (list.empty()) subs_.erase(it);
}

void Bus::UnsubscribeAll(std::string_view message) {
  auto it = subs_.find(message);
  if (it == subs_.end()) return;
  for (const SubPtr& s : it->second) {
    s->live = false;
    by_id_.erase(s->id);
  }
  subs_.erase(it);
}

size_t Bus::Subscribers(std::string_view message) const {
  auto it = subs_.find(message);
  return it == subs_.end() ? 0 : it->second.size();
}

void Bus::Record(std::string_view message, const Json& fields) {
  // The record is for tests and the trace; a long run keeps only its recent part.
  KeepRecent(sent_);
  sent_.push_back({std::string(message), fields});
  if (trace_) trace_(sent_.back());
}

void Bus::Send(std::string_view message, const Json& fields) {
  Record(message, fields);
  auto it = subs_.find(message);
  if (it == subs_.end()) return;
  // Handlers may subscribe or unsubscribe while the message is delivered: deliver to the subscribers of the
  // moment of sending that are still subscribed. The copy keeps each record (and its handler) alive; a lone
  // subscriber, the most common case, is kept without a list.
  if (it->second.size() == 1) {
    const SubPtr only = it->second.front();
    Deliver(*only, message, fields);
    return;
  }
  const std::vector<SubPtr> now = it->second;
  for (const SubPtr& s : now) Deliver(*s, message, fields);
}

void Bus::Deliver(const Sub& s, std::string_view message, const Json& fields) {
  if (!s.live) return;
  try {
    s.handler(fields);
  } catch (const std::exception& e) {
    Failed(message, e.what());
  } catch (...) {
    Failed(message, "an unknown exception");
  }
}

void Bus::Failed(std::string_view message, const char* what) {
  if (log_) log_->Error("bus: a receiver of " + std::string(message) + " failed (" + what + "); the message goes on");
}

void Bus::Respond(std::string_view message, Responder r) {
  if (r)
    responders_[std::string(message)] = std::move(r);
  else
    responders_.erase(std::string(message));
}

Json Bus::Request(std::string_view message, const Json& fields) {
  Record(message, fields);
  auto it = responders_.find(message);
  if (it == responders_.end()) return nullptr;
  Responder r = it->second;
  try {
    return r(fields);
  } catch (const std::exception& e) {
    Failed(message, e.what());
  } catch (...) {
    Failed(message, "an unknown exception");
  }
  return nullptr;
}

bool Bus::WasSent(std::string_view message) const {
  return std::any_of(sent_.begin(), sent_.end(), [&](const Sent& s) { return s.message == message; });
}

}  // namespace curio::engine
