/*
 * Reads guide books from XML into GuideBook values, turns them into JSON, and keeps parsed books
 * for reuse. Load finds or parses a book, and Read, PageCount and ReadJson all rest on it.
 * Structural errors are thrown as Fault deep in the readers and caught in Parse, which turns them
 * into a message with file, line and column. Books are kept by the source's location string and
 * are reused only while the source reports the same version.
 */
#include "engine/guide.hpp"

#include <fmt/printf.h>

#include <algorithm>
#include <iterator>
#include <pugixml.hpp>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"

namespace curio::engine {

namespace {

constexpr const char* kLineMark = "&nl&";

// A structural fault at a node, reported with the node's place in the file.
struct Fault {
  // Counted in bytes from the start of the text; a negative value means the place is unknown and
  // prints as "?".
  ptrdiff_t offset;
  std::string what;
};

// Line and column both start at 1, and columns count bytes, so a multi-byte character moves the
// column by more than one. In "ab", newline, "c", offset 3 gives 2:1.
std::string Place(std::string_view text, ptrdiff_t offset) {
  if (offset < 0) return "?";
  size_t end = std::min(static_cast<size_t>(offset), text.size());
  int line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::sprintf("%d:%d", line, column);
}

// A text of the book, refused at its node's place when it is not UTF-8: the parser passes bytes and character
// references through as they come, and the game's form of a book must stay writable.
std::string Text(std::string s, const pugi::xml_node& at) {
  if (!IsUtf8(s)) throw Fault{at.offset_debug(), fmt::sprintf("<%s> holds a text that is not UTF-8", at.name())};
  return s;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Runs of white space become one space and the ends are trimmed: line breaks in the file are layout, not text.
std::string Squeeze(std::string_view s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (IsSpace(c)) {
      space = true;
      continue;
    }
    // A space is written only when another visible character follows, and never first, which trims
    // both ends without a second pass.
    if (space && !out.empty()) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// A page text: character data, with <br/> standing for the line mark. Each line is squeezed on its own.
std::string PageText(const pugi::xml_node& text) {
  // Starts with one line so that back() is valid from the first child; each break opens another,
  // so two breaks make three lines, even if some are empty.
  std::vector<std::string> lines(1);
  for (pugi::xml_node c : text.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      lines.back() += c.value();
    } else if (c.type() == pugi::node_element) {
      if (std::string_view(c.name()) != "br")
        throw Fault{c.offset_debug(), fmt::sprintf("unexpected <%s> in <text>", c.name())};
      lines.emplace_back();
    }
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += kLineMark;
    // A line may also carry the mark itself, as the game's own texts do.
    std::string_view line = lines[i];
    size_t start = 0;
    for (;;) {
      // Splits at marks within the line and squeezes each piece alone, so "a &nl& b" becomes
      // "a&nl&b" with no spaces left around the mark.
      size_t at = line.find(kLineMark, start);
      out += Squeeze(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
      if (at == std::string_view::npos) break;
      out += kLineMark;
      // 4 is the length of kLineMark; the two must change together.
      start = at + 4;
    }
  }
  return out;
}

// The text and the images may come in any order, and a page without a text keeps an empty one.
// Loose character data directly inside the page is skipped, while an unknown element is a fault.
GuidePage ReadPage(const pugi::xml_node& page) {
  GuidePage p;
  bool has_text = false;
  for (pugi::xml_node c : page.children()) {
    if (c.type() != pugi::node_element) continue;
    std::string_view name = c.name();
    if (name == "text") {
      if (has_text) throw Fault{c.offset_debug(), "a <page> has one <text>"};
      has_text = true;
      p.text = Text(PageText(c), c);
    } else if (name == "image") {
      std::string src = c.attribute("src").as_string();
      if (src.empty()) throw Fault{c.offset_debug(), "<image> needs a src"};
      if (p.images.size() == Guide::kMaxImages)
        throw Fault{c.offset_debug(),
                    fmt::sprintf("a <page> has at most %d <image>", static_cast<int>(Guide::kMaxImages))};
      p.images.push_back(Text(std::move(src), c));
    } else {
      throw Fault{c.offset_debug(), fmt::sprintf("unexpected <%s> in <page>", c.name())};
    }
  }
  return p;
}

// The contents list and the chapters are read independently: nothing here requires as many entries
// as chapters. A missing header attribute becomes an empty header.
GuideBook ReadBook(const pugi::xml_document& doc) {
  pugi::xml_node root = doc.document_element();
  if (!root || std::string_view(root.name()) != "guide")
    throw Fault{root ? root.offset_debug() : 0, "the root element must be <guide>"};
  GuideBook book;
  bool has_toc = false;
  for (pugi::xml_node c : root.children()) {
    if (c.type() != pugi::node_element) continue;
    std::string_view name = c.name();
    if (name == "toc") {
      if (has_toc) throw Fault{c.offset_debug(), "a <guide> has one <toc>"};
      has_toc = true;
      book.toc_header = Text(Squeeze(c.attribute("header").as_string()), c);
      for (pugi::xml_node e : c.children()) {
        if (e.type() != pugi::node_element) continue;
        if (std::string_view(e.name()) != "entry")
          throw Fault{e.offset_debug(), fmt::sprintf("unexpected <%s> in <toc>", e.name())};
        if (book.toc.size() == Guide::kMaxContents)
          throw Fault{e.offset_debug(),
                      fmt::sprintf("a <toc> has at most %d <entry>", static_cast<int>(Guide::kMaxContents))};
        // text().get() yields only the first run of character data in the entry; whatever follows
        // a child element is not read.
        book.toc.push_back(Text(Squeeze(e.text().get()), e));
      }
    } else if (name == "chapter") {
      GuideChapter ch;
      ch.header = Text(Squeeze(c.attribute("header").as_string()), c);
      for (pugi::xml_node p : c.children()) {
        if (p.type() != pugi::node_element) continue;
        if (std::string_view(p.name()) != "page")
          throw Fault{p.offset_debug(), fmt::sprintf("unexpected <%s> in <chapter>", p.name())};
        ch.pages.push_back(ReadPage(p));
      }
      book.chapters.push_back(std::move(ch));
    } else {
      throw Fault{c.offset_debug(), fmt::sprintf("unexpected <%s> in <guide>", c.name())};
    }
  }
  return book;
}

}  // namespace

size_t GuideBook::PageCount() const {
  size_t n = 0;
  for (const auto& c : chapters) n += c.pages.size();
  return n;
}

Json GuideBook::ToJson() const {
  // Made as arrays from the start, because a default Json is null and an empty list would then not
  // come out as [].
  Json toc_titles = Json::array();
  for (const auto& t : toc) toc_titles.push_back(t);
  Json chs = Json::array();
  for (const auto& c : chapters) {
    Json pages = Json::array();
    for (const auto& p : c.pages) {
      Json images = Json::array();
      for (const auto& src : p.images) images.push_back({{"src", src}});
      pages.push_back({{"text", p.text}, {"images", images}});
    }
    chs.push_back({{"header", c.header}, {"pages", pages}});
  }
  return {{"toc", {{"header", toc_header}, {"chapters", toc_titles}}}, {"chapters", chs}};
}

std::optional<GuideBook> Guide::Parse(std::string_view xml, std::string_view file, std::string& error) {
  pugi::xml_document doc;
  // The parser works on its own copy, so xml stays intact for Place to count through. Fixing the
  // encoding to UTF-8 avoids a conversion that would shift the offsets.
  pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    error = fmt::sprintf("%s:%s: %s", std::string(file), Place(xml, result.offset), result.description());
    return std::nullopt;
  }
  try {
    GuideBook book = ReadBook(doc);
    error.clear();
    return book;
  } catch (const Fault& f) {
    // A node's offset is that of its name; the place of an element is its "<".
    ptrdiff_t at = f.offset;
    // A root element that opens the file has offset 1; it steps back to 0 and is reported at 1:1.
    if (at > 0 && static_cast<size_t>(at) <= xml.size() && xml[at - 1] == '<') --at;
    error = fmt::sprintf("%s:%s: %s", std::string(file), Place(xml, at), f.what);
    return std::nullopt;
  }
}

// Returns a pointer either into kept_ or, when the source gives no version, into the caller's
// unkept, which must then outlive the pointer. Null means failure, with the reason in error_.
const GuideBook* Guide::Load(std::string_view asset_path, std::optional<GuideBook>& unkept) {
  std::string path(asset_path);
  if (!SafeAssetPath(path)) {
    error_ = "refused path \"" + path + "\"";
    engine_.log.Write("Guide: " + error_);
    return nullptr;
  }
  std::string rel = AssetRelativePath(path);
  AssetSource& source = engine_.assets();
  // Taken before the read: if the file changes in between, the newer text is kept under the older
  // version, and the next load sees a mismatch and parses again.
  const std::optional<std::uint64_t> version = source.Version(rel);
  std::string where = source.Where(rel);
  if (auto it = kept_.find(where); it != kept_.end()) {
    if (version && it->second.version == *version) {
      error_.clear();
      return &it->second.book;
    }
    // Dropped before reading, so a file that now fails to open or parse leaves no outdated book
    // behind.
    kept_.erase(it);
  }
  std::string text;
  if (!source.Read(rel, text)) {
    error_ = "cannot open " + where;
    return nullptr;
  }
  if (text.size() > kMaxFileSize) {
    error_ = where + ": larger than a description file may be";
    engine_.log.Write("Guide: " + error_);
    return nullptr;
  }
  unkept = Parse(text, path, error_);
  if (!unkept) {
    engine_.log.Write("Guide: " + error_);
    return nullptr;
  }
  if (!version) return &*unkept;
  // A file with a version is kept for the next read; the one just parsed is handed out as it.
  auto& kept = kept_.insert_or_assign(std::move(where), Kept{*version, std::move(*unkept)}).first->second;
  // Moving the book out leaves the optional engaged, and Read takes a filled unkept as the result,
  // so it has to be emptied.
  unkept.reset();
  return &kept.book;
}

std::optional<GuideBook> Guide::Read(std::string_view asset_path) {
  std::optional<GuideBook> unkept;
  const GuideBook* book = Load(asset_path, unkept);
  if (!book) return std::nullopt;
  if (unkept) return unkept;
  // A copy, so the caller can change its book without touching the kept one.
  return *book;
}

// Counts on the book in place, sparing the copy that Read makes of a kept book.
std::optional<size_t> Guide::PageCount(std::string_view asset_path) {
  std::optional<GuideBook> unkept;
  const GuideBook* book = Load(asset_path, unkept);
  if (!book) return std::nullopt;
  return book->PageCount();
}

Json Guide::ReadJson(std::string_view asset_path) {
  auto book = Read(asset_path);
  // A failed read gives a null Json, distinct from the object that even an empty book produces.
  return book ? book->ToJson() : Json();
}

}  // namespace curio::engine
