#pragma once
// The expedition hub `rm_expeditionroom`: the revisitable rooms as picture tiles, four to a page, each marked with
// what is still missing there; a tile opens its room in its finished state with a back gate to the hub. The
// rebuilding of that state (`LoadHandlerRoom`) replays the room's own progress handlers with four hub operations
// replaced for the call.
#include <optional>
#include <string>
#include <vector>

#include "game/rooms/room_api.hpp"

namespace curio::game {

// A revisitable room: its module, its collectible's index (1 to 3) and its wallpaper pieces' indices.
struct ExpeditionRow {
  const char* room;
  std::optional<int> collect;
  std::vector<int> pieces;
};
const std::vector<ExpeditionRow>& ExpeditionRows();
// "assets/levels/level1/rm_portal1/mod_portal1"; the bonus chapter's rooms lie in "levelext".
std::string ExpeditionRoomPath(const std::string& room);

class RmExpeditionroom : public RoomModule {
 public:
  static constexpr const char* kName = "rm_expeditionroom";
  static constexpr const char* kPath = "assets/levels/levelexp/rm_expeditionroom/mod_expeditionroom";
  static constexpr int kTiles = 4;
  static constexpr int kPageMax = 7;

  explicit RmExpeditionroom(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  int page() const { return page_; }
  int idx() const { return idx_; }
  // Both flags true: the tile's room holds nothing more to find.
  struct Completeness {
    bool collect = true;
    bool pieces = true;
  };
  Completeness IsAllCollected(int tile) const;

  void ButtonPlayRoom(int tile);
  void OpenRoom();
  void ChangePage(int step);
  void ExitRoom();
  void UpdatePages();
  // Puts `room` into its finished state with only the finds the profile lacks left in place.
  void LoadHandlerRoom(const std::string& room);

 private:
  // The row shown on `tile` of the page shown; null past the table's end.
  const ExpeditionRow* RowAt(int tile) const;
  void UpdateStatus(int tile);
  void RegisterHints();

  int page_ = 1;
  int idx_ = 1;
};

}  // namespace curio::game
