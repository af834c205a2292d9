#pragma once
// The standard coroutine types under one name, `coro`. The web toolchain's C++ library (libc++ 13) has
// them only in <experimental/coroutine>, which is also where its compiler looks them up.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
