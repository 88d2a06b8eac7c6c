// Typed keys waiting to be read, oldest first. It holds what a PC's BIOS keyboard buffer
// holds, 15 keys; the front ends take input only while it has room, so the rest waits where
// it came from (a pipe, the terminal).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <array>

class KeyQueue {
 public:
  static constexpr size_t capacity = 15;

  // False, and the key is lost, when the queue is full.
  bool push(uint8_t key) {
    if (full()) return false;
    keys_[(first_ + count_) % capacity] = key;
    ++count_;
    return true;
  }
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ == capacity; }
  size_t room() const { return capacity - count_; }
  uint8_t peek() const { return keys_[first_]; }
  uint8_t take() {
    uint8_t key = keys_[first_];
    first_ = (first_ + 1) % capacity;
    --count_;
    return key;
  }
  void clear() { count_ = 0; }

 private:
  std::array<uint8_t, capacity> keys_{};
  size_t first_ = 0;
  size_t count_ = 0;
};
