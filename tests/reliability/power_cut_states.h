#pragma once
// The folders a power cut can leave at each point of a run's file changes, rebuilt from
// the folder the run started in:
// - the bytes written to a file are on disk up to the file's last flush; the writes after
//   it survive as any prefix of them: none, all, or up to and including any one of them,
//   each also with the first half of the next write (torn by the cut);
// - a new name, a rename, a link or a removal is on disk for certain only once the
//   directory was flushed after it; before that each may or may not have happened,
//   independently of the others.
// A position with more combinations than the limit is sampled: every choice at its
// least and at its most, each single choice through all its values with the others at
// their least and at their most, then evenly drawn combinations up to the limit.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/data/file_change_observer.h"

using Folder = std::map<std::string, std::string>;

struct PowerCutCount {
  std::size_t states = 0;              // folders visited, identical ones included
  std::size_t positions_sampled = 0;   // positions with more combinations than the limit
  std::size_t largest_position = 0;    // the most combinations one position had
};

// Visits every state for k = 0 .. changes.size(): the power cut after the first k changes.
PowerCutCount ForEachPowerCutState(const Folder& start, const std::vector<FileChange>& changes, std::size_t limit,
                                   const std::function<void(std::size_t k, const Folder&)>& visit);

// The folder with every change on disk.
Folder ReplayAll(const Folder& start, const std::vector<FileChange>& changes);
