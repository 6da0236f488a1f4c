// The folders the power-cut model rebuilds from a few changes: what a flush of the file
// and a flush of the directory each make certain, and what they leave open.

#include "tests/reliability/power_cut_states.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using K = FileChangeKind;

FileChange Write(const char* path, long long offset, const char* bytes) { return {K::kWrite, path, {}, offset, bytes}; }
// The length travels in the offset field, where the replay of a truncation reads it.
FileChange Cut(const char* path, long long length) { return {K::kTruncate, path, {}, length, {}}; }
FileChange Flush(const char* path) { return {K::kSync, path, {}, 0, {}}; }
FileChange Change(K kind, const char* path, const char* to = "") { return {kind, path, to, 0, {}}; }
// The path is not looked up: a directory flush counts only by its place in the list.
FileChange FlushDirectory() { return {K::kSyncDirectory, ".", {}, 0, {}}; }

struct Case {
  const char* name;
  std::vector<FileChange> changes;
  // A set, because several choices can give the same folder.
  std::set<Folder> expected;  // the distinct folders of a cut after the last change
};

void ExpectStates(const Folder& start, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::set<Folder> folders;
    // No case here comes near 256 combinations, so none is sampled and the comparison is exact.
    ForEachPowerCutState(start, c.changes, 256, [&](std::size_t k, const Folder& f) {
      // Earlier cuts are visited too but not compared.
      if (k == c.changes.size()) folders.insert(f);
    });
    EXPECT_EQ(folders, c.expected) << c.name;
  }
}

// In the unflushed cut back after a write, two open changes give five choices but three folders:
// "abcdef", "abcdefg" and "abcdefgh", then "abcdef" twice more, since a truncation is never torn
// and counts as done in both of the last choices.
TEST(PowerCutStates, TruncationIsCertainOnlyAfterTheFilesFlush) {
  ExpectStates(Folder{{"L", "abcdef"}}, {
      {"a cut alone may be lost", {Cut("L", 3)}, {{{"L", "abcdef"}}, {{"L", "abc"}}}},
      {"a flush keeps it", {Cut("L", 3), Flush("L")}, {{{"L", "abc"}}}},
      {"a directory flush does not", {Cut("L", 3), FlushDirectory()}, {{{"L", "abcdef"}}, {{"L", "abc"}}}},
      {"the writes after a kept cut are open",
       {Cut("L", 3), Flush("L"), Write("L", 3, "XY")},
       {{{"L", "abc"}}, {{"L", "abcX"}}, {{"L", "abcXY"}}}},
      {"a cut back after a write: none, the write, half of it, or both",
       {Write("L", 6, "gh"), Cut("L", 6)},
       {{{"L", "abcdef"}}, {{"L", "abcdefg"}}, {{"L", "abcdefgh"}}}},
      {"a cut back after a write, flushed", {Write("L", 6, "gh"), Cut("L", 6), Flush("L")}, {{{"L", "abcdef"}}}},
  });
}

// In the rename case T's bytes and name are flushed first, so only the rename is open and L is
// whole either way. Without the flush of T, the renamed L could also be empty or hold just "n".
TEST(PowerCutStates, NamesAreCertainOnlyAfterTheDirectorysFlush) {
  ExpectStates(Folder{{"L", "old"}}, {
      {"a new file may not be there", {Change(K::kCreate, "N")}, {{{"L", "old"}}, {{"L", "old"}, {"N", ""}}}},
      {"a flushed new file is", {Change(K::kCreate, "N"), FlushDirectory()}, {{{"L", "old"}, {"N", ""}}}},
      {"a file flush does not make the name certain",
       {Change(K::kCreate, "N"), Write("N", 0, "x"), Flush("N")},
       {{{"L", "old"}}, {{"L", "old"}, {"N", "x"}}}},
      {"a removal may not have happened", {Change(K::kRemove, "L")}, {{{"L", "old"}}, {}}},
      {"a flushed removal has", {Change(K::kRemove, "L"), FlushDirectory()}, {{}}},
      {"a rename is old or new",
       {Change(K::kCreate, "T"), Write("T", 0, "new"), Flush("T"), FlushDirectory(), Change(K::kRename, "T", "L")},
       {{{"L", "old"}, {"T", "new"}}, {{"L", "new"}}}},
  });
}

}  // namespace
