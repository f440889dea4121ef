// The profile store reading a profile's file: a damaged file is kept byte for byte before anything is saved
// over it; a file that reads is written back and reads again the same.
#include <cstdint>
#include <string>

#include "engine/engine.hpp"
#include "promise.hpp"

using namespace curio::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = Profiles::FileName("Anna");
  Engine e{Settings{}};  // profiles in memory
  Profiles& p = e.profiles;
  PROMISE(p.Add("Anna"));
  p.MemoryFiles()[file] = text;
  const Json fresh = {{"fresh", true}};
  p.Global() = fresh;

  if (!p.LoadCurrent()) {
    PROMISE(p.IsDamaged("Anna"));
    PROMISE(p.Global() == fresh);
    PROMISE(p.SaveAll());
    PROMISE(p.MemoryFiles()[file + ".damaged-1"] == text);
    PROMISE(p.LoadCurrent());
    PROMISE(p.Global() == fresh);
  } else {
    const Json loaded = p.Global();
    PROMISE(loaded.is_object());
    PROMISE(p.SaveAll());
    p.Reopen();
    p.Global() = fresh;
    PROMISE(p.LoadCurrent());
    PROMISE(p.Global() == loaded);
  }
  return 0;
}
