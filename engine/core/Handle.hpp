#pragma once
// Generational handles: the only way code outside the scene graph refers to an object or behaviour
// that may die. A handle reads as empty once its target is destroyed, even if the slot is reused.
#include <cstdint>
#include <type_traits>

namespace engine {

class Object;

struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const HandleId&) const = default;
};

namespace detail {
struct HandleSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// A view of the table's slots for Lookup, which runs for every handle read (many times a frame) and
// so is inline and free of a function-local static's guard. Register keeps it current; slot 0 is
// never handed out and its generation (1) never matches an empty handle's (0).
inline const HandleSlot* handleSlots = nullptr;
inline std::uint32_t handleSlotCount = 0;
}  // namespace detail

// Process-wide slot table. Main thread only, like everything in the scene graph.
class HandleTable {
 public:
  static HandleId Register(Object* object);
  static void Release(HandleId id);
  static Object* Lookup(HandleId id) {
    if (id.index >= detail::handleSlotCount) return nullptr;
    const detail::HandleSlot& s = detail::handleSlots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  static std::size_t LiveCount();
};

// Every scene object, transform and behaviour derives from Object and so owns a handle slot.
class Object {
 public:
  Object() : id_(HandleTable::Register(this)) {}
  virtual ~Object() { HandleTable::Release(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  HandleId GetHandleId() const { return id_; }

 private:
  HandleId id_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : id_(target ? static_cast<const Object*>(target)->GetHandleId() : HandleId{}) {}
  Handle(T& target) : id_(static_cast<const Object&>(target).GetHandleId()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  // The target, or nullptr once it has been destroyed.
  T* Get() const {
    Object* o = HandleTable::Lookup(id_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return id_ == other.id_; }
  bool IsSet() const { return id_.generation != 0; }  // was ever assigned, alive or not
  void Reset() { id_ = {}; }
  HandleId Id() const { return id_; }

 private:
  HandleId id_;
};

// Safe downcast of a handle: empty if the target is not a U.
template <class U, class T>
Handle<U> HandleCast(const Handle<T>& h) {
  return Handle<U>(dynamic_cast<U*>(h.Get()));
}

}  // namespace engine
