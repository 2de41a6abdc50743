/*
 * Checks that ThreadScope tracks its live objects per thread: Innermost() gives the newest one,
 * ending a nested block brings the hidden outer object back, and a second thread starts with none
 * and leaves the first thread's object in place.
 */
#include "platform/thread_scope.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Collector : ThreadScope<Collector> {
  int id = 0;
  explicit Collector(int i) : id(i) {}
};

TEST(ThreadScope, TheInnermostAliveIsActiveAndTheOneItHidComesBack) {
  EXPECT_EQ(Collector::Innermost(), nullptr);
  {
    Collector outer(1);
    EXPECT_EQ(Collector::Innermost(), &outer);
    {
      Collector inner(2);
      EXPECT_EQ(Collector::Innermost(), &inner);
      EXPECT_EQ(Collector::Innermost()->id, 2);
    }
    EXPECT_EQ(Collector::Innermost(), &outer);
  }
  EXPECT_EQ(Collector::Innermost(), nullptr);
}

TEST(ThreadScope, AnotherThreadSeesNoneOfThisThreadsObjects) {
  Collector here(1);
  // Starts non-null, so the null expected after the join can only come from the other thread's own
  // call.
  const Collector* seen = &here;
  bool ownThere = false;
  std::thread([&] {
    seen = Collector::Innermost();
    Collector there(2);
    ownThere = Collector::Innermost() == &there;
  }).join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_TRUE(ownThere);
  EXPECT_EQ(Collector::Innermost(), &here);
}

}  // namespace
