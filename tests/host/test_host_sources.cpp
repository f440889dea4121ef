// A host's own data source (a packed bundle) that has the string table but cannot hand it over is data the game
// cannot start on, as one without the table is: the start is refused with that reason, never taken as usable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "curio.hpp"
#include "engine/engine.hpp"
#include "support/fixture.hpp"

namespace curio::test::host_sources {

// The game's own data, with the string table listed and said to be there but failing every read.
class StringsOutOfReach : public engine::AssetSource {
 public:
  explicit StringsOutOfReach(std::unique_ptr<engine::AssetSource> data) : data_(std::move(data)) {}
  bool Read(const std::string& path, std::string& out) override {
    return path != "strings.json" && data_->Read(path, out);
  }
  bool Exists(const std::string& path) override { return data_->Exists(path); }
  std::vector<std::string> List(const std::string& folder) override { return data_->List(folder); }

 private:
  std::unique_ptr<engine::AssetSource> data_;
};

TEST(HostSource, AStringTableThatCannotBeHandedOverIsRefused) {
  TempDir dir;
  engine::Settings settings = TestSettings(dir);
  settings.assets_dir = engine::DefaultAssetsDir();
  engine::Services services;
  services.assets = std::make_unique<StringsOutOfReach>(std::make_unique<engine::AssetFolder>(settings));
  engine::Engine engine(settings, std::move(services));
  EXPECT_NE(engine.assets().Unusable().find("strings.json cannot be read"), std::string::npos)
      << engine.assets().Unusable();
  game::GamePtr game = game::NewGame(engine);
  const game::StartResult started = game::StartShell(*game);
  EXPECT_FALSE(started);
  EXPECT_NE(started.problem.find("strings.json cannot be read"), std::string::npos) << started.problem;
}

}  // namespace curio::test::host_sources
