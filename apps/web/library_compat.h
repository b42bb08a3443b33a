#pragma once

// Debian's emscripten ships libc++ 13, which lacks a few C++20 library parts that
// the shared sources use. The web build includes this header first in every file
// and so supplies them; a newer libc++ has its own and skips all of it.

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace std {

template<class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}

namespace ranges {

struct find_function {
    template<class Range, class Value>
    constexpr auto operator()(Range&& range, const Value& value) const
    {
        return std::find(std::begin(range), std::end(range), value);
    }
};
inline constexpr find_function find {};

}

}

#endif
