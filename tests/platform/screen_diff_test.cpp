// The screen diff against a recording display: which cells and which cursor a flush
// sends, and that a flush with nothing new sends nothing at all.

#include "common/platform/screen_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Equality compares position and cell, so a whole vector of these can be checked in one go: the
// cells, their places and the order they were sent in.
struct SentCell {
  int column, row;
  Cell cell;
  bool operator==(const SentCell&) const = default;
};

// Checks the order of calls within one flush while it records them: cells first, then one cursor,
// then the update. The records are never cleared, so each flush needs a new object; a second flush
// that sent something into the same one would trip these checks.
class RecordingDisplay : public DisplaySink {
 public:
  void SendCell(int column, int row, const Cell& cell) override {
    EXPECT_TRUE(cursors.empty()) << "a cell after the cursor";
    cells.push_back({column, row, cell});
  }
  void SendCursor(const CursorState& cursor) override { cursors.push_back(cursor); }
  void Update() override {
    EXPECT_EQ(cursors.size(), 1u) << "an update without the cursor placed once";
    ++updates;
  }
  bool SentNothing() const { return cells.empty() && cursors.empty() && updates == 0; }

  std::vector<SentCell> cells;
  std::vector<CursorState> cursors;
  int updates = 0;
};

// A blue screen with a line of text and the cursor in a one-cell box, flushed once.
class ScreenDiffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.SetBackground(1);
    screen.SetForeground(15);
    screen.ClearWindow();
    screen.GotoXY(59, 1);
    // The literal is split after \xF7 because a hex escape takes every hex digit that follows and
    // would swallow the 07. The text is 18 characters long and fills columns 59 to 76.
    screen.Write(" 5 Jan 94 \xCD  9\xF7" "07 ");
    screen.SetWindowRect(35, 3, 36, 3);
    RecordingDisplay first;
    // This flush sets the baseline: the tests below see only what differs from this screen, with
    // the cursor at column 35, row 3.
    diff.Flush(screen, first);
  }

  TextScreen screen;
  ScreenDiff diff;
};

TEST_F(ScreenDiffTest, FirstFlushSendsEveryCellThenOnlyWhatChanged) {
  TextScreen fresh;
  ScreenDiff fresh_diff;
  RecordingDisplay first;
  EXPECT_TRUE(fresh_diff.Flush(fresh, first));
  EXPECT_EQ(first.cells.size(), 80u * 25u);
  EXPECT_EQ(first.updates, 1);

  // The full window makes GotoXY count from the screen's corner. Foreground 14 on background 1
  // gives attribute 0x1E, and two characters written from column 40 leave the cursor at 42.
  screen.SetWindowRect(1, 1, 80, 25);
  screen.GotoXY(40, 12);
  screen.SetForeground(14);
  screen.Write("AB");
  RecordingDisplay out;
  EXPECT_TRUE(diff.Flush(screen, out));
  EXPECT_EQ(out.cells, (std::vector<SentCell>{{40, 12, Cell{'A', 0x1E}}, {41, 12, Cell{'B', 0x1E}}}));
  ASSERT_EQ(out.cursors.size(), 1u);
  EXPECT_EQ(out.cursors[0], (CursorState{true, 42, 12}));
  EXPECT_EQ(out.updates, 1);
}

// What happens between two flushes, and what the second one sends.
TEST_F(ScreenDiffTest, SendsTheCellsThatDifferAndTheCursorAsItStandsAtTheFlush) {
  const struct {
    const char* name;
    std::function<void(TextScreen&)> change;
    std::vector<SentCell> cells;
    std::vector<CursorState> cursors;  // empty: nothing may be sent at all
  } cases[] = {
      {"nothing", [](TextScreen&) {}, {}, {}},
      {"the clock line written again with the same time, the cursor back in its box",
       [](TextScreen& s) {
         s.SetCursorVisible(false);
         s.SetWindowRect(1, 1, 80, 25);
         s.GotoXY(59, 1);
         s.Write(" 5 Jan 94 \xCD  9\xF7" "07 ");
         s.SetCursorVisible(true);
         s.SetWindowRect(35, 3, 36, 3);
       },
       {},
       {}},
      {"a cell changed and changed back",
       [](TextScreen& s) {
         // Attribute 0x1F is white (15) on blue (1), the blank that ClearWindow left here, so the
         // second Put restores the flushed cell.
         s.Put(10, 10, Cell{'x', 0x4E});
         s.Put(10, 10, Cell{' ', 0x1F});
       },
       {},
       {}},
      {"the cursor hidden",
       [](TextScreen& s) { s.SetCursorVisible(false); },
       {},
       {CursorState{false, 35, 3}}},
      {"the minute turned",
       [](TextScreen& s) {
         s.SetWindowRect(1, 1, 80, 25);
         s.GotoXY(59, 1);
         // Only the last digit differs from the flushed line. It is character 17 of the text, so
         // it stands at column 59 + 16 = 75.
         s.Write(" 5 Jan 94 \xCD  9\xF7" "08 ");
         s.SetWindowRect(35, 3, 36, 3);
       },
       {{75, 1, Cell{'8', 0x1F}}},
       {CursorState{true, 35, 3}}},
      {"only the cursor moved",
       [](TextScreen& s) { s.GotoXY(2, 1); },
       {},
       {CursorState{true, 36, 3}}},
      {"cells in two rows",
       [](TextScreen& s) {
         // Put leaves the cursor alone, yet its state is expected after the cells, as it is
         // whenever anything is sent.
         s.Put(80, 24, Cell{'a', 0x07});
         s.Put(1, 25, Cell{'b', 0x70});
       },
       {{80, 24, Cell{'a', 0x07}}, {1, 25, Cell{'b', 0x70}}},
       {CursorState{true, 35, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both are copied, so every case starts from the fixture's flushed state and no change leaks
    // into the next one.
    TextScreen changed = screen;
    ScreenDiff changed_diff = diff;
    c.change(changed);
    RecordingDisplay out;
    // Flush returns true just when it sent something, which the table marks by a cursor entry.
    EXPECT_EQ(changed_diff.Flush(changed, out), !c.cursors.empty());
    EXPECT_EQ(out.cells, c.cells);
    EXPECT_EQ(out.cursors, c.cursors);
    EXPECT_EQ(out.updates, c.cursors.empty() ? 0 : 1);
    RecordingDisplay again;
    changed_diff.Flush(changed, again);
    EXPECT_TRUE(again.SentNothing()) << "a second flush of the same screen";
  }
}

TEST_F(ScreenDiffTest, AnInvalidatedDisplayGetsEverythingAgain) {
  // The screen itself is unchanged since SetUp; without this call the flush would send nothing.
  diff.Invalidate();
  RecordingDisplay out;
  EXPECT_TRUE(diff.Flush(screen, out));
  EXPECT_EQ(out.cells.size(), 80u * 25u);
  EXPECT_EQ(out.cursors, (std::vector<CursorState>{{true, 35, 3}}));
  RecordingDisplay again;
  diff.Flush(screen, again);
  EXPECT_TRUE(again.SentNothing());
}

TEST_F(ScreenDiffTest, FlushedHoldsWhatTheUserSawNotWhatCameAfter) {
  screen.Put(1, 25, Cell{'Z', 0x1F});
  // The Put above went to the model only, so the flushed copy still holds the blank until the next
  // Flush.
  EXPECT_EQ(diff.Flushed().At(1, 25), (Cell{' ', 0x1F}));
  EXPECT_EQ(diff.Flushed().TextAt(59, 1, 18), " 5 Jan 94 \xCD  9\xF7" "07 ");
  RecordingDisplay out;
  diff.Flush(screen, out);
  EXPECT_EQ(diff.Flushed().At(1, 25), (Cell{'Z', 0x1F}));
}

}  // namespace
