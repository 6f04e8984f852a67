#pragma once

// The longest text an expression may make. Texts are built on the UI thread from what a
// document asks for, so a function or operator that would go past this fails its evaluation
// (which then yields none and is reported) instead of exhausting memory.

#include <cstddef>
#include <string_view>

namespace tovik::language {

inline constexpr std::size_t kTovikMaxTextLength = 16'000'000;

// Throws std::length_error, naming `what`, when a text of `length` bytes would be too long.
void ensureTovikTextFits(std::size_t length, std::string_view what);

}  // namespace tovik::language
