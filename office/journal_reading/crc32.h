#pragma once
// CRC-32 (the reflected polynomial 0xEDB88320) of bytes, on the running register: the
// caller inverts before and after. Three ways that give the same register: eight bytes
// at a time by tables; where the processor has carry-less multiplication, 64 bytes at a
// time by folding (several times faster over a year's journal); and where it multiplies
// two lanes at once (VPCLMULQDQ with AVX2), 128 bytes at a time by wide folding (about
// twice as fast again).

#include <cstddef>
#include <cstdint>

namespace crc32 {

std::uint32_t UpdateByTables(std::uint32_t crc, const unsigned char* p, std::size_t n);
// Whether UpdateByFolding may run on this machine.
bool FoldingAvailable();
// Only where FoldingAvailable(); any n (the tail after the last 16 bytes goes by tables).
std::uint32_t UpdateByFolding(std::uint32_t crc, const unsigned char* p, std::size_t n);
// Whether UpdateByWideFolding may run on this machine.
bool WideFoldingAvailable();
// Only where WideFoldingAvailable(); any n (less than 128 bytes goes by UpdateByFolding).
std::uint32_t UpdateByWideFolding(std::uint32_t crc, const unsigned char* p, std::size_t n);
// The fastest of the three this machine has.
std::uint32_t Update(std::uint32_t crc, const unsigned char* p, std::size_t n);

}  // namespace crc32
