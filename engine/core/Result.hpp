#pragma once
// Result<T>: a value or an error message, for failures that cross module boundaries (no exceptions).
//   Result<int> r = Parse(...);
//   if (!r) { Log::Error(r.Error()); return; }
//   Use(*r);
// Result<void> carries only success or the message.
#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Failure {
  std::string message;
};

inline Failure Fail(std::string message) { return Failure{std::move(message)}; }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : v_(std::in_place_index<1>, std::move(failure.message)) {}

  bool Ok() const { return v_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  T& Value() {
    assert(Ok());
    return std::get<0>(v_);
  }
  const T& Value() const {
    assert(Ok());
    return std::get<0>(v_);
  }
  T& operator*() { return Value(); }
  const T& operator*() const { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  // Empty when Ok().
  const std::string& Error() const {
    static const std::string none;
    return Ok() ? none : std::get<1>(v_);
  }

 private:
  std::variant<T, std::string> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : error_(std::move(failure.message)), ok_(false) {}
  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  std::string error_;
  bool ok_ = true;
};

}  // namespace engine
