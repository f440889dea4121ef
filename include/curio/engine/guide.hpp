#pragma once
#include <optional>
#include <string>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <curio/engine/json.hpp>

namespace curio::engine {

class Engine;

// A strategy guide as its description file gives it.
struct GuidePage {
  std::string text;                 // lines separated by the mark "&nl&"
  std::vector<std::string> images;  // picture file names with their extension, at most Guide::kMaxImages
};

struct GuideChapter {
  std::string header;
  std::vector<GuidePage> pages;
};

struct GuideBook {
  std::string toc_header;              // the contents page's title
  std::vector<std::string> toc;        // the contents' entry titles, in display order
  std::vector<GuideChapter> chapters;  // in book order

  size_t PageCount() const;
  // The form the game reads: {toc: {header, chapters: [title...]},
  //                           chapters: [{header, pages: [{text, images: [{src}...]}...]}...]}.
  Json ToJson() const;
};

// The strategy-guide reader: turns a description file (XML, see assets/README.md) into a book.
class Guide {
 public:
  static constexpr size_t kMaxImages = 6;     // picture slots of a page
  static constexpr size_t kMaxContents = 10;  // entry slots of the contents page
  static constexpr size_t kMaxFileSize = 4 << 20;

  explicit Guide(Engine& engine) : engine_(engine) {}
  Guide(const Guide&) = delete;
  Guide& operator=(const Guide&) = delete;

  // Reads a description file by asset path ("assets/guide/book_en.xml"). Nothing when it cannot be read: a missing
  // file quietly (callers try the next one), a malformed one with a debug-log line that names the file and the
  // place. LastError() tells why either way.
  std::optional<GuideBook> Read(std::string_view asset_path);
  // The number of pages of the book Read would answer, without copying it; nothing when it cannot be read.
  std::optional<size_t> PageCount(std::string_view asset_path);
  // The same in the game's form; null when the file cannot be read.
  Json ReadJson(std::string_view asset_path);
  const std::string& LastError() const { return error_; }

  // Parses a description held in memory; `file` names it in the error, which is set when nothing is answered.
  static std::optional<GuideBook> Parse(std::string_view xml, std::string_view file, std::string& error);

 private:
  Engine& engine_;
  std::string error_;
  // The books read, by where they lie, with the version of the file each came from: a level start counts the
  // pages of one, and a look at the file is all it costs while the file stays as it was.
  struct Kept {
    std::uint64_t version = 0;
    GuideBook book;
  };
  std::unordered_map<std::string, Kept> kept_;
  // The book of a description file: the kept one, or one parsed into `unkept` when its file has no version to
  // keep it by. Null when it cannot be read, with `error_` telling why.
  const GuideBook* Load(std::string_view asset_path, std::optional<GuideBook>& unkept);
};

}  // namespace curio::engine
