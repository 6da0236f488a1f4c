/*
 * Rebuilds the folders a cut can leave by replaying a recorded list of changes. Follow runs the
 * list once and ties each change to a file number, so later steps need not care which name the
 * file had at the time. For a cut position, At splits the earlier changes into certain and open
 * ones, Choices lists the ways the open ones can turn out, and Build turns one such way into a
 * folder. Position points into the Timeline, which must therefore outlive it and stay unchanged.
 */
#include "tests/reliability/power_cut_states.h"

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

namespace {

struct DataOp {
  // Index in the list of changes; comparing it with the cut and with the flushes decides whether
  // the operation is certain, open or not yet run.
  std::size_t at;
  bool write;  // else a truncation to offset
  long long offset;
  std::string bytes;
};

struct DirOp {
  std::size_t at;
  FileChangeKind kind;
  std::string name, to;
  // Kept with the operation so that a rename can be applied even when the creation of its old name
  // was lost.
  int inode;
};

// The changes with the file (inode) each one touched, found by running them in order.
struct Timeline {
  std::map<std::string, int> start_names;
  std::vector<std::string> start_content;  // by inode; empty for a file made in the run
  std::vector<std::vector<DataOp>> data;   // by inode
  std::vector<std::vector<std::size_t>> syncs;
  std::vector<DirOp> dir_ops;
  std::vector<std::size_t> dir_syncs;
};

// Throws instead of making the file: a change to an unknown name means the list does not fit the
// start folder.
int InodeOf(const std::map<std::string, int>& names, const std::string& name) {
  const auto it = names.find(name);
  if (it == names.end()) throw std::logic_error("a change to a file that is not there: " + name);
  return it->second;
}

Timeline Follow(const Folder& start, const std::vector<FileChange>& changes) {
  Timeline t;
  // The three vectors grow together, so an inode is a valid index into each of them.
  auto new_inode = [&t](std::string content) {
    t.start_content.push_back(std::move(content));
    t.data.emplace_back();
    t.syncs.emplace_back();
    return static_cast<int>(t.start_content.size()) - 1;
  };
  for (const auto& [name, bytes] : start) t.start_names[name] = new_inode(bytes);
  // The names as the run itself saw them, each change taking effect at once; used only to find the
  // inode a path stood for.
  std::map<std::string, int> live = t.start_names;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const FileChange& c = changes[i];
    switch (c.kind) {
      case FileChangeKind::kCreate: {
        // A name that already exists gets a fresh inode too. The old bytes stay with the old inode
        // and come back when the creation is lost.
        const int inode = new_inode({});
        live[c.path] = inode;
        t.dir_ops.push_back({i, c.kind, c.path, {}, inode});
        break;
      }
      case FileChangeKind::kWrite:
      case FileChangeKind::kTruncate:
        t.data[InodeOf(live, c.path)].push_back({i, c.kind == FileChangeKind::kWrite, c.offset, c.bytes});
        break;
      case FileChangeKind::kSync:
        t.syncs[InodeOf(live, c.path)].push_back(i);
        break;
      case FileChangeKind::kRename:
      case FileChangeKind::kLink: {
        const int inode = InodeOf(live, c.path);
        t.dir_ops.push_back({i, c.kind, c.path, c.to, inode});
        // After a link both names share one inode, so a write through either shows under both.
        live[c.to] = inode;
        if (c.kind == FileChangeKind::kRename) live.erase(c.path);
        break;
      }
      case FileChangeKind::kRemove:
        t.dir_ops.push_back({i, c.kind, c.path, {}, InodeOf(live, c.path)});
        live.erase(c.path);
        break;
      case FileChangeKind::kSyncDirectory:
        t.dir_syncs.push_back(i);
        break;
    }
  }
  return t;
}

void Apply(std::string& content, const DataOp& op) {
  if (!op.write) {
    content.resize(static_cast<std::size_t>(op.offset));
    return;
  }
  const auto end = static_cast<std::size_t>(op.offset) + op.bytes.size();
  // The growth makes the replace valid and fills with zero bytes. "abc" with "XY" at offset 3
  // grows to 5 bytes, then the last two are replaced; bytes behind a write in the middle stay.
  if (content.size() < end) content.resize(end);
  content.replace(static_cast<std::size_t>(op.offset), op.bytes.size(), op.bytes);
}

// The first half of a write; a truncation is never torn.
DataOp Torn(const DataOp& op) {
  DataOp torn = op;
  // Rounds down: 3 bytes tear to 1, a single byte to none.
  if (op.write) torn.bytes.resize(op.bytes.size() / 2);
  return torn;
}

void Apply(std::map<std::string, int>& names, const DirOp& op) {
  // The name goes only if it still stands for this inode. With T renamed to L and L then removed,
  // a lost rename and a surviving removal leave the old L alone, as it is another inode.
  auto drop_if_same = [&names](const std::string& name, int inode) {
    const auto it = names.find(name);
    if (it != names.end() && it->second == inode) names.erase(it);
  };
  switch (op.kind) {
    case FileChangeKind::kCreate:
      names[op.name] = op.inode;
      break;
    case FileChangeKind::kRename:
      drop_if_same(op.name, op.inode);
      names[op.to] = op.inode;
      break;
    case FileChangeKind::kLink:
      names[op.to] = op.inode;
      break;
    // A removal; Follow records no other kind here.
    default:
      drop_if_same(op.name, op.inode);
      break;
  }
}

// What is certain at a cut position and what may go either way.
struct Position {
  std::vector<const DirOp*> dir_durable, dir_open;
  std::vector<std::vector<const DataOp*>> data_durable, data_open;  // by inode
  // The choices: first one per open directory change (0 or 1), then one per file with
  // open writes (how many of them survive).
  std::vector<int> inode_of_choice;
  std::vector<std::size_t> choice_sizes;
};

Position At(const Timeline& t, std::size_t k) {
  Position p;
  // Stays 0 without a flush before the cut, which leaves each directory change open.
  std::size_t dir_sync = 0;  // changes before this index are durable
  for (std::size_t s : t.dir_syncs)
    if (s < k) dir_sync = s;
  for (const DirOp& op : t.dir_ops) {
    if (op.at >= k) break;
    (op.at < dir_sync ? p.dir_durable : p.dir_open).push_back(&op);
  }
  for (std::size_t i = 0; i < p.dir_open.size(); ++i) p.choice_sizes.push_back(2);
  p.data_durable.resize(t.data.size());
  p.data_open.resize(t.data.size());
  for (std::size_t inode = 0; inode < t.data.size(); ++inode) {
    std::size_t synced = 0;
    bool any = false;
    for (std::size_t s : t.syncs[inode])
      if (s < k) synced = s, any = true;
    for (const DataOp& op : t.data[inode]) {
      if (op.at >= k) break;
      (any && op.at < synced ? p.data_durable : p.data_open)[inode].push_back(&op);
    }
    if (!p.data_open[inode].empty()) {
      p.inode_of_choice.push_back(static_cast<int>(inode));
      // Two open writes give 5 values: 0 none, 1 half the first, 2 the first, 3 the first and half
      // the second, 4 both. The highest is even, so Build never tears a write past the last.
      p.choice_sizes.push_back(2 * p.data_open[inode].size() + 1);
    }
  }
  return p;
}

Folder Build(const Timeline& t, const Position& p, const std::vector<std::size_t>& choice) {
  std::map<std::string, int> names = t.start_names;
  std::vector<const DirOp*> applied = p.dir_durable;
  for (std::size_t i = 0; i < p.dir_open.size(); ++i)
    if (choice[i] == 1) applied.push_back(p.dir_open[i]);
  std::sort(applied.begin(), applied.end(), [](const DirOp* a, const DirOp* b) { return a->at < b->at; });
  for (const DirOp* op : applied) Apply(names, *op);
  const std::size_t next_open = p.dir_open.size();
  // Content is rebuilt by inode, whether or not a name for it survived.
  std::vector<std::string> content = t.start_content;
  for (std::size_t inode = 0; inode < content.size(); ++inode)
    for (const DataOp* op : p.data_durable[inode]) Apply(content[inode], *op);
  // Choice 2n keeps n of the open writes whole; 2n + 1 keeps them and the first half of
  // the next one, a write torn by the cut.
  for (std::size_t c = 0; c < p.inode_of_choice.size(); ++c) {
    const int inode = p.inode_of_choice[c];
    const std::size_t kept = choice[next_open + c] / 2;
    for (std::size_t n = 0; n < kept; ++n) Apply(content[inode], *p.data_open[inode][n]);
    if (choice[next_open + c] % 2 == 1) Apply(content[inode], Torn(*p.data_open[inode][kept]));
  }
  Folder folder;
  // A file whose names were all lost drops out here; a linked one appears once under each name.
  for (const auto& [name, inode] : names) folder[name] = content[inode];
  return folder;
}

// All combinations, or the sample described in the header.
std::vector<std::vector<std::size_t>> Choices(const std::vector<std::size_t>& sizes, std::size_t limit,
                                              bool& sampled) {
  std::size_t product = 1;
  // Stops multiplying once past the limit, which keeps many open changes from overflowing it. No
  // open change leaves 1: a single empty choice.
  for (std::size_t s : sizes) product = product > limit ? product : product * s;
  std::vector<std::vector<std::size_t>> out;
  sampled = product > limit;
  if (!sampled) {
    std::vector<std::size_t> c(sizes.size(), 0);
    for (std::size_t n = 0; n < product; ++n) {
      out.push_back(c);
      // Counts like an odometer, first place fastest: sizes 2 and 3 give 00, 10, 01, 11, 02, 12.
      for (std::size_t i = 0; i < c.size() && ++c[i] == sizes[i]; ++i) c[i] = 0;
    }
    return out;
  }
  // The set drops repeats, such as a base met again while one of its places runs through its
  // values.
  std::set<std::vector<std::size_t>> seen;
  std::vector<std::size_t> least(sizes.size(), 0), most(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) most[i] = sizes[i] - 1;
  for (const auto& base : {least, most}) {
    seen.insert(base);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      auto c = base;
      for (std::size_t v = 0; v < sizes[i]; ++v) c[i] = v, seen.insert(c);
    }
  }
  // The fixed seed draws the same sample on each run, so a failure can be repeated.
  std::mt19937 draw(12345);
  // Ends because sampling starts only when more than limit combinations exist. If the fixed ones
  // above already reach the limit, nothing is drawn and all of them are kept.
  while (seen.size() < limit) {
    std::vector<std::size_t> c(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) c[i] = draw() % sizes[i];
    seen.insert(c);
  }
  return {seen.begin(), seen.end()};
}

}  // namespace

PowerCutCount ForEachPowerCutState(const Folder& start, const std::vector<FileChange>& changes, std::size_t limit,
                                   const std::function<void(std::size_t k, const Folder&)>& visit) {
  const Timeline t = Follow(start, changes);
  PowerCutCount count;
  // Runs one past the last index, so the cut after the final change is included.
  for (std::size_t k = 0; k <= changes.size(); ++k) {
    const Position p = At(t, k);
    bool sampled = false;
    const auto choices = Choices(p.choice_sizes, limit, sampled);
    count.positions_sampled += sampled;
    count.largest_position = std::max(count.largest_position, choices.size());
    for (const auto& choice : choices) {
      visit(k, Build(t, p, choice));
      ++count.states;
    }
  }
  return count;
}

// Takes each choice at its most: 1 for a directory change, 2m for m open writes, which keeps all m
// and tears none. Flushes therefore make no difference to the result.
Folder ReplayAll(const Folder& start, const std::vector<FileChange>& changes) {
  const Timeline t = Follow(start, changes);
  const Position p = At(t, changes.size());
  std::vector<std::size_t> all;
  for (std::size_t s : p.choice_sizes) all.push_back(s - 1);
  return Build(t, p, all);
}
