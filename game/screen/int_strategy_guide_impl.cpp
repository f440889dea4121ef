/*
 * Gives the strategy guide its look: page layouts, the enlarged picture's frame, the page total,
 * the button bindings and the fades. Init has to run first, as it fills the grid sizes, the layout
 * table and the handlers. After that the guide calls the four animation methods, which hand a
 * Reporter to the fade so that the core hears of its end under the id it passed. Clicks are bound
 * by operation name and go to int_strategy_guide, while hover effects are handled here.
 */
#include "game/screen/int_strategy_guide_impl.hpp"

#include "game/widgets/frame_grid.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/mod_interface.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
// Given to every page layout as its maximum width, whatever its number of pictures.
constexpr double kTextWidth = 390;
// The enlarged picture's frame: 640 by 360 plus its border.
constexpr double kFrameW = 687, kFrameH = 407;
// With a corner and a middle piece these are the sizes that grid.Pieces() is built from in Init.
constexpr double kCornerW = 63, kCornerH = 73, kMidW = 14, kMidH = 12;

// Each row pairs a button's object with the operation its press calls; Bind also derives the
// highlight's name from the first column.
constexpr const char* kButtons[][2] = {
    {"btn_int_strategy_guide_button_close", "int_strategy_guide.ButtonCloseMouseDown"},
    {"btn_int_strategy_guide_button_toc", "int_strategy_guide.ButtonTOCMouseDown"},
    {"btn_int_strategy_guide_button_next", "int_strategy_guide.ButtonNextMouseDown"},
    {"btn_int_strategy_guide_button_prev", "int_strategy_guide.ButtonPrevMouseDown"},
};
constexpr const char* kImageShow = "int_strategy_guide.ImageShow";
constexpr const char* kImageHide = "int_strategy_guide.ImageHide";
constexpr const char* kHoverSound = "audio/aud_menter";
// Time for a full fade between transparent and opaque; Hover shortens it when the highlight is
// already part of the way.
constexpr double kHoverTime = 0.3;

// Picture positions of a page by its number of pictures: one column up to three, two columns from four on.
const std::vector<engine::Point> kFour = {{-90, -130}, {90, -130}, {-90, 0}, {90, 0}};
}  // namespace

// The table is indexed by the number of pictures on a page, so entry 3 holds three positions.
// Lists are cleared first, because the push_back calls extend what is there, and entry 0 stays
// empty for a page of text alone.
void IntStrategyGuideImpl::FillLayouts() {
  for (GuidePageLayout& l : PAGE_CONTENT_DATA) {
    l.maxwidth = kTextWidth;
    l.images.clear();
  }
  PAGE_CONTENT_DATA[1].images = {{0, -130}};
  PAGE_CONTENT_DATA[2].images = {{0, -130}, {0, 0}};
  PAGE_CONTENT_DATA[3].images = {{0, -130}, {0, 0}, {0, 130}};
  PAGE_CONTENT_DATA[4].images = kFour;
  // The fifth picture goes into the right column of a third row, at {90, 130}; with six pictures
  // the left place of that row is filled first.
  PAGE_CONTENT_DATA[5].images = kFour;
  PAGE_CONTENT_DATA[5].images.push_back({90, 130});
  PAGE_CONTENT_DATA[6].images = kFour;
  PAGE_CONTENT_DATA[6].images.push_back({-90, 130});
  PAGE_CONTENT_DATA[6].images.push_back({90, 130});
}

// Writes the total behind the current page number. A guide file with 30 pages shows "/31"; if the
// root, its resource or the page count is missing, the label shows "/1".
void IntStrategyGuideImpl::CountPages() {
  auto& e = engine();
  const engine::Object* root = e.scene.Find(IntStrategyGuide::kName);
  size_t count = 0;
  if (root && !root->more->resource.empty()) count = e.guide.PageCount(root->more->resource + ".xml").value_or(0);
  if (engine::Object* t = e.scene.Find(kCountMax)) {
    // The contents page counts as the first page.
    t->text = "/" + std::to_string(count + 1);
    // The label now carries literal text, so its string key is dropped.
    t->text_key.clear();
  }
}

// Binds enter and leave handlers that set the cursor and fade a separate highlight object. A
// control that is not in the scene is skipped, but a missing highlight only drops the fade: cursor
// and sound still work.
void IntStrategyGuideImpl::Hover(const std::string& control, const std::string& highlight, bool sound) {
  auto& scene = engine().scene;
  engine::Object* o = scene.Find(control);
  if (!o) return;
  Game* g = &game;
  // The book's own hover: linear both ways, and the hover sound on entering and on leaving.
  auto fade = [g, &highlight, sound](bool in) {
    // The handler outlives this call, so it copies highlight; the outer lambda may hold a
    // reference because it is used up before Hover returns.
    return engine::Handler([g, highlight, sound, in](const engine::PointerEvent&) {
      g->engine.cursor.Set(in ? CURSOR_HAND : CURSOR_DEFAULT);
      if (engine::Object* o = g->engine.scene.Find(highlight)) {
        // Starting from the present alpha avoids a jump when the pointer turns back in mid-fade.
        const double a = o->alpha;
        engine::Keyframes k{engine::Prop::Alpha, {}};
        // The time follows the distance left: at alpha 0.4, entering takes 0.6 * 0.3 = 0.18 s and
        // leaving 0.4 * 0.3 = 0.12 s.
        k.Add(0, 0, {a}).Add((in ? 1 - a : a) * kHoverTime, 0, {in ? 1.0 : 0.0});
        g->engine.anim.Play(highlight, k);
      }
      if (sound) g->cmn.PlayAudio("sfx", kHoverSound, 0, 0, std::nullopt);
      return Json();
    });
  };
  engine::Scene::Bind(*o, engine::Trigger::Enter, fade(true));
  engine::Scene::Bind(*o, engine::Trigger::Leave, fade(false));
}

void IntStrategyGuideImpl::Bind() {
  auto& scene = engine().scene;
  // Names the highlight sprite after the control, using the control's full name when GetObjectName
  // yields nothing.
  auto focus = [](const std::string& object) {
    return "spr_" + InterfaceModule::GetObjectName(object).value_or(object) + "_focus";
  };
  for (const auto& [button, op] : kButtons) {
    scene.Bind(button, engine::Trigger::Down, engine::Handler::Named(op));
    Hover(button, focus(button), true);
  }
  // Slots are numbered from 1 in the object names, and the same number goes to ImageShow as its
  // argument.
  for (size_t i = 1; i <= IntStrategyGuide::kSlots; ++i) {
    const std::string thumb = "obj_int_strategy_guide_page_image_" + std::to_string(i);
    scene.Bind(thumb, engine::Trigger::Down, engine::Handler::Named(kImageShow, {static_cast<int>(i)}));
    Hover(thumb, focus(thumb), true);
  }
  // The guide binds the entries' clicks when it fills the contents page.
  for (size_t i = 1; i <= IntStrategyGuide::kContentsSlots; ++i) {
    const std::string entry = "obj_int_strategy_guide_toc_chapter_" + std::to_string(i);
    // Contents entries hover without a sound, and their highlight is the entry's own name plus
    // "_focus", with no "spr_" prefix.
    Hover(entry, entry + "_focus", false);
  }
  const std::string window = IntStrategyGuide::kImageWindow;
  scene.Bind(window, engine::Trigger::Down, engine::Handler::Named(kImageHide));
  Game* g = &game;
  // The enlarged picture has no highlight, so only the cursor changes over it.
  scene.Bind(window, engine::Trigger::Enter, engine::Handler([g](const engine::PointerEvent&) {
               g->engine.cursor.Set(CURSOR_DOWN);
               return Json();
             }));
  scene.Bind(window, engine::Trigger::Leave, engine::Handler([g](const engine::PointerEvent&) {
               g->engine.cursor.Set(CURSOR_DEFAULT);
               return Json();
             }));
}

void IntStrategyGuideImpl::Init() {
  grid.GRID_FIXED_W = 640;
  grid.GRID_FIXED_H = 360;
  // The border is 407 - 360 = 47, the same amount by which kFrameW exceeds the fixed width of 640.
  grid.GRID_BORDER_H = kFrameH - 360;
  grid.GRID_CORNER_W = kCornerW;
  grid.GRID_CORNER_H = kCornerH;
  grid.GRID_MID_W = kMidW;
  grid.GRID_MID_H = kMidH;
  // Grid sizes have to be set before the frame is built below, as grid.Pieces() is read there.
  FillLayouts();
  if (engine().scene.Exists(std::string("grd_") + kImageFrame))
    game.interface.FrameGridSet(kImageFrame, GridParams::Of(kFrameW, kFrameH, grid.Pieces()));
  CountPages();
  Bind();
}

void IntStrategyGuideImpl::ShowAnim(const std::string& id) {
  // Forced to transparent first, so the fade runs its full range even if the book was left partly
  // visible.
  if (engine::Object* r = engine().scene.Find(Name())) r->alpha = 0;
  engine().anim.FadeTo(Name(), 1, kBookFadeTime, 0, widget_util::Reporter(game, CoreName(), id));
}

void IntStrategyGuideImpl::HideAnim(const std::string& id) {
  // Starts from fully opaque, even when the opening fade has not finished.
  if (engine::Object* r = engine().scene.Find(Name())) r->alpha = 1;
  engine().anim.FadeTo(Name(), 0, kBookFadeTime, 0, widget_util::Reporter(game, CoreName(), id));
}

// The page fade belongs to the guide itself. If the core is not an IntStrategyGuide, nothing is
// played and nothing is reported.
void IntStrategyGuideImpl::PageShowAnim(const std::string& holder, const std::string& id) {
  if (auto* guide = dynamic_cast<IntStrategyGuide*>(core()))
    guide->StdPageShowAnimation(holder, widget_util::Reporter(game, CoreName(), id));
}

void IntStrategyGuideImpl::PageHideAnim(const std::string& holder, const std::string& id) {
  if (auto* guide = dynamic_cast<IntStrategyGuide*>(core()))
    guide->StdPageHideAnimation(holder, widget_util::Reporter(game, CoreName(), id));
}

}  // namespace curio::game
