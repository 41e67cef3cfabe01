// A hash map for big lookups (cells, names), laid out flat in one array.
//
// Open addressing with linear probing: a lookup usually touches one cache line, where a
// node-based std::unordered_map touches three. Insert and find only, no erase; the table doubles
// when it becomes half full. Hash may be weak in its low bits: every hash is mixed again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace corv {

template <typename Key, typename Value, typename Hash>
class FlatMap {
 public:
  explicit FlatMap(std::size_t expected = 0) { rebuild(capacityFor(expected)); }

  std::size_t size() const { return size_; }

  // The value of `key`, or nullptr.
  Value* find(const Key& key) { return const_cast<Value*>(std::as_const(*this).find(key)); }
  const Value* find(const Key& key) const {
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot.value;
    }
  }
  bool contains(const Key& key) const { return find(key) != nullptr; }

  // The value of `key`, inserted as `value` first when the key is new; and whether it was new.
  std::pair<Value*, bool> insert(const Key& key, Value value) {
    if (2 * (size_ + 1) > slots_.size()) rebuild(2 * slots_.size());
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.used && slot.key == key) return {&slot.value, false};
      if (!slot.used) {
        slot = {key, std::move(value), true};
        ++size_;
        return {&slot.value, true};
      }
    }
  }

 private:
  struct Slot {
    Key key{};
    Value value{};
    bool used = false;
  };

  static std::size_t capacityFor(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < 2 * expected + 2)
      capacity *= 2;
    return capacity;
  }

  // The splitmix64 finalizer, so that the low bits the mask keeps depend on every bit.
  std::size_t home(const Key& key) const {
    std::uint64_t h = static_cast<std::uint64_t>(Hash{}(key));
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return static_cast<std::size_t>(h) & mask_;
  }

  void rebuild(std::size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    size_ = 0;
    for (Slot& slot : old) {
      if (slot.used) insert(slot.key, std::move(slot.value));
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace corv
