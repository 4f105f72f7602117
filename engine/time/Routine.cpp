/*
 * Resumes a routine's innermost frame, looping while children start or finish, and marks the whole
 * chain failed when an exception escapes.
 */
#include "engine/time/Routine.hpp"

#include <exception>

#include "engine/core/Log.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  root->failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Write(LogLevel::Error, "Routine", std::string("a routine ended with an exception: ") + e.what());
  } catch (...) {
    Log::Write(LogLevel::Error, "Routine", "a routine ended with an unknown exception");
  }
}

void Routine::Resume() {
  if (Done()) return;
  promise_type& p = handle_.promise();
  // No awaiter has set a frame before the first resume, so it begins with the root.
  if (!p.current) p.current = handle_;
  p.wait = {};
  do {
    p.handOver = false;
    p.current.resume();
  } while (p.handOver && !p.failed);
}

}  // namespace engine
