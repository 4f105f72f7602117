/*
 * Gives each object a numbered slot, so that an id kept after its object has died can be
 * recognised as stale. Register fills a slot and returns its index with its current generation.
 * Release raises that generation and queues the slot for reuse.
 */
#include "engine/core/Handle.hpp"

#include <vector>

namespace engine {
namespace {
using Slot = detail::HandleSlot;
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
  ~Table() {  // handles read while statics are torn down then read as empty
    detail::handleSlots = nullptr;
    detail::handleSlotCount = 0;
  }
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

HandleId HandleTable::Register(Object* object) {
  Table& t = table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
    // push_back may move the array, so the view that Lookup reads is refreshed here.
    detail::handleSlots = t.slots.data();
    detail::handleSlotCount = static_cast<std::uint32_t>(t.slots.size());
  }
  t.slots[index].object = object;
  ++t.live;
  return HandleId{index, t.slots[index].generation};
}

void HandleTable::Release(HandleId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& s = t.slots[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  // A counter that wraps skips 0, which marks an empty handle.
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(id.index);
  --t.live;
}

std::size_t HandleTable::LiveCount() { return table().live; }

}  // namespace engine
