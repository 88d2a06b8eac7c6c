// The key queue holds what a PC's keyboard buffer holds, oldest first, also after its ring of
// 15 places has wrapped around.
#include "realmode/host/devices/key_queue.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyQueue, HoldsFifteenKeysOldestFirstAndRefusesMore) {
  KeyQueue keys;
  for (uint8_t key = 0; key < 10; ++key) keys.push(key);
  for (uint8_t key = 0; key < 7; ++key) EXPECT_EQ(keys.take(), key);  // the ring moves on
  for (uint8_t key = 10; key < 22; ++key) EXPECT_TRUE(keys.push(key)) << int(key);
  EXPECT_TRUE(keys.full());
  EXPECT_EQ(keys.room(), 0u);
  EXPECT_FALSE(keys.push(99)) << "a sixteenth key";
  for (uint8_t key = 7; key < 22; ++key) EXPECT_EQ(keys.take(), key);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(keys.room(), KeyQueue::capacity);
}

}  // namespace
