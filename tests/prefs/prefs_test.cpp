// The preference store: values, persistence, corrupt files and writers killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

using namespace playrooms;
namespace fs = std::filesystem;

namespace {

struct PrefsTest : testing::Test {
  fs::path dir;
  std::string file;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("playrooms_prefs_" + std::to_string(::getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "prefs.json").string();
    Log::clear();
  }
  void TearDown() override { fs::remove_all(dir); }
  void writeRaw(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

TEST_F(PrefsTest, ValuesPersistAcrossStoresAndDeletesToo) {
  {
    Prefs p(file);
    EXPECT_EQ(p.getInt("Music"), 0);
    EXPECT_EQ(p.getInt("Music", 7), 7);
    EXPECT_FALSE(p.hasKey("Music"));
    p.setInt("Music", 1);
    p.setInt("Volume", 0);  // written zero is still a key
    p.setInt("gone", 5);
    p.deleteKey("gone");
  }
  Prefs again(file);
  EXPECT_EQ(again.getInt("Music"), 1);
  EXPECT_TRUE(again.hasKey("Volume"));
  EXPECT_EQ(again.getInt("Volume", 9), 0);
  EXPECT_FALSE(again.hasKey("gone"));
  EXPECT_TRUE(Log::lines().empty()) << "a missing file is a first run, not an error";
}

TEST_F(PrefsTest, BatchedChangesReachTheFileOnlyOnSave) {
  Prefs p(file);
  p.autoSave = false;
  p.setInt("a", 1);
  EXPECT_FALSE(Prefs(file).hasKey("a"));
  ASSERT_TRUE(p.save());
  EXPECT_EQ(Prefs(file).getInt("a"), 1);
}

TEST_F(PrefsTest, CorruptFileGivesDefaultsAndOneLogLine) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"truncated JSON", "{\"Music\": 1, \"Vol"},
      {"empty file", ""},
      {"not an object", "[1, 2, 3]"},
      {"non-integer value", "{\"Music\": \"on\"}"},
      {"out of int range", "{\"Music\": 99999999999}"},
      {"binary junk", std::string("\x00\xff\xfe{", 4)},
  };
  for (const auto& [label, text] : cases) {
    SCOPED_TRACE(label);
    writeRaw(text);
    Log::clear();
    Prefs p(file);
    EXPECT_FALSE(p.hasKey("Music"));
    EXPECT_EQ(p.getInt("Music", 3), 3);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].text.find(file), std::string::npos);
    // The next change replaces the bad file with a good one.
    p.setInt("Music", 1);
    EXPECT_EQ(Prefs(file).getInt("Music"), 1);
  }
}

TEST_F(PrefsTest, UnreadablePathAndFailedSaveKeepTheGameGoing) {
  fs::create_directories(file);  // the prefs "file" is a directory
  Prefs p(file);
  EXPECT_EQ(Log::lines().size(), 1u);
  p.setInt("a", 1);
  p.setInt("b", 2);
  EXPECT_EQ(p.getInt("a"), 1) << "values stay in memory when they cannot be written";
  EXPECT_FALSE(p.save());
  EXPECT_EQ(Log::lines().size(), 2u) << "repeated failures log once";
}

// A child process rewrites many keys as one batch, over and over, and is killed at a random
// moment. Whatever it was doing, the file must read back as one complete earlier batch, and
// never go backwards.
TEST_F(PrefsTest, WriterKilledMidWriteLeavesACompleteEarlierState) {
  constexpr int kKeys = 200;
  int lastSeen = -1;
  for (int round = 0; round < 12; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Prefs p(file);
      p.autoSave = false;
      for (int v = p.getInt("k0", -1) + 1;; ++v) {
        for (int k = 0; k < kKeys; ++k) p.setInt("k" + std::to_string(k), v);
        p.save();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(15 + 7 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Log::clear();
    Prefs read(file);
    EXPECT_TRUE(Log::lines().empty()) << "round " << round << ": " << Log::lines()[0].text;
    if (!read.hasKey("k0")) continue;  // killed before its first save completed
    int v = read.getInt("k0");
    EXPECT_EQ(read.values().size(), static_cast<size_t>(kKeys)) << "round " << round;
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(read.getInt("k" + std::to_string(k), -1), v) << "round " << round;
    EXPECT_GE(v, lastSeen);
    lastSeen = v;
  }
  EXPECT_GT(lastSeen, 0) << "the writer never completed a save";
}

}  // namespace
