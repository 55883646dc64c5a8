#pragma once

#include <cstddef>
#include <ranges>

namespace ListExtensions {

// A lazy view of function(index, element) over the list, in order.
template <typename List, typename Function> auto mapIndexed(const List &list, Function function) {
    return std::views::iota(std::size_t{0}, std::size(list)) |
           std::views::transform([&list, function](std::size_t index) {
               return function(index, *std::next(std::begin(list), static_cast<std::ptrdiff_t>(index)));
           });
}

} // namespace ListExtensions
