#pragma once
// A host's profile storage that keeps its files in a map the test can see and damage, and that can be made to
// refuse every change, as a folder that takes no writes would.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.hpp"
#include "support/fixture.hpp"

namespace curio::test {

struct HeldFiles {
  std::map<std::string, std::string> files;
  bool read_only = false;
  bool no_renames = false;  // takes writes and removals, refuses every rename
  int renames_to_fail = 0;  // the next renames refused, one by one
  // Changes taken before the storage stops taking any, as a program killed there leaves its files (-1: no end).
  int changes_left = -1;
  bool Change() {
    if (read_only || changes_left == 0) return false;
    if (changes_left > 0) --changes_left;
    return true;
  }
};

class HeldStorage : public engine::ProfileStorage {
 public:
  explicit HeldStorage(HeldFiles& held) : held_(held) {}
  bool Read(const std::string& f, std::string& out) override {
    auto it = held_.files.find(f);
    if (it == held_.files.end()) return false;
    out = it->second;
    return true;
  }
  bool Write(const std::string& f, std::string_view content) override {
    if (!held_.Change()) return false;
    held_.files[f] = std::string(content);
    return true;
  }
  bool Exists(const std::string& f) override { return held_.files.count(f) != 0; }
  bool Remove(const std::string& f) override { return held_.files.count(f) && held_.Change() && held_.files.erase(f); }
  bool Rename(const std::string& from, const std::string& to) override {
    if (held_.renames_to_fail > 0) {
      --held_.renames_to_fail;
      return false;
    }
    if (held_.no_renames || !held_.files.count(from) || !held_.Change()) return false;
    held_.files[to] = std::move(held_.files[from]);
    held_.files.erase(from);
    return true;
  }
  std::vector<std::string> List() override {
    std::vector<std::string> out;
    for (const auto& [f, text] : held_.files) out.push_back(f);
    return out;
  }

 private:
  HeldFiles& held_;
};

// A fixture whose engines keep their profiles in a held storage, emptied before each test.
template <class Base>
class WithHeldStorage : public Base {
 protected:
  static HeldFiles& Held() {
    static HeldFiles held;
    return held;
  }
  static void SetUpTestSuite() {
    SuiteServices() = [] {
      engine::Services s;
      s.profile_storage = std::make_unique<HeldStorage>(Held());
      return s;
    };
  }
  static void TearDownTestSuite() { SuiteServices() = nullptr; }
  void SetUp() override {
    Held() = HeldFiles{};
    Base::SetUp();
  }
};

}  // namespace curio::test
