/*
 * Decides from the find count and two saved flags which objects can be found or pressed.
 */
#include "game/levels/level2/ho_bookpicture2/bookpicture_rules.hpp"

#include "game/levels/level2/saved_fields.hpp"

namespace curio::game {

namespace {
// A missing key or a non-boolean value counts as false.
bool True(const engine::Json& entry, const char* key) {
  const engine::Json* v = level2::Field(entry, key);
  return v && v->is_boolean() && v->get<bool>();
}
}  // namespace

BookpictureRules::Guards BookpictureRules::ReadGuards(const engine::Json& entry) {
  return {True(entry, "papers_removed"), True(entry, "spider_removed")};
}

bool BookpictureRules::MayFind(int task, Guards guards) {
  if (task == kSpiderTask) return guards.spider_removed;
  if (task == kLeafletTask) return guards.papers_removed;
  return task >= 1 && task <= kTasks;
}

// With no finds the limit is 7, so objects 1 to 6 qualify; after three it is 10, which lets in
// object 9.
bool BookpictureRules::TakesInput(int task, bool is_found, int found, Guards guards) {
  return !is_found && task < kWindow + 1 + found && MayFind(task, guards);
}

}  // namespace curio::game
