// Subscribers and the deferred event queue of `common`.
#include "engine/engine.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game {

namespace {
constexpr std::size_t kSubscribersAtOnce = 4;
}  // namespace

void Common::InitSubscribers() {
  Cmn& cmn = game.cmn;
  cmn.subscribers.clear();
  cmn.last_registered = {};
  cmn.event_queue.clear();
  cmn.last_called_event.clear();
  // The handler is moved along, never copied: a room registers hundreds of them at every start.
  cmn.AddSubscriber = [this](const std::string& event, std::function<void()>&& fn, const std::string& room) {
    AddSubscriber(event, std::move(fn), room);
  };
  cmn.CallEventHandler = [this](const std::string& event, const std::string& room) { CallEventHandler(event, room); };
}

void Common::AddSubscriber(const std::string& event, std::function<void()>&& handler, const std::string& room) {
  if (!handler) {
    engine().log.Write("AddSubscriber: no handler for " + event);
    return;
  }
  // Made with its texts in place, with no empty text assigned to in between.
  auto rec = std::make_shared<Subscriber>(room.empty() ? std::string_view(kInstant) : std::string_view(room),
                                          std::move(handler), event);
  Cmn& cmn = game.cmn;
  auto& [last_event, last_list] = cmn.last_registered;
  if (!last_list || *last_event != event) {
    auto& entry = *cmn.subscribers.try_emplace(event).first;
    last_event = &entry.first;
    last_list = &entry.second;
  }
  std::vector<SubscriberPtr>& list = *last_list;
  // Most events take two to four handlers (a room's row registers its final state beside its inventory change):
  // room for them at once, rather than a new block for each.
  if (list.empty()) list.reserve(kSubscribersAtOnce);
  list.push_back(std::move(rec));
}

void Common::AddSubscribersToQueue(const std::string& event) {
  Cmn& cmn = game.cmn;
  auto it = cmn.subscribers.find(event);
  if (it == cmn.subscribers.end()) return;
  // No handler runs while they are queued, so the list cannot change under the loop; one registered by a handler
  // later is queued by the event's next call.
  cmn.event_queue.PushAll(it->second);
}

void Common::CallEventHandler(const std::string& event, const std::string& room) {
  AddSubscribersToQueue(event);
  CallRoomEventHandlers(room.empty() ? game.room.GetCurrent() : room);
}

void Common::CallRoomEventHandlers(const std::string& place) {
  Game& g = game;
  // A level load replays every done event at the start room: the strip lays itself out once, after them.
  const InventoryLayoutHold hold(engine().LevelLoading() ? &g.interface.widgets.inventory : nullptr);
  std::uint64_t from = 0;
  EventQueue::RunPlaces places;
  for (;;) {
    std::uint64_t seq = 0;
    SubscriberPtr rec = g.cmn.event_queue.TakeFirstFor(from, place, &seq, places);
    if (!rec) break;
    // The next look starts after this placement; records a nested run took out are simply gone, and records
    // appended meanwhile lie behind it.
    from = seq + 1;
    g.cmn.last_called_event = rec->name;
    rec->func();  // `rec` keeps the record, and so its handler, alive through the call
  }
}

}  // namespace curio::game
