// The profile store reading its list: a damaged list is kept byte for byte and the saved profiles are found
// again; a list that reads is written back as it was read, and one that still carries a damage to be told tells it
// until it is reported.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/engine.hpp"
#include "promise.hpp"

using namespace curio::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string anna = Profiles::FileName("Anna");
  const std::string saved = R"({"format": 1, "profile": "Anna", "kelm_global": {"v": 1}})";
  Engine e{Settings{}};  // profiles in memory
  Profiles& p = e.profiles;
  p.MemoryFiles()[anna] = saved;
  p.MemoryFiles()[Profiles::kIndexFile] = text;
  p.Reopen();

  const std::string current = p.Current();
  const std::vector<std::string> list = p.List();
  PROMISE(!current.empty());
  const std::vector<std::string>& done = p.Actions();
  // A list that reads, written in the place of a damaged one whose damage is still to be told.
  const bool untold = std::find(done.begin(), done.end(), "index damage unreported") != done.end();
  if (untold) {
    PROMISE(current == Profiles::kError);
    PROMISE(p.SaveSettings());
    p.Reopen();
    PROMISE(p.Current() == Profiles::kError);
    PROMISE(p.List() == list);
    p.DamageReported();
    PROMISE(p.Current() != Profiles::kError);
    p.Reopen();
    PROMISE(p.Current() != Profiles::kError);
  } else if (current == Profiles::kError) {
    PROMISE(list == std::vector<std::string>{"Anna"});
    PROMISE(p.SaveSettings());
    PROMISE(p.MemoryFiles()[std::string(Profiles::kIndexFile) + ".damaged-1"] == text);
    PROMISE(p.Current() == Profiles::kError);
    p.DamageReported();
    PROMISE(p.Current() == "Anna");
    PROMISE(p.LoadCurrent());
  } else {
    PROMISE(current == Profiles::kNoProfiles || p.HasProfile(current));
    for (const auto& name : list) PROMISE(name != Profiles::kError && name != Profiles::kNoProfiles);
    const Json settings = p.SettingsData();
    PROMISE(p.SaveSettings());
    p.Reopen();
    PROMISE(p.List() == list);
    PROMISE(p.Current() == current);
    PROMISE(p.SettingsData() == settings);
  }
  PROMISE(p.MemoryFiles()[anna] == saved);
  return 0;
}
