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
    ScopedFileFault counting;
    ASSERT_TRUE(SaveShopDataFile("SHOPDATA.EVC", data));
    for (int s = 0; s < kFileStepCount; ++s) calls[s] = counting.Calls(static_cast<FileStep>(s));
  }
  ASSERT_EQ(calls[static_cast<int>(FileStep::kSync)], 1);  // the file is flushed before the rename
  ASSERT_EQ(calls[static_cast<int>(FileStep::kSyncDirectory)], 1);

  const FileStep before_rename[] = {FileStep::kOpen, FileStep::kWrite, FileStep::kSync, FileStep::kClose,
                                    FileStep::kRename};
  int faults = 0;
  for (FileStep step : before_rename) {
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
    std::filesystem::remove(dir() / "SHOPDATA.EVC");
    WriteFile("SHOPDATA.EVC", FixtureBytes("shopdata_in.evc"));
    std::filesystem::permissions(dir() / "SHOPDATA.EVC", mode);
    ScopedFileFault counting;
    EXPECT_FALSE(SaveShopDataFile("SHOPDATA.EVC", NewData()));
    EXPECT_EQ(counting.Calls(FileStep::kOpen), 0) << "not even a temporary file";
    EXPECT_EQ(ReadFile("SHOPDATA.EVC"), FixtureBytes("shopdata_in.evc"));
    EXPECT_EQ(std::filesystem::status(dir() / "SHOPDATA.EVC").permissions(), mode);
  }
}

TEST_F(DurableSaveTest, AStaleTemporaryFromACrashIsReplaced) {
  WriteFile("SHOPDATA.EVC.tmp", "half a file from a crash");
  ASSERT_TRUE(SaveShopDataFile("SHOPDATA.EVC", NewData()));
  EXPECT_EQ(ReadFile("SHOPDATA.EVC"), FormatShopData(NewData()));
  EXPECT_TRUE(NoTemporaryLeft());
}

}  // namespace
