#include "engine/bus.hpp"

#include <algorithm>

namespace curio::engine {

Bus::SubId Bus::Subscribe(std::string_view message, Handler h) {
  SubId id = next_++;
  subs_.push_back({id, std::string(message), std::move(h)});
  return id;
}

void Bus::Unsubscribe(SubId id) {
  subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [&](const Sub& s) { return s.id == id; }), subs_.end());
}

void Bus::UnsubscribeAll(std::string_view message) {
  subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [&](const Sub& s) { return s.message == message; }),
              subs_.end());
}

size_t Bus::Subscribers(std::string_view message) const {
  return std::count_if(subs_.begin(), subs_.end(), [&](const Sub& s) { return s.message == message; });
}

void Bus::Record(std::string_view message, const Json& fields) {
  // The record is for tests and the trace; a long run keeps only its recent part.
  if (sent_.size() >= kKeep) sent_.erase(sent_.begin(), sent_.begin() + kKeep / 2);
  sent_.push_back({std::string(message), fields});
  if (trace_) trace_(sent_.back());
}

void Bus::Send(std::string_view message, const Json& fields) {
  Record(message, fields);
  // Handlers may subscribe or unsubscribe while the message is delivered: deliver to the subscribers of the
  // moment of sending that are still subscribed.
  std::vector<SubId> ids;
  for (const auto& s : subs_)
    if (s.message == message) ids.push_back(s.id);
  for (SubId id : ids) {
    auto it = std::find_if(subs_.begin(), subs_.end(), [&](const Sub& s) { return s.id == id; });
    if (it == subs_.end()) continue;
    Handler h = it->handler;
    h(fields);
  }
}

void Bus::Respond(std::string_view message, Responder r) {
  if (r) responders_[std::string(message)] = std::move(r);
  else responders_.erase(std::string(message));
}

Json Bus::Request(std::string_view message, const Json& fields) {
  Record(message, fields);
  auto it = responders_.find(message);
  if (it == responders_.end()) return nullptr;
  Responder r = it->second;
  return r(fields);
}

bool Bus::WasSent(std::string_view message) const {
  return std::any_of(sent_.begin(), sent_.end(), [&](const Sent& s) { return s.message == message; });
}

}  // namespace curio::engine
