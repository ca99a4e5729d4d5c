// The standard coroutine types, from <coroutine>, or where the C++ library keeps them only under
// std::experimental (the browser build's), from there: sequences use them through these names.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace playrooms {
template <class Promise = void>
using coroutine_handle = std::coroutine_handle<Promise>;
using suspend_always = std::suspend_always;
}  // namespace playrooms
#else
#include <experimental/coroutine>
namespace playrooms {
template <class Promise = void>
using coroutine_handle = std::experimental::coroutine_handle<Promise>;
using suspend_always = std::experimental::suspend_always;
}  // namespace playrooms
#endif
