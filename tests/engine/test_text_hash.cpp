#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/text_hash.hpp"

using curio::engine::TextHash;

// Every byte of a name counts, whatever its length: one byte changed anywhere gives another value.
TEST(TextHash, EveryByteOfANameOfAnyLengthCounts) {
  const TextHash hash;
  for (size_t n = 1; n <= 80; ++n) {
    std::string name;
    for (size_t i = 0; i < n; ++i) name += static_cast<char>('a' + i % 26);
    const size_t base = hash(name);
    for (size_t i = 0; i < n; ++i) {
      std::string other = name;
      other[i] = '_';
      EXPECT_NE(hash(other), base) << "length " << n << ", byte " << i;
    }
  }
}

// A view is hashed by its own bytes only (nothing past its end is read into the value), so a key found through a
// view of a longer text meets the same key kept as a string; names that are prefixes of each other differ.
TEST(TextHash, AViewOfALongerTextHashesAsItsOwnBytesAndPrefixesDiffer) {
  const TextHash hash;
  const std::string text = "obj_rm_souvenirshop1_exoticdolls_eye_left_pupil_highlight";
  std::set<size_t> seen;
  for (size_t n = 0; n <= text.size(); ++n) {
    const std::string own = text.substr(0, n);
    EXPECT_EQ(hash(std::string_view(text).substr(0, n)), hash(own)) << "length " << n;
    EXPECT_TRUE(seen.insert(hash(own)).second) << "length " << n;
  }
}
