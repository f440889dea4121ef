#pragma once
// The shared test fixture: an engine on a fresh simulated clock, a profile folder in a temp dir, helpers to make
// objects and to advance time, and readers for what the engine recorded.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/engine.hpp"

namespace curio::test {

// A folder that exists for the life of the object.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("curio-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline engine::Settings TestSettings(const TempDir& profiles) {
  engine::Settings s;
  s.profile_dir = profiles.str() + "/profiles";
  std::filesystem::create_directories(s.profile_dir);
  return s;
}

// What a test suite hands the engines of its tests in place of the headless services (a host's video player,
// say): set it in the suite's SetUpTestSuite and clear it in TearDownTestSuite.
inline std::function<engine::Services()>& SuiteServices() {
  static std::function<engine::Services()> make;
  return make;
}
// A file's whole content, as bytes; empty when it cannot be read.
inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline engine::Services TestServices() { return SuiteServices() ? SuiteServices()() : engine::Services{}; }

class EngineTest : public ::testing::Test {
 protected:
  TempDir dir;
  engine::Engine engine{TestSettings(dir), TestServices()};

  // Makes an object with a rectangle (relative to its position at 0, 0) under a parent.
  engine::Object& Make(const std::string& name, const std::string& parent = engine::Scene::kLevel,
                       engine::Rect rect = {0, 0, 10, 10}) {
    engine::Object& o = engine.scene.Create(name, parent);
    o.rect = rect;
    return o;
  }
  // Makes an object that records its presses into `log`.
  engine::Object& MakeButton(const std::string& name, engine::Rect rect, std::vector<std::string>& log,
                             const std::string& parent = engine::Scene::kLevel) {
    engine::Object& o = Make(name, parent, rect);
    engine.scene.Bind(name, engine::Trigger::Down, engine::Handler([&log, name](const engine::PointerEvent&) {
                        log.push_back(name);
                        return engine::Json();
                      }));
    return o;
  }
  void Advance(double seconds) { engine.Advance(seconds); }
  // One frame of the host with no time passing: a level switch asked for before it runs now.
  void NextFrame() { engine.Advance(0); }
  engine::Object* Find(const std::string& name) { return engine.scene.Find(name); }

  // Binds the scripted phone bridge, which records every request.
  engine::ScriptedBridge& UseScriptedBridge() {
    auto b = std::make_unique<engine::ScriptedBridge>();
    bridge_ = b.get();
    engine.SetBridge(std::move(b));
    return *bridge_;
  }
  engine::ScriptedBridge& bridge() { return *bridge_; }
  // A free-to-play Android phone whose scripted platform answers the start-up handshake at once, with the consent
  // given and the economy tutorial done, its ledger the given one.
  engine::ScriptedBridge& UseFreeToPlayPhone(const engine::ScriptedBridge::Ledger& ledger = {}) {
    engine.settings.platform = "android";
    engine.settings.free_to_play = true;
    engine::ScriptedBridge& b = UseScriptedBridge();
    b.UseLedger(ledger);
    b.SetAnswer(engine::bridge_req::kCanStart, 1);
    b.SetAnswer(engine::bridge_req::kUserId, "local");
    b.SetAnswer(engine::bridge_req::kConsent, 1);
    b.SetAnswer(engine::bridge_req::kTutorialSteps, 2);
    return b;
  }
  // The fields of every statistics event of that id, in order.
  std::vector<engine::Json> Stats(const std::string& id) const {
    return CallsNamed(engine::bridge_req::kStatistics, "id", id);
  }
  // The fields of every named analytics event of that name, in order.
  std::vector<engine::Json> Named(const std::string& name) const {
    return CallsNamed(engine::bridge_req::kNamedEvent, "name", name);
  }

 private:
  std::vector<engine::Json> CallsNamed(const char* request, const char* key, const std::string& value) const {
    std::vector<engine::Json> out;
    for (const auto& c : bridge_->CallsOf(request))
      if (c.fields.value(key, "") == value) out.push_back(c.fields.value("fields", engine::Json::object()));
    return out;
  }
  engine::ScriptedBridge* bridge_ = nullptr;
};

}  // namespace curio::test
