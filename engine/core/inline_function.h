/*
 * Erases a callable's type behind a static table of three functions: invoke, move and destroy. The
 * converting constructor decides where the callable lives and picks the matching table; calls,
 * moves and destruction then go through that table without knowing the type. A null table pointer
 * is the empty state, and the storage holds nothing meaningful while it is null.
 */
#pragma once
// A callable kept in place: like a move-only std::function, but a callable of up to Size bytes
// (a lambda holding a few handles) lives inside the object instead of on the heap. Larger ones
// still work and go to the heap. Calling an empty one throws std::bad_function_call.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Size = 48>
class InlineFunction;

template <class R, class... Args, size_t Size>
class InlineFunction<R(Args...), Size> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InlineFunction(F&& f) {
        using T = std::decay_t<F>;
        if constexpr (requires { f == nullptr; }) {
            if (f == nullptr) return;  // an empty std::function or function pointer
        }
        if constexpr (Fits<T>) {
            ::new (static_cast<void*>(storage_)) T(std::forward<F>(f));
            ops_ = &kInlineOps<T>;
        } else {
            *reinterpret_cast<T**>(storage_) = new T(std::forward<F>(f));
            ops_ = &kHeapOps<T>;
        }
    }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // Without this check, a self-move would destroy the callable before moving it.
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // The const_cast lets a mutable lambda change its own state even through a const wrapper.
    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->invoke(const_cast<std::byte*>(storage_), std::forward<Args>(args)...);
    }

  private:
    struct Ops {
        R (*invoke)(std::byte* storage, Args&&... args);
        // Also ends the callable's life at `from`, so the source must not be destroyed again
        // afterwards.
        void (*move)(std::byte* from, std::byte* to) noexcept;
        void (*destroy)(std::byte* storage) noexcept;
    };

    // Moving the wrapper is noexcept, so a type whose move may throw goes to the heap, where only
    // its pointer moves. With the default Size, a lambda holding six 8-byte pointers (48 bytes)
    // fits and one holding seven does not.
    template <class T>
    static constexpr bool Fits =
        sizeof(T) <= Size &&
        alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

    template <class T>
    static constexpr Ops kInlineOps{
        [](std::byte* s, Args&&... args) -> R {
            return std::invoke(*std::launder(reinterpret_cast<T*>(s)), std::forward<Args>(args)...);
        },
        [](std::byte* from, std::byte* to) noexcept {
            T* f = std::launder(reinterpret_cast<T*>(from));
            ::new (static_cast<void*>(to)) T(std::move(*f));
            f->~T();
        },
        [](std::byte* s) noexcept { std::launder(reinterpret_cast<T*>(s))->~T(); },
    };
    template <class T>
    static constexpr Ops kHeapOps{
        [](std::byte* s, Args&&... args) -> R {
            return std::invoke(**reinterpret_cast<T**>(s), std::forward<Args>(args)...);
        },
        [](std::byte* from, std::byte* to) noexcept {
            *reinterpret_cast<T**>(to) = *reinterpret_cast<T**>(from);
        },
        [](std::byte* s) noexcept { delete *reinterpret_cast<T**>(s); },
    };

    // This object must be empty on entry, since whatever it held would be overwritten without
    // being destroyed. Clearing other's table keeps its destructor from destroying the callable a
    // second time.
    void MoveFrom(InlineFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    // The table pointer is cleared before destroy runs, so a callable whose destructor reaches
    // back to this wrapper finds it empty.
    void Reset() noexcept {
        if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
    }

    // At least a pointer wide, because the heap case keeps its pointer here even when Size is
    // smaller.
    alignas(std::max_align_t) std::byte storage_[Size < sizeof(void*) ? sizeof(void*) : Size];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
