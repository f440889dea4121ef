// Builds the hint, hidden-object, mini-game, deploy and achievement concerns of the rules anew at every start.
#include <memory>

#include "game/rules/common_impl.hpp"
#include "game/rules/achiev.hpp"
#include "game/rules/deploy.hpp"
#include "game/rules/hint.hpp"
#include "game/rules/ho.hpp"
#include "game/rules/mg.hpp"

namespace curio::game {

// Creates all five rule objects before the first Init runs, so an Init can reach its siblings
// through the CommonImpl it was given.
void CommonImpl::InitPlayRules() {
  hints = std::make_shared<HintRules>(game, *this);
  ho = std::make_shared<HoRules>(game, *this);
  minigames = std::make_shared<MiniGameRules>(game, *this);
  deploy = std::make_shared<DeployRules>(game, *this);
  achievements = std::make_shared<AchievementRules>(game, *this);
  hints->Init();
  ho->Init();
  minigames->Init();
  deploy->Init();
  achievements->Init();
  RulesHub& r = game.rules;
  // These callbacks hold raw pointers and own nothing; the shared_ptr members above keep the
  // targets alive. A new start replaces both together.
  r.ProcessHoStart = [ho = ho.get()](const std::string& scene) { ho->ProcessHoStart(scene); };
  r.DeployInvRelationsCreate = [d = deploy.get()] { d->DeployInvRelationsCreate(); };
  r.CheckDeployInvClose = [d = deploy.get()] { d->CheckDeployInvClose(); };
}

}  // namespace curio::game
