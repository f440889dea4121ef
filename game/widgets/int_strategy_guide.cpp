/*
 * Reads the guide's description file into pages and a contents list and shows them in three
 * holders, one for the contents, one for a page and one empty. Show opens the root and hands the
 * wanted number to PageChange, which fills a holder directly when none is on screen. Otherwise it
 * fades the current one out and leaves the number in event_anim_end, where EventAnimEnd picks it
 * up to fill the next holder. A filled holder gets its input only when its fade-in reports its
 * end. Animation ids are the kind's word plus a suffix, so a report tells which kind it concerns.
 */
#include "game/widgets/int_strategy_guide.hpp"

#include <algorithm>
#include <cctype>

#include "engine/json_input.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kFirst = "_show_first";
constexpr const char* kLast = "_show_last";
constexpr const char* kNewLine = "&nl&";
constexpr const char* kDash = "- ";
constexpr const char* kFallbackLanguage = "en";
const engine::Point kScreenCentre{512, 384};
constexpr IntStrategyGuide::PageKind kKinds[] = {IntStrategyGuide::PageKind::Toc, IntStrategyGuide::PageKind::Page,
                                                 IntStrategyGuide::PageKind::Empty};

// These words are part of both the holders' object names and the animation ids, so a changed word
// must be changed in the scene as well. None gives an empty string.
const char* Word(IntStrategyGuide::PageKind kind) {
  switch (kind) {
    case IntStrategyGuide::PageKind::Toc:
      return "toc";
    case IntStrategyGuide::PageKind::Page:
      return "page";
    case IntStrategyGuide::PageKind::Empty:
      return "empty";
    case IntStrategyGuide::PageKind::None:
      break;
  }
  return "";
}

// The kind an animation id belongs to ("page_show_first" gives the book page).
std::optional<IntStrategyGuide::PageKind> KindOfId(const std::string& id, const char* suffix) {
  // The whole id is compared: "page_show_last" with the suffix "_show_first" matches no kind.
  for (auto kind : kKinds)
    if (id == std::string(Word(kind)) + suffix) return kind;
  return std::nullopt;
}

// Names count the slots from 1, while sources_, the page's images and the layout's images count
// from 0; hence the i - 1 wherever both are used.
std::string Slot(size_t i) { return "obj_int_strategy_guide_page_image_" + std::to_string(i); }
std::string SlotSprite(size_t i) { return "spr_int_strategy_guide_page_image_" + std::to_string(i); }
std::string Entry(size_t i) { return "obj_int_strategy_guide_toc_chapter_" + std::to_string(i); }
std::string EntryText(size_t i) { return "txt_int_strategy_guide_toc_chapter_" + std::to_string(i); }

// A language code is part of a file name: letters, digits, "-" and "_" only.
bool PlainCode(const std::string& code) {
  return !code.empty() &&
         std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

void SetText(engine::Engine& e, const std::string& name, const std::string& text) {
  if (engine::Object* o = e.scene.Find(name)) {
    o->text = text;
    // The key goes when a literal text is set, so the object does not hold both.
    o->text_key.clear();
  }
}

// Accepts a number or a text that starts with one: both 12 and "12" give 12. A missing argument,
// another type or a text that cannot be read gives the fallback.
int IntArg(const engine::Args& a, size_t i, int fallback) {
  if (i >= a.size()) return fallback;
  if (a[i].is_number()) return engine::IntFromJson(a[i]).value_or(fallback);
  if (a[i].is_string()) {
    try {
      return std::stoi(a[i].get<std::string>());
    } catch (...) {}
  }
  return fallback;
}
}  // namespace

IntStrategyGuide::IntStrategyGuide(Game& game) : Widget(game, kName) {
  auto op = [](std::function<void(const engine::Args&)> f) {
    // Wraps a call without a result so that it can be published, which needs a Json returned.
    return [f](const engine::Args& a) {
      f(a);
      return Json();
    };
  };
  Publish("Show", op([this](const engine::Args& a) { Show(IntArg(a, 0, kContents)); }));
  Publish("Hide", op([this](const engine::Args&) { Hide(); }));
  Publish("isActive", [this](const engine::Args&) { return Json(isActive()); });
  Publish("ButtonCloseMouseDown", op([this](const engine::Args&) { ButtonCloseMouseDown(); }));
  Publish("ButtonTOCMouseDown", op([this](const engine::Args&) { ButtonTOCMouseDown(); }));
  Publish("ButtonNextMouseDown", op([this](const engine::Args&) { ButtonNextMouseDown(); }));
  Publish("ButtonPrevMouseDown", op([this](const engine::Args&) { ButtonPrevMouseDown(); }));
  // Scene triggers call with the sender first, then the slot number.
  Publish("ImageShow", op([this](const engine::Args& a) { ImageShow(static_cast<size_t>(IntArg(a, 1, 0))); }));
  Publish("ImageHide", op([this](const engine::Args&) { ImageHide(); }));
}

void IntStrategyGuide::Init(int z) {
  Setup(z);
  current_.reset();
  on_screen_ = PageKind::None;
  sources_ = {};
  open_ = false;
  pages_.clear();
  contents_.clear();
  contents_title_.clear();
  event_anim_end.clear();
  Game& g = game;
  StrategyGuideOps& port = game.interface.widgets.strategy_guide;
  port.Show = [&g](int page) {
    if (auto* w = g.engine.modules.Get<IntStrategyGuide>(kName)) w->Show(page);
  };
  port.Hide = [&g] {
    if (auto* w = g.engine.modules.Get<IntStrategyGuide>(kName)) w->Hide();
  };
  port.IsActive = [&g] {
    auto* w = g.engine.modules.Get<IntStrategyGuide>(kName);
    return w && w->isActive();
  };
}

std::string IntStrategyGuide::Holder(PageKind kind) { return std::string("obj_int_strategy_guide_") + Word(kind); }

// Null when there is no implementation module or it is of another type; callers then use the
// standard fades and leave the layout as it is in the scene.
StrategyGuideLook* IntStrategyGuide::look() const { return dynamic_cast<StrategyGuideLook*>(impl()); }

// ---- the book ----

std::optional<std::string> IntStrategyGuide::PicturePath(const std::string& resource, const std::string& src) {
  // The name comes from a file outside the game: it must stay a plain file name inside the book's folder.
  if (src.empty() || src.find("..") != std::string::npos || src.find_first_of("/\\:") != std::string::npos)
    return std::nullopt;
  // Only the part from the last dot on is cut: the resource "books/guide" with "map.png" gives
  // "books/screens/map". A name such as ".png" has nothing left and is refused.
  const auto dot = src.rfind('.');
  const std::string name = dot == std::string::npos ? src : src.substr(0, dot);
  if (name.empty()) return std::nullopt;
  const auto slash = resource.rfind('/');
  const std::string folder = slash == std::string::npos ? resource : resource.substr(0, slash);
  return folder + "/screens/" + name;
}

// Puts a dash before the text and after each line mark: "One&nl&Two" becomes the two lines "- One"
// and "- Two". An empty text still gives one dash.
std::string IntStrategyGuide::PageText(const std::string& text) {
  std::string out = kDash;
  const std::string mark = kNewLine;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(mark, from);
    if (at == std::string::npos) {
      out += text.substr(from);
      return out;
    }
    out += text.substr(from, at - from);
    out += "\n";
    out += kDash;
    from = at + mark.size();
  }
}

void IntStrategyGuide::ReadBook() {
  auto& e = engine();
  // Emptied before anything can fail, so a book that cannot be read leaves no pages of an earlier
  // one.
  pages_.clear();
  contents_.clear();
  contents_title_.clear();
  const engine::Object* root = e.scene.Find(Name());
  const std::string resource = root ? root->more->resource : std::string();
  if (resource.empty()) {
    e.log.Write("Strategy guide: the root names no description file");
    return;
  }
  std::string lang = game.port.ios_lang;
  if (!PlainCode(lang)) lang = kFallbackLanguage;
  // The first file that can be read wins. For the resource "guide" and the language "de" the order
  // is "guide_de.xml", "guide_en.xml", "guide.xml".
  std::optional<engine::GuideBook> book;
  for (const std::string& file :
       {resource + "_" + lang + ".xml", resource + "_" + kFallbackLanguage + ".xml", resource + ".xml"}) {
    book = e.guide.Read(file);
    if (book) break;
  }
  if (!book) {
    e.log.Write("Strategy guide: no description file of " + resource + " can be read");
    return;
  }
  contents_title_ = book->toc_header;
  std::vector<int> first_page;
  for (const engine::GuideChapter& chapter : book->chapters) {
    // The number the chapter's first page is about to get, as pages are numbered from 1 through
    // the whole book: after a first chapter of three pages the second starts at 4.
    first_page.push_back(PageCount() + 1);
    for (const engine::GuidePage& page : chapter.pages) {
      BookPage entry{page.text, chapter.header, {}};
      for (const std::string& src : page.images) {
        // Counts accepted pictures only, so a refused name does not use up a slot.
        if (entry.images.size() == kSlots) break;
        if (auto path = PicturePath(resource, src))
          entry.images.push_back(*path);
        else
          e.log.Write("Strategy guide: picture name refused: " + src);
      }
      pages_.push_back(std::move(entry));
    }
  }
  for (const std::string& title : book->toc) {
    if (contents_.size() == kContentsSlots) break;
    // A title that no chapter bears keeps the target 0.
    ContentsEntry entry{title, 0};
    // The last chapter of that title wins.
    for (size_t c = 0; c < book->chapters.size(); ++c)
      if (book->chapters[c].header == title) entry.target = first_page[c];
    contents_.push_back(std::move(entry));
  }
}

// ---- opening and closing ----

void IntStrategyGuide::Show(int page) {
  auto& e = engine();
  open_ = true;
  // Every opening starts with no page on screen: a page fade of the last visit must not finish now.
  for (auto kind : kKinds) {
    const std::string holder = Holder(kind);
    e.anim.Stop(holder, engine::Prop::Alpha);
    widget_util::SetState(e, holder, false, false, false);
    if (engine::Object* o = e.scene.Find(holder)) o->alpha = 0;
    event_anim_end.erase(std::string(Word(kind)) + kFirst);
  }
  // The end of the hide animation detaches the root, so each opening has to attach it again.
  if (e.scene.Exists(Name())) e.scene.Attach(Name(), game.interface.originhub);
  // Graphics unloaded when the book last closed on a phone are loaded again before it is drawn.
  if (e.resources.Unloaded(Name())) e.resources.Reload(Name());
  // Tells PageChange that there is nothing to fade out, so it fills the first page at once instead
  // of waiting for a fade's end.
  on_screen_ = PageKind::None;
  // Has to come before PageChange, which checks the number against the page count.
  if (!book_read()) ReadBook();
  // The controls stay without input until the end of the show animation gives it back in
  // EventAnimEnd.
  widget_util::SetInput(e, kImpl, false);
  PageChange(page);
  widget_util::SetState(e, Name(), true, true, true);
  CoverScreen();
  if (WidgetImpl* im = impl())
    im->ShowAnim(kShow);
  else
    EventAnimEnd(kShow);
}

void IntStrategyGuide::CoverScreen() {
  auto& e = engine();
  engine::Object* root = e.scene.Find(Name());
  if (!root) return;
  // The open book takes every tap, from its first frame to its last: what its own controls do not answer goes
  // nowhere, never to the room beneath.
  const double wide = std::max(0.0, widget_util::WideOffset(e));
  // The area is set in the root's own coordinates, so both screen corners are converted. With wide
  // at 171 the covered x runs from -171 to 1195 on the scene.
  const engine::Point from = e.scene.ToLocal(*root, {-wide, 0});
  const engine::Point to = e.scene.ToLocal(*root, {1024 + wide, 768});
  root->input_rect = engine::Rect{from.x, from.y, to.x - from.x, to.y - from.y};
  widget_util::Swallow(e, Name());
}

void IntStrategyGuide::Hide() {
  // Falls when closing starts; the root itself stays in the scene until EventAnimEnd receives
  // "hide".
  open_ = false;
  widget_util::SetInput(engine(), kImpl, false);
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

// ---- pages ----

void IntStrategyGuide::PageChange(int page) {
  // Set before the fade and even for a number beyond the book, so the next and previous buttons
  // count from the page asked for last, not from the one still on screen.
  current_ = page;
  PageKind kind = PageKind::None;
  if (page == kContents)
    kind = PageKind::Toc;
  else if (page == kEmpty)
    kind = PageKind::Empty;
  else if (page >= 1 && page <= PageCount())
    kind = PageKind::Page;
  // A page beyond the book (a number saved from a longer one) shows nothing.
  if (kind == PageKind::None) return;
  if (on_screen_ == PageKind::None) {
    Fill(kind, page);
    return;
  }
  // The outgoing holder must not start another change while it fades.
  widget_util::SetInput(engine(), Holder(on_screen_), false);
  // Only the change asked for last is shown when the fade-out ends.
  for (auto k : kKinds) event_anim_end.erase(std::string(Word(k)) + kFirst);
  const std::string id = std::string(Word(kind)) + kFirst;
  // Going from the contents to page 7 stores 7 under "page_show_first" and fades the contents out
  // with that id; the report of its end then fills page 7.
  event_anim_end[id] = page;
  PageFadeOut(on_screen_, id);
}

void IntStrategyGuide::Fill(PageKind kind, int page) {
  switch (kind) {
    case PageKind::Toc:
      FillContents();
      break;
    case PageKind::Page:
      FillPage(page);
      break;
    case PageKind::Empty:
      FillEmpty();
      break;
    case PageKind::None:
      break;
  }
}

void IntStrategyGuide::TitleAndCounter(int page, const std::string& title) {
  auto& e = engine();
  Json& g = game.kelm_global();
  // A value of another type cannot take a key, so it is replaced by an empty object first.
  if (!g.is_object()) g = Json::object();
  g[kSavedPage] = page;
  SetText(e, kTitle, title);
  // The counter runs one ahead of the page number: page 3 is saved as 3 and shown as "4". A number
  // below 0 is saved as kContents and shown as "1".
  if (page + 1 <= 0) {
    g[kSavedPage] = kContents;
    SetText(e, kCounter, "1");
  } else {
    SetText(e, kCounter, std::to_string(page + 1));
  }
}

void IntStrategyGuide::FillContents() {
  auto& e = engine();
  widget_util::SetState(e, Holder(PageKind::Toc), true, true, false);
  on_screen_ = PageKind::Toc;
  TitleAndCounter(kContents, contents_title_);
  Game& g = game;
  // Goes through all slots, not just the used ones, so that entries without a title are switched
  // off.
  for (size_t i = 1; i <= kContentsSlots; ++i) {
    const std::string entry = Entry(i);
    if (i > contents_.size()) {
      widget_util::SetState(e, entry, false, false, false);
      continue;
    }
    SetText(e, EntryText(i), contents_[i - 1].text);
    widget_util::SetState(e, entry, true, true, true);
    // Copied into the handler by value, because the tap comes long after this loop has ended.
    const int target = contents_[i - 1].target;
    e.scene.Bind(entry, engine::Trigger::Down, engine::Handler([&g, target](const engine::PointerEvent&) {
                   if (auto* w = g.engine.modules.Get<IntStrategyGuide>(kName)) w->PageChange(target);
                   return Json();
                 }));
    if (engine::Object* o = e.scene.Find(entry)) {
      // The tap area follows the text set above and is centred on the entry: a text of 200 by 30
      // gives a rectangle from (-100, -15).
      const engine::Point size = e.scene.TextSize(EntryText(i));
      o->input_rect = engine::Rect{-size.x / 2, -size.y / 2, size.x, size.y};
    }
  }
  PageFadeIn(PageKind::Toc);
}

void IntStrategyGuide::FillPage(int page) {
  auto& e = engine();
  widget_util::SetState(e, Holder(PageKind::Page), true, true, false);
  on_screen_ = PageKind::Page;
  // PageChange lets only 1 to PageCount() through as a page, so the index is within the book.
  const BookPage& bp = pages_[static_cast<size_t>(page - 1)];
  TitleAndCounter(page, bp.chapter);
  const size_t count = std::min(bp.images.size(), kSlots);
  const StrategyGuideLook* l = look();
  // The number of pictures chooses the layout, a page without pictures using entry 0. Without a
  // look the text keeps its width and the pictures keep their places.
  const GuidePageLayout layout = l ? l->PAGE_CONTENT_DATA[count] : GuidePageLayout{};
  if (engine::Object* t = e.scene.Find(kPageText)) {
    if (l) t->maxwidth = layout.maxwidth;
    t->text = PageText(bp.text);
    t->text_key.clear();
    // The text hangs down from its position.
    t->dy = e.scene.TextSize(kPageText).y / 2;
  }
  for (size_t i = 1; i <= kSlots; ++i) {
    const std::string slot = Slot(i);
    if (i > count) {
      // An empty source makes ImageShow ignore the slot, so no picture of an earlier page can be
      // opened from it.
      sources_[i - 1].clear();
      widget_util::SetState(e, slot, false, false, false);
      continue;
    }
    sources_[i - 1] = bp.images[i - 1];
    // Pictures for which the layout has no place stay where the scene has them.
    if (engine::Object* o = e.scene.Find(slot); o && i - 1 < layout.images.size()) {
      o->x = layout.images[i - 1].x;
      o->y = layout.images[i - 1].y;
    }
    widget_util::SetState(e, slot, true, true, true);
    if (engine::Object* s = e.scene.Find(SlotSprite(i))) s->picture = sources_[i - 1];
  }
  PageFadeIn(PageKind::Page);
}

void IntStrategyGuide::FillEmpty() {
  widget_util::SetState(engine(), Holder(PageKind::Empty), true, true, false);
  on_screen_ = PageKind::Empty;
  TitleAndCounter(kEmpty, "");
  PageFadeIn(PageKind::Empty);
}

void IntStrategyGuide::PageFadeIn(PageKind kind) {
  const std::string id = std::string(Word(kind)) + kLast;
  // Either way the id has to be reported at the end, because EventAnimEnd gives the holder its
  // input on that report.
  if (StrategyGuideLook* l = look())
    l->PageShowAnim(Holder(kind), id);
  else
    StdPageShowAnimation(Holder(kind), widget_util::Reporter(game, Name(), id));
}

void IntStrategyGuide::PageFadeOut(PageKind kind, const std::string& id) {
  // The id names the kind that comes next, not the one fading out. Without its report the next
  // page would not be filled.
  if (StrategyGuideLook* l = look())
    l->PageHideAnim(Holder(kind), id);
  else
    StdPageHideAnimation(Holder(kind), widget_util::Reporter(game, Name(), id));
}

void IntStrategyGuide::StdPageShowAnimation(const std::string& object, std::function<void()> on_end) {
  StdPageFade(object, 1, 2, std::move(on_end));
}

void IntStrategyGuide::StdPageHideAnimation(const std::string& object, std::function<void()> on_end) {
  StdPageFade(object, 0, 1, std::move(on_end));
}

void IntStrategyGuide::StdPageFade(const std::string& object, double to, int kind, std::function<void()> on_end) {
  auto& e = engine();
  const engine::Object* o = e.scene.Find(object);
  // With nothing to animate the end is still called, so that a page change waiting for it goes on.
  if (!o) {
    if (on_end) on_end();
    return;
  }
  engine::Keyframes k{engine::Prop::Alpha, {}};
  // Starts from the present alpha, so a fade that follows an unfinished one goes on from there
  // without a jump.
  k.Add(0, 0, {o->alpha}).Add(kPageChangeTime, kind, {to});
  e.anim.Play(object, k, std::move(on_end));
}

// ---- buttons and pictures ----

void IntStrategyGuide::ButtonTOCMouseDown() { PageChange(kContents); }

void IntStrategyGuide::ButtonNextMouseDown() {
  const int p = current_.value_or(kContents);
  int next = p + 1;
  // The two special numbers are tested before the sum is used. With three pages the order is
  // contents, 1, 2, 3 and contents again; the empty page leads to the contents.
  if (p == kEmpty)
    next = kContents;
  else if (p == kContents)
    next = 1;
  else if (next > PageCount())
    next = kContents;
  PageChange(next);
}

void IntStrategyGuide::ButtonPrevMouseDown() {
  const int p = current_.value_or(kContents);
  int prev = p - 1;
  // The same ring backwards: with three pages the contents lead to 3, then 2, 1 and the contents
  // again.
  if (p == kEmpty)
    prev = kContents;
  else if (p == kContents)
    prev = PageCount();
  else if (prev <= 0)
    prev = kContents;
  PageChange(prev);
}

void IntStrategyGuide::ImageShow(size_t slot) {
  // A negative number from a trigger has become a huge one in the cast to size_t, so the upper
  // bound refuses it as well.
  if (slot < 1 || slot > kSlots) return;
  // A copy, which the window's callback keeps: a page change before it runs does not alter the
  // picture.
  const std::string src = sources_[slot - 1];
  if (src.empty()) return;
  auto& e = engine();
  // The window grows out of the tapped slot, so its place is needed in the coordinates of the hub.
  const engine::Point from = e.scene.PositionIn(Slot(slot), game.interface.originhub);
  engine::Engine* eng = &e;
  game.interface.WindowShow(
      kImplPath, kImpl, kImageWindow,
      [eng, src] {
        if (engine::Object* s = eng->scene.Find(kImageSprite)) s->picture = src;
      },
      from, kScreenCentre);
}

void IntStrategyGuide::ImageHide() { game.interface.WindowHide(kImageWindow); }

// ---- animation ends ----

void IntStrategyGuide::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == kShow) {
    widget_util::SetInput(e, kImpl, true);
    return;
  }
  if (id == kHide) {
    widget_util::SetState(e, Name(), false, false, false);
    // The root leaves the scene only now, after the animation has ended; on phones its graphics
    // are then unloaded, which Show undoes before the next opening.
    if (e.scene.Exists(Name())) e.scene.Detach(Name());
    if (widget_util::OnPhone(e)) {
      e.resources.Unload(Name());
      e.resources.ReleaseUnused();
    }
    return;
  }
  if (auto kind = KindOfId(id, kFirst)) {
    auto it = event_anim_end.find(id);
    // The change was dropped meanwhile, by a new opening or by a later request for another kind,
    // so this report is ignored.
    if (it == event_anim_end.end()) return;
    const int page = it->second.get<int>();
    event_anim_end.erase(it);
    // on_screen_ still names the old holder until Fill sets the new one, so it has to be hidden
    // first. From page to page both are the same holder, which Fill switches on again.
    widget_util::SetState(e, Holder(on_screen_), false, false, false);
    Fill(*kind, page);
    return;
  }
  if (auto kind = KindOfId(id, kLast)) widget_util::SetInput(e, Holder(*kind), true);
}

}  // namespace curio::game
