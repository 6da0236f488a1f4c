/*
 * Checks that a save leaves either the complete old file or the complete new one, whichever step
 * fails. ScopedFileFault counts the file steps of a save and can make the nth call of one fail;
 * the tests then look at the file on disk, the temporary beside it and the reported error. The
 * turning point is the rename: before it the old bytes must remain, after it the new ones.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/data/durable_file.h"
#include "common/data/shop_data.h"
#include "tests/files/fixture_files.h"
#include "tests/support/scripted_fixture.h"

namespace {

class DurableSaveTest : public ScriptedTest {
 protected:
  ShopData NewData() {
    ShopData data;
    data.SalesPersons[0] = {'Z', "ZED"};
    data.DrawerPort = "SERIAL2";
    data.CurrencySign = "DM";
    data.TaxRate = 16;
    data.ReceiptTexts[0] = std::string(200, 'x');  // enough bytes to be written part-way
    return data;
  }
  bool NoTemporaryLeft() const { return !FileExists("SHOPDATA.EVC.tmp"); }
};

TEST_F(DurableSaveTest, EveryFailingStepLeavesTheOldCompleteFile) {
  const std::string old_bytes = FixtureBytes("shopdata_in.evc");
  const ShopData data = NewData();
  // Count the calls of a save that succeeds, then make each of them fail in turn.
  WriteFile("SHOPDATA.EVC", old_bytes);
  int calls[kFileStepCount];
  {
    // Without arguments it makes nothing fail and only counts, so the loops below know how many
    // calls of each step there are to break.
    ScopedFileFault counting;
    ASSERT_TRUE(SaveShopDataFile("SHOPDATA.EVC", data));
    for (int s = 0; s < kFileStepCount; ++s) calls[s] = counting.Calls(static_cast<FileStep>(s));
  }
  ASSERT_EQ(calls[static_cast<int>(FileStep::kSync)], 1);  // the file is flushed before the rename
  ASSERT_EQ(calls[static_cast<int>(FileStep::kSyncDirectory)], 1);

  // kSyncDirectory is not in the list because it comes after the rename, when the new file already
  // has the name.
  const FileStep before_rename[] = {FileStep::kOpen, FileStep::kWrite, FileStep::kSync, FileStep::kClose,
                                    FileStep::kRename};
  int faults = 0;
  for (FileStep step : before_rename) {
    // Calls are numbered from 1: if a save made three writes, the first, second and third would
    // fail in separate rounds.
    for (int nth = 1; nth <= calls[static_cast<int>(step)]; ++nth) {
      for (int error : {ENOSPC, EIO}) {
        WriteFile("SHOPDATA.EVC", old_bytes);
        ScopedFileFault fault({step, nth, error, /*partial_bytes=*/100});
        EXPECT_FALSE(SaveShopDataFile("SHOPDATA.EVC", data));
        EXPECT_TRUE(fault.Fired());
        EXPECT_EQ(ReadFile("SHOPDATA.EVC"), old_bytes) << static_cast<int>(step) << " " << nth;
        EXPECT_TRUE(NoTemporaryLeft());
        ++faults;
      }
    }
  }
  // Five steps with at least one call each and two errors give 5 x 1 x 2 = 10; this catches a step
  // that was not called, whose loop would run empty.
  EXPECT_GE(faults, 10);
}

TEST_F(DurableSaveTest, WithNoOldFileAFailedSaveLeavesNoEmptyFile) {
  ScopedFileFault fault({FileStep::kWrite, 1, ENOSPC, 50});
  EXPECT_FALSE(SaveShopDataFile("SHOPDATA.EVC", NewData()));
  EXPECT_FALSE(FileExists("SHOPDATA.EVC"));
  EXPECT_TRUE(NoTemporaryLeft());
}

TEST_F(DurableSaveTest, AFailedDirectoryFlushIsReportedWithTheNewFileComplete) {
  WriteFile("SHOPDATA.EVC", FixtureBytes("shopdata_in.evc"));
  ScopedFileFault fault({FileStep::kSyncDirectory, 1, EIO, 0});
  // False does not mean that the old file remains: the rename is done, but its flush to disk
  // failed.
  EXPECT_FALSE(SaveShopDataFile("SHOPDATA.EVC", NewData()));
  EXPECT_EQ(ReadFile("SHOPDATA.EVC"), FormatShopData(NewData()));
  EXPECT_TRUE(NoTemporaryLeft());
}

TEST_F(DurableSaveTest, ErrorTextNamesTheStepAndTheSystemError) {
  ScopedFileFault fault({FileStep::kSync, 1, EIO, 0});
  std::string error;
  EXPECT_FALSE(ReplaceFileDurably("SHOPDATA.EVC", "bytes", &error));
  EXPECT_NE(error.find("cannot flush"), std::string::npos) << error;
  EXPECT_NE(error.find("SHOPDATA.EVC.tmp"), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
}

TEST_F(DurableSaveTest, AWriteProtectedFileIsNeverReplaced) {
  // The rename would replace it: the directory is writable. (Also when run as root.)
  using std::filesystem::perms;
  for (perms mode : {perms::owner_read | perms::group_read | perms::others_read, perms::owner_read}) {
    // The file left by the first round has no write permission, so it is removed rather than
    // written over.
    std::filesystem::remove(dir() / "SHOPDATA.EVC");
    WriteFile("SHOPDATA.EVC", FixtureBytes("shopdata_in.evc"));
    std::filesystem::permissions(dir() / "SHOPDATA.EVC", mode);
    // Starts after the fixture is written, so its count covers the save alone.
    ScopedFileFault counting;
    EXPECT_FALSE(SaveShopDataFile("SHOPDATA.EVC", NewData()));
    EXPECT_EQ(counting.Calls(FileStep::kOpen), 0) << "not even a temporary file";
    EXPECT_EQ(ReadFile("SHOPDATA.EVC"), FixtureBytes("shopdata_in.evc"));
    EXPECT_EQ(std::filesystem::status(dir() / "SHOPDATA.EVC").permissions(), mode);
  }
}

TEST_F(DurableSaveTest, AStaleTemporaryFromACrashIsReplaced) {
  WriteFile("SHOPDATA.EVC.tmp", "half a file from a crash");
  // The leftover must neither block the save nor mix with the new bytes.
  ASSERT_TRUE(SaveShopDataFile("SHOPDATA.EVC", NewData()));
  EXPECT_EQ(ReadFile("SHOPDATA.EVC"), FormatShopData(NewData()));
  EXPECT_TRUE(NoTemporaryLeft());
}

// A file written in pieces: the old file stays whole until the commit, whichever piece
// fails or when the writer stops without committing, and a failed directory flush after
// the rename says the new file has the name.
TEST_F(DurableSaveTest, AFileWrittenInPiecesIsTheOldOrTheNewFile) {
  const std::string pieces[] = {"first piece\r\n", std::string(300, 'x'), "last\r\n"};
  const std::string whole = pieces[0] + pieces[1] + pieces[2];
  {
    WriteFile("SOLD.EVC", "old\r\n");
    DurableReplacement file("SOLD.EVC");
    for (const std::string& piece : pieces) {
      ASSERT_TRUE(file.Write(piece));
      EXPECT_EQ(ReadFile("SOLD.EVC"), "old\r\n");
    }
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadFile("SOLD.EVC"), whole);
    EXPECT_FALSE(FileExists("SOLD.EVC.tmp"));
  }
  for (int nth = 1; nth <= 3; ++nth) {
    WriteFile("SOLD.EVC", "old\r\n");
    ScopedFileFault fault({FileStep::kWrite, nth, ENOSPC, 5});
    DurableReplacement file("SOLD.EVC");
    bool written = true;
    // After a failed piece the && skips the later pieces and the Commit: with nth = 2 the first
    // Write succeeds, the second fails and the third is not tried.
    for (const std::string& piece : pieces) written = written && file.Write(piece);
    EXPECT_FALSE(written && file.Commit()) << nth;
    EXPECT_NE(file.Error().find("cannot write SOLD.EVC.tmp"), std::string::npos) << file.Error();
    EXPECT_FALSE(file.Renamed());
    EXPECT_EQ(ReadFile("SOLD.EVC"), "old\r\n");
    // The writer is still in scope here, so the temporary has to be gone before its destructor
    // runs.
    EXPECT_FALSE(FileExists("SOLD.EVC.tmp")) << nth;
  }
  {
    WriteFile("SOLD.EVC", "old\r\n");
    DurableReplacement file("SOLD.EVC");
    ASSERT_TRUE(file.Write(pieces[0]));
  }  // never committed
  // The block has ended, so this looks at what the destructor of an uncommitted writer leaves
  // behind.
  EXPECT_EQ(ReadFile("SOLD.EVC"), "old\r\n");
  EXPECT_FALSE(FileExists("SOLD.EVC.tmp"));
  {
    ScopedFileFault fault({FileStep::kSyncDirectory, 1, EIO, 0});
    DurableReplacement file("SOLD.EVC");
    ASSERT_TRUE(file.Write(whole));
    EXPECT_FALSE(file.Commit());
    // A false Commit alone does not say which file has the name; Renamed does.
    EXPECT_TRUE(file.Renamed());
    EXPECT_NE(file.Error().find("cannot flush the directory of SOLD.EVC"), std::string::npos) << file.Error();
    EXPECT_EQ(ReadFile("SOLD.EVC"), whole);
  }
}

}  // namespace
