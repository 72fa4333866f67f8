#include "platform/interrupt_cleanup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

TEST(InterruptCleanup, TheTableIsFixedAndSlotsAreReused) {
  std::vector<int> slots;
  for (int i = 0; i < kInterruptCleanupSlots; ++i) {
    const int slot = RemoveOnInterrupt("never-made-" + std::to_string(i) + ".tmp");
    ASSERT_GE(slot, 0) << i;
    slots.push_back(slot);
  }
  EXPECT_EQ(-1, RemoveOnInterrupt("one-too-many.tmp"));
  KeepOnInterrupt(slots[3]);
  EXPECT_EQ(slots[3], RemoveOnInterrupt("in-a-freed-slot.tmp"));
  for (const int slot : slots) KeepOnInterrupt(slot);
  // A name longer than the table keeps is refused, not cut short.
  EXPECT_EQ(-1, RemoveOnInterrupt(std::string(kInterruptCleanupNameBytes, 'n')));
  KeepOnInterrupt(-1);
  {
    RemovedOnInterrupt held("held.tmp");
    RemovedOnInterrupt other("other.tmp");
  }
  // Both slots came free again with their holders.
  for (int i = 0; i < kInterruptCleanupSlots; ++i) slots[static_cast<std::size_t>(i)] = RemoveOnInterrupt("again.tmp");
  EXPECT_EQ(-1, RemoveOnInterrupt("again.tmp"));
  for (const int slot : slots) KeepOnInterrupt(slot);
}

}  // namespace
}  // namespace quorvane
