#pragma once
// A host's profile storage that keeps its files in a map the test can see and damage, and that can be made to
// refuse every change, as a folder that takes no writes would.
#include <map>
#include <string>
#include <string_view>

#include "engine/services.hpp"
#include "support/fixture.hpp"

namespace curio::test {

struct HeldFiles {
  std::map<std::string, std::string> files;
  bool read_only = false;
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
    if (held_.read_only) return false;
    held_.files[f] = std::string(content);
    return true;
  }
  bool Exists(const std::string& f) override { return held_.files.count(f) != 0; }
  bool Remove(const std::string& f) override { return !held_.read_only && held_.files.erase(f) != 0; }
  bool Rename(const std::string& from, const std::string& to) override {
    if (held_.read_only || !held_.files.count(from)) return false;
    held_.files[to] = std::move(held_.files[from]);
    held_.files.erase(from);
    return true;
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
