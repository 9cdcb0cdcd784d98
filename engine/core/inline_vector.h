#pragma once
// A short list kept in place: the first N items live inside the object, more go to the heap.
// Component queries return one, so asking an object for its components allocates nothing.

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

template <class T, size_t N>
class InlineVector {
  public:
    void push_back(const T& value) {
        if (size_ < N) {
            inline_[size_] = value;
        } else {
            if (size_ == N) spill_.assign(inline_.begin(), inline_.end());
            spill_.push_back(value);
        }
        ++size_;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* data() const { return size_ <= N ? inline_.data() : spill_.data(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    const T& operator[](size_t i) const { return data()[i]; }
    const T& front() const { return data()[0]; }
    const T& back() const { return data()[size_ - 1]; }
    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

  private:
    std::array<T, N> inline_{};
    std::vector<T> spill_;  // every item once there are more than N
    size_t size_ = 0;
};

}  // namespace engine
