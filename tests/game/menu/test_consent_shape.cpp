// The port's windows keep their shape on every screen: the consent dialog of the first start is drawn as wide as it
// is high for its design, on a 4:3 application and on a wide one, on a desktop and on a phone.
#include <string>
#include <tuple>
#include <utility>

#include "menu_fixture.hpp"

namespace curio::test {
namespace {

class ConsentShape : public MenuTest, public testing::WithParamInterface<std::tuple<const char*, double>> {
 protected:
  // How much larger the accept button is drawn than its own box, across and down.
  std::pair<double, double> ButtonScale() {
    const engine::Object& b = engine.scene.At("but_dialog_gdpr_button_accept");
    const engine::Rect r = engine.scene.ScreenRect(b);
    return {r.w / b.rect.w, r.h / b.rect.h};
  }
};

TEST_P(ConsentShape, TheConsentDialogKeepsItsShape) {
  const auto [platform, width] = GetParam();
  engine.settings.platform = platform;
  engine.settings.app_width = engine.settings.screen_width = width;
  engine.settings.app_height = engine.settings.screen_height = 768;
  UseScriptedBridge();
  Start();
  Wait(0.6);
  ASSERT_EQ(Top(), "wnd_dialog_gdpr");
  ASSERT_GT(engine.scene.At("but_dialog_gdpr_button_accept").rect.w, 0);
  const auto [across, down] = ButtonScale();
  EXPECT_GT(across, 0);
  EXPECT_NEAR(across, down, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Screens, ConsentShape,
                         testing::Combine(testing::Values("pc", "ios", "android"),
                                          testing::Values(1024.0, 1366.0, 1663.0)));

}  // namespace
}  // namespace curio::test
