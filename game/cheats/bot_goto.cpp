// The bot's map of the chapter, built from the gate objects the scene holds, and the go-to that makes one move
// towards a place per call.
#include <fmt/format.h>

#include <optional>
#include <set>

#include "engine/engine.hpp"
#include "game/cheats/bot.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
constexpr const char* kDeployClose = "spr_int_deploy_inv_close";
constexpr const char* kZoneClose = "obj_int_frame_subroom_button";
constexpr const char* kDeployPrefix = "deploy_";
}  // namespace

std::string BotController::BotMakeGate(const std::string& from, const std::string& to) const {
  return "g" + Prefix(to) + "_" + ShortName(from) + "_" + ShortName(to);
}

void BotController::BotMakeGateConnections() {
  gates_.clear();
  const std::vector<std::string>& rooms = game.game.room_names;
  auto ancestor = [this](const std::string& of, const std::string& candidate) {
    std::set<std::string> seen;
    for (std::string at = of; !at.empty() && seen.insert(at).second;) {
      if (at == candidate) return true;
      auto it = gates_.find(at);
      at = it == gates_.end() ? std::string() : it->second.parent;
    }
    return false;
  };
  for (const std::string& r : rooms)
    if (Prefix(r) == "rm") gates_.try_emplace(r);
  // The rows' links first; a link no row names only hangs a room that has no parent yet under the other, never
  // taking a parent from a room nor closing a ring, so that a way the rows give stays walkable.
  for (const bool by_rows : {true, false}) {
    for (const std::string& r : rooms) {
      if (Prefix(r) != "rm") continue;
      for (const std::string& m : rooms) {
        if (m == r || !Exists(BotMakeGate(r, m))) continue;
        const std::optional<bool> says = RowsOpen(r, m);
        if (by_rows ? says != true : (says.has_value() || !gates_[m].parent.empty() || ancestor(r, m))) continue;
        gates_[r].childs.push_back(m);
        gates_[m].parent = r;
      }
    }
  }
  for (const std::string& j : rooms) {
    const std::string p = Prefix(j);
    if ((p != "ho" && p != "mg") || gates_.count(j)) continue;
    for (const std::string& i : rooms) {
      if (i == j || !Exists(BotMakeGate(i, j))) continue;
      gates_[i].childs.push_back(j);
      gates_[j].parent = i;
    }
  }
}

void BotController::BotMakeZzGateConnections(const std::string& zone) {
  if (gates_.count(zone) || !StartsWith(zone, "zz")) return;
  for (const std::string& r : game.game.room_names) {
    if (!StartsWith(r, "rm") || !Exists(BotMakeGate(r, zone))) continue;
    gates_[zone] = GateNode{{}, r};
    auto& childs = gates_[r].childs;
    childs.insert(childs.begin(), zone);
    return;
  }
}

void BotController::BotInvDeployClose() { BotTryObjClick(kDeployClose); }

void BotController::BotZzClose() {
  if (!game.common.GetCurrentSubRoom().empty()) BotTryObjClick(kZoneClose);
}

bool BotController::BotTryGoTo(const std::string& target) {
  auto unreachable = [this](const std::string& line) {
    engine().log.Write(line);
    BotLock(true);
    BotStop(line);
    return true;
  };
  // The next event only names the way in a fault's line: looked up when one is written.
  auto next = [this] { return BotGetNextProgressName().value_or(""); };
  if (const std::string inv = game.int_.GetCurrentInv(); !inv.empty()) {
    if (inv == target) return false;
    BotInvDeployClose();
    Decide("closed the close-up " + inv);
    return true;
  }
  if (const std::string zz = game.common.GetCurrentSubRoom(); !zz.empty()) {
    if (zz == target) return false;
    BotZzClose();
    Decide("closed the zone " + zz);
    return true;
  }
  const std::string room = game.common.GetCurrentRoom();
  if (room == target) return false;
  if (StartsWith(target, kDeployPrefix)) {
    const std::string item = target.substr(7);
    // Taken before the strip is tapped, as the line has always named it.
    const std::string event = next();
    if (!BotInvObjShow(item)) return true;
    if (!BotTryObjClick(item))
      return unreachable("Error:: can't reach '" + target + "'. There is no '" + item + "' in inventory >> " + event);
    Decide("opened the close-up of " + item);
    return true;
  }
  const std::optional<std::string> via = BotGetConnectedZRM(room, target);
  if (!via) return unreachable("Error:: can't reach " + target + " from " + room + " >> " + next());
  // The way back to the parent is walked with a finger too: a gate no finger reaches is a fault to see.
  const std::string gate = BotMakeGate(room, *via);
  if (!BotTryObjClick(gate)) Decide("the gate " + gate + " takes no click");
  return true;
}

}  // namespace curio::game
