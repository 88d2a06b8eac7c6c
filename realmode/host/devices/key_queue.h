// Typed keys waiting to be read, oldest first.
#pragma once

#include <stdint.h>

#include <deque>

class KeyQueue {
 public:
  void push(uint8_t key) { keys_.push_back(key); }
  bool empty() const { return keys_.empty(); }
  uint8_t peek() const { return keys_.front(); }
  uint8_t take() {
    uint8_t key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void clear() { keys_.clear(); }

 private:
  std::deque<uint8_t> keys_;
};
