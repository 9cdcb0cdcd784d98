#pragma once
// The coroutine library: <coroutine> where the standard library has it, else the experimental one
// (the browser build's C++ library), its names brought into std so code spells them one way.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
