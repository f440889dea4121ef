#pragma once
// The timed morphing search (progress type "scr"): in four rooms the player takes six kinds of objects, one kind
// after another, against the clock; each object blinks between its real and its morph picture and takes input
// only while it is fully shown. The saved state is `kelm_global.secret`; found flags are kept per room and stage
// in `secret.location`. The widgets (task card, banner, progress bar with medals, clock) are optional and are
// reached by name, so a level without them runs the rules alone.
#include <string>
#include <utility>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class CommonImpl;

class SecretRules {
 public:
  static constexpr const char* kFinal = "cameo";
  static const std::vector<std::string>& Stages();
  static const std::vector<std::string>& Rooms();
  // Objects per room of a stage; 0 for an unknown stage.
  static int Count(const std::string& stage);
  static std::string Object(const std::string& room, const std::string& stage, int i);
  static std::string Event(const std::string& stage) { return "get_" + stage + "_scr"; }

  SecretRules(Game& game, CommonImpl& impl) : game_(game), impl_(impl) {}
  // Publishes the operations on `cmn` and common_impl.
  void Init();

  void SecretroomInit();
  void ResetSecretroom();
  const std::string& GetSecretroomFinalObject() const { return final_; }
  void StartMorhpTask();
  void SrartMorphItemSecret();
  void SecretroomhAddObj(const std::string& room, const std::string& stage, int quantity);
  void MorphingSecretLoad();
  void DefaultMorphItemSecret();
  void PassingSecretWin();

  void MakeSecretHint(const std::string& room, const std::string& stage);
  bool IsTaskIndexDone(const std::string& room, const std::string& stage, int i);
  void SetDoneSecretMorph(const std::string& room, const std::string& stage, int i);
  void StartLastStage();
  void ChangeStage();
  void GetSecretMorph(const std::string& room, const std::string& stage, int i);
  bool CheckSecretMorphStage(const std::string& stage);
  // A stage's objects found and in all over every room; the last stage counts its one object left.
  std::pair<int, int> StageCount(const std::string& stage);
  // Whether the room still hides an object of the stage.
  bool RoomLeft(const std::string& room, const std::string& stage);
  void MorphItemMorphingSecret(const std::string& object);
  void DeleteMorphSecretDone(const std::string& stage);

  // The saved record, made when absent.
  Json& Secret();

 private:
  Json* Flag(const std::string& room, const std::string& stage, int i);
  void Widget(const std::string& op, const engine::Args& args = {});
  bool PageOnScreen(const std::string& page);
  void BlinkShown(const std::string& object);
  void BlinkHide(const std::string& object);

  Game& game_;
  CommonImpl& impl_;
  std::string final_;
};

}  // namespace curio::game
