#pragma once
// The number of LF bytes in bytes held in memory: sixteen at a time where the processor
// has SSE2 (every x86-64 has), else one at a time.

#include <cstddef>
#include <string_view>

std::size_t CountLineEndsOneByOne(std::string_view bytes);
// The same count, by the widest way this build has.
std::size_t CountLineEnds(std::string_view bytes);
