// The strategy-guide reader: a description either reads, within its slots and in a form that can be written, or
// is refused with a reason.
#include <cstdint>
#include <string>

#include "engine/engine.hpp"
#include "promise.hpp"

using namespace curio::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<GuideBook> book = Guide::Parse(text, "fuzz.xml", error);
  if (!book) {
    PROMISE(!error.empty());
    return 0;
  }
  PROMISE(error.empty());
  PROMISE(book->toc.size() <= Guide::kMaxContents);
  for (const auto& chapter : book->chapters)
    for (const auto& page : chapter.pages) PROMISE(page.images.size() <= Guide::kMaxImages);
  const Json form = book->ToJson();
  PROMISE(Json::parse(form.dump()) == form);
  return 0;
}
