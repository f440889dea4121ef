// Builds the close-up, drop-test, typewriter, conversation and plus-marker concerns of the rules anew at every start.
#include <memory>

#include "game/rules/common_impl.hpp"
#include "game/rules/closeup.hpp"
#include "game/rules/conversation.hpp"
#include "game/rules/plus.hpp"
#include "game/rules/print.hpp"

namespace curio::game {

// Assigning new objects releases this holder's old ones, so state kept in them does not carry
// over. The printer is in place before the close-up and conversation rules are initialised.
void CommonImpl::InitTalkRules() {
  closeups = std::make_shared<CloseupRules>(game, note_, zz_note_);
  printer = std::make_shared<PrintRules>(game);
  conversation = std::make_shared<ConversationRules>(game, *this);
  closeups->Init();
  conversation->Init();
  inv_plus = std::make_shared<InvPlusRules>(game, *this);
  inv_plus->Init();
}

void CommonImpl::PrintText(const std::string& obj, const std::string& text_id, double time,
                           std::function<void()> func_end) {
  // Without a printer the request is dropped and func_end is not called, so nothing may depend on
  // it before InitTalkRules.
  if (printer) printer->PrintText(obj, text_id, time, std::move(func_end));
}

void CommonImpl::ShowText(const std::string& obj) {
  if (printer) printer->ShowText(obj);
}

}  // namespace curio::game
