/*
 * Checks what happens to an event's handler list when it changes while the event is being raised,
 * and when the object that owns handlers is destroyed. Handlers write to a log or counter, and the
 * order or count found there is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/runtime/Runtime.hpp"

using namespace engine;

TEST(Event, SubscriptionOrderAndChangesDuringARaise) {
  Event<int> e;
  e.Invoke(1);  // nothing subscribed: nothing happens
  std::vector<std::string> log;
  SubscriptionId second = 0, late = 0;
  e.Subscribe([&](int v) { log.push_back("first " + std::to_string(v)); });
  // Captured by reference because the id is known only once Subscribe has returned.
  second = e.Subscribe([&](int v) {
    log.push_back("second " + std::to_string(v));
    e.Unsubscribe(second);  // itself
  });
  SubscriptionId third = 0;
  third = e.Subscribe([&](int v) { log.push_back("third " + std::to_string(v)); });
  e.Subscribe([&](int v) {
    log.push_back("fourth " + std::to_string(v));
    // Subscribed during the first raise, it runs from the second on; the check on late keeps it to
    // one subscription.
    if (!late) late = e.Subscribe([&](int w) { log.push_back("late " + std::to_string(w)); });
  });
  e.Subscribe([&](int) { e.Unsubscribe(third); });  // after third ran this time
  e.Invoke(1);
  e.Invoke(2);
  const std::vector<std::string> want = {"first 1", "second 1", "third 1", "fourth 1",
                                         "first 2", "fourth 2", "late 2"};
  EXPECT_EQ(log, want);
  // Left over are first, fourth, the remover of third, and late.
  EXPECT_EQ(e.HandlerCount(), 4u);

  // A handler removing a later one during the raise stops it running in that very raise.
  Event<> f;
  int ran = 0;
  SubscriptionId victim = 0;
  f.Subscribe([&] { f.Unsubscribe(victim); });
  victim = f.Subscribe([&] { ++ran; });
  f.Invoke();
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(f.HandlerCount(), 1u);
}

TEST(Event, OwnedHandlersDropWhenTheOwnerDies) {
  Runtime rt;
  GameObject& g = rt.ActiveScene().CreateObject("Listener");
  Event<> e;
  int calls = 0;
  e.Subscribe(g, [&] { ++calls; });
  e.Subscribe(g, [&] { ++calls; });
  e.Invoke();
  rt.ActiveScene().Destroy(g);
  // The frame completes the destruction, so only the first raise reaches the two handlers.
  rt.Frame(0.02f);
  e.Invoke();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(e.HandlerCount(), 0u);
}
