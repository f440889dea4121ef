#pragma once
// Interface tests: the shell's game fixture with the real interface framework in place of its stand-in, and
// small widget core and implementation modules that tests register under the widgets' asset paths.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/widgets/mod_interface.hpp"
#include "game/widgets/widget.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {

// A widget core that records its Init and runs an optional hook there (to fill its port).
class TestWidget : public game::Widget {
 public:
  using Hook = std::function<void(TestWidget&)>;
  TestWidget(game::Game& g, std::string name, Hook hook) : game::Widget(g, std::move(name)), hook_(std::move(hook)) {}
  void Init(int z) override {
    inits.push_back(z);
    impl_seen = Setup(z);
    if (hook_) hook_(*this);
  }
  void EventAnimEnd(const std::string& id) override { anim_ends.push_back(id); }

  std::vector<int> inits;
  std::vector<std::string> anim_ends;
  game::WidgetImpl* impl_seen = nullptr;

 private:
  Hook hook_;
};

// An implementation module with the placement fields a test sets.
class TestImpl : public game::WidgetImpl {
 public:
  struct Config {
    std::optional<int> direction;
    std::optional<double> position;
    std::optional<bool> widescreen_update;
    bool own_update = false;
  };
  TestImpl(game::Game& g, std::string name, Config c) : game::WidgetImpl(g, std::move(name)), config_(c) {}
  void Init() override {
    ++inits;
    DIRECTION = config_.direction;
    POSITION = config_.position;
    WIDESCREEN_UPDATE = config_.widescreen_update;
  }
  bool HasWideScreenUpdate() const override { return config_.own_update; }
  void WideScreenUpdate() override { ++own_updates; }

  int inits = 0;
  int own_updates = 0;

 private:
  Config config_;
};

class InterfaceTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game::RegisterWidgets(game);
    game::RegisterScreen(game);
  }

  // The interface alone, as a start builds it (hubs anew, then Init of `interface`).
  void StartInterface() {
    game.ResetHubs();
    auto* m = dynamic_cast<game::GameModule*>(engine.modules.Load(game::InterfaceModule::kPath));
    ASSERT_NE(m, nullptr);
    m->Init();
  }
  game::InterfaceModule& iface() { return *engine.modules.Get<game::InterfaceModule>("interface"); }

  void AddWidget(const std::string& module, TestWidget::Hook hook = {}, std::string path = {}) {
    if (path.empty()) path = std::string(game::path::kSharedInterfaceDir) + module;
    engine.modules.Register(path, [this, module, hook] { return std::make_unique<TestWidget>(game, module, hook); });
  }
  void AddImpl(const std::string& short_name, TestImpl::Config c = {}) {
    const std::string name = "int_" + short_name + "_impl";
    engine.modules.Register(std::string(game::path::kInterfaceDir) + name,
                            [this, name, c] { return std::make_unique<TestImpl>(game, name, c); });
  }
  TestWidget* Widget(const std::string& module) { return engine.modules.Get<TestWidget>(module); }
  TestImpl* Impl(const std::string& short_name) { return engine.modules.Get<TestImpl>("int_" + short_name + "_impl"); }
  engine::Object& Obj(const std::string& name) { return engine.scene.At(name); }
};

}  // namespace curio::test
