
/*
 * Checks that a token reports its end once its owner is destroyed or ended early, and that neither
 * copying nor assigning an owner ties two lifetimes together.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/async/lifetime.h"

namespace base {
namespace async_lifetime_test {

TEST(Lifetime, TokensEndWithTheOwnerOrWhenItEndsEarly) {
  // Declared outside the block so that it can still be asked after its owner is gone.
  LifetimeToken kept;
  {
    Lifetime owner;
    kept = owner.token();
    EXPECT_TRUE(kept.alive());
    const LifetimeToken copy = kept;
    EXPECT_FALSE(copy.ended());
  }
  EXPECT_TRUE(kept.ended()) << "the owner was destroyed";

  Lifetime disposed;
  const LifetimeToken before = disposed.token();
  disposed.end();
  EXPECT_TRUE(before.ended());
  EXPECT_TRUE(disposed.token().ended()) << "a token asked for after the end is ended too";
  EXPECT_TRUE(LifetimeToken().ended());
}

TEST(Lifetime, ACopiedOwnerHasALifetimeOfItsOwn) {
  auto first = std::make_unique<Lifetime>();
  Lifetime second = *first;
  const LifetimeToken ofFirst = first->token();
  const LifetimeToken ofSecond = second.token();
  first.reset();
  EXPECT_TRUE(ofFirst.ended());
  EXPECT_TRUE(ofSecond.alive());
  Lifetime assigned;
  const LifetimeToken ofAssigned = assigned.token();
  // The token was taken before this assignment, so it would end below if the assignment replaced
  // or shared the lifetime.
  assigned = second;
  second.end();
  EXPECT_TRUE(ofAssigned.alive()) << "assignment keeps the owner's own lifetime";
}

}  // namespace async_lifetime_test
}  // namespace base
