// The preference store: values, persistence, corrupt files and writers killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_storage.h"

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
  void TearDown() override {
    // A test that stopped half-way may have left its folder read-only.
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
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

// What a damaged file still holds is read back, the file is kept aside as it was, and one line
// says what was kept and what was lost; the file is rewritten with the keys at once.
TEST_F(PrefsTest, ADamagedFileGivesWhatStillReadsKeepsItAsideAndLogsOneLine) {
  struct Case {
    const char* label;
    std::string text;
    std::vector<std::pair<const char*, int>> kept;
    bool setAside;
  };
  const Case cases[] = {
      {"cut off in a key", "{\"Music\": 1, \"Vol", {{"Music", 1}}, true},
      {"cut off in a number", "{\"Music\": 1, \"PolicyOff\": 10", {{"Music", 1}}, true},
      {"a bad byte in a key", "{\"Mu\x01ic\": 1,\n \"Volume\": 0\n}", {{"Volume", 0}}, true},
      {"empty file", "", {}, false},
      {"not an object", "[1, 2, 3]", {}, true},
      {"binary junk", std::string("\x00\xff\xfe{", 4), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(file + ".bad");
    writeRaw(c.text);
    Log::clear();
    Prefs p(file);
    EXPECT_EQ(p.values(), (std::map<std::string, int>(c.kept.begin(), c.kept.end())));
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].text.find(file), std::string::npos);
    ASSERT_EQ(fs::exists(file + ".bad"), c.setAside);
    if (c.setAside) {
      std::ifstream aside(file + ".bad", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.text) << "kept aside as it was";
      Log::clear();
      EXPECT_EQ(Prefs(file).values(), p.values()) << "rewritten at once with what was read back";
      EXPECT_TRUE(Log::lines().empty());
    }
    p.setInt("Music", 1);
    EXPECT_EQ(Prefs(file).getInt("Music"), 1);
  }
}

// The player's file as the game writes it, cut off at every byte and with a bad byte at every
// place: every key whose line is whole is read back with its value, no key is ever read with
// another value (a PolicyOff of 100 cut to 1 would bring the privacy screen back), and the
// first save leaves a clean file.
TEST_F(PrefsTest, EveryKeyStillWholeInACutOrDamagedFileIsReadBack) {
  const std::map<std::string, int> stored = {{"ConsentSet", 1}, {"IsFirstTime", 1}, {"Level1", 1}, {"Music", 0},
                                             {"PolicyOff", 100}, {"Volume", 1}, {"vibration", 1}};
  {
    Prefs p(file);
    p.autoSave = false;
    for (const auto& [key, value] : stored) p.setInt(key, value);
    ASSERT_TRUE(p.save());
  }
  std::ifstream in(file, std::ios::binary);
  const std::string whole(std::istreambuf_iterator<char>(in), {});
  // Each key's line: from its opening quote to its line end (its comma included).
  auto lineOf = [&](const std::string& key) {
    size_t begin = whole.find("\"" + key + "\"");
    return std::make_pair(begin, whole.find('\n', begin));
  };
  auto check = [&](const std::string& text, auto wholeLine, const std::string& label) {
    SCOPED_TRACE(label);
    fs::remove(file + ".bad");
    writeRaw(text);
    Log::clear();
    Prefs p(file);
    // A key the file never held comes from a bad byte in a key that still parses ("vibrati#n");
    // the check tells, and the line says so.
    for (const auto& [key, value] : p.values()) {
      if (stored.count(key)) ASSERT_EQ(value, stored.at(key)) << key;
    }
    for (const auto& [key, value] : stored) {
      if (wholeLine(lineOf(key))) {
        ASSERT_TRUE(p.hasKey(key)) << key << " was whole";
      }
    }
    ASSERT_LE(Log::lines().size(), 1u);
    if (p.values() != stored) ASSERT_EQ(Log::lines().size(), 1u) << "a key was lost without a word";
    Log::clear();
    Prefs again(file);
    ASSERT_TRUE(Log::lines().empty()) << Log::lines()[0].text;
    ASSERT_EQ(again.values(), p.values());
  };
  for (size_t cut = 0; cut < whole.size(); ++cut)
    check(whole.substr(0, cut), [&](std::pair<size_t, size_t> line) { return line.second < cut; },
          "cut at byte " + std::to_string(cut));
  for (size_t at = 0; at < whole.size(); ++at)
    for (char bad : {'#', '\xff'}) {  // one that keeps the JSON whole, one that breaks it
      std::string text = whole;
      text[at] = bad;
      check(text, [&](std::pair<size_t, size_t> line) { return at < line.first || at > line.second; },
            "byte " + std::to_string(at) + " replaced");
    }
}

TEST_F(PrefsTest, BadValuesAreSkippedByKeyAndTheOthersKept) {
  struct Case {
    const char* text;
    std::vector<std::pair<const char*, int>> kept;
    std::vector<std::pair<const char*, const char*>> skipped;  // key, what the log line says
  };
  const Case cases[] = {
      {R"({"Music": 18446744073709551615, "Volume": 3})", {{"Volume", 3}}, {{"Music", "beyond the integer range"}}},
      {R"({"Music": 2147483648, "Low": -2147483649, "Volume": 3})",
       {{"Volume", 3}},
       {{"Music", "beyond the integer range"}, {"Low", "beyond the integer range"}}},
      {R"({"Music": -2147483648, "Volume": 2147483647})", {{"Music", INT32_MIN}, {"Volume", INT32_MAX}}, {}},
      {R"({"Music": "on", "Volume": 3, "Sfx": 1.5, "Map": {"a": 1}})",
       {{"Volume", 3}},
       {{"Music", "not an integer"}, {"Sfx", "not an integer"}, {"Map", "not an integer"}}},
      // Beyond double range is a bad value, not a broken file.
      {R"({"Music": 1e999, "Volume": 3, "Sfx": -1e400})",
       {{"Volume", 3}},
       {{"Music", "1e999 is beyond the range"}, {"Sfx", "-1e400 is beyond the range"}}},
      {R"({"List": [1, 1e999], "Volume": 3})", {{"Volume", 3}}, {{"List", "beyond the range"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    writeRaw(c.text);
    Log::clear();
    Prefs p(file);
    EXPECT_EQ(p.values().size(), c.kept.size());
    for (const auto& [key, value] : c.kept) EXPECT_EQ(p.getInt(key, -7), value) << key;
    // One line per skipped key, and one that says where the hand-written file is kept.
    ASSERT_EQ(Log::lines().size(), c.skipped.size() + 1);
    EXPECT_NE(Log::lines().back().text.find("kept aside as"), std::string::npos);
    for (size_t i = 0; i < c.skipped.size(); ++i) {
      const std::string& line = Log::lines()[i].text;
      bool named = false;
      for (const auto& [key, what] : c.skipped)
        named = named || (line.find("\"" + std::string(key) + "\"") != std::string::npos &&
                          line.find(what) != std::string::npos);
      EXPECT_TRUE(named) << line;
      EXPECT_NE(line.find(file), std::string::npos) << line;
      EXPECT_EQ(line.find("not valid JSON"), std::string::npos) << line;
    }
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
// moment, hundreds of times. Whatever it was doing, the file must read back as one complete
// earlier batch with no load failure, and never go backwards.
TEST_F(PrefsTest, WriterKilledAtRandomMomentsLeavesACompleteEarlierState) {
  constexpr int kKeys = 200;
  constexpr int kRounds = 400;
  std::mt19937 random(20261224);  // fixed, so a failing round can be run again
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  int lastSeen = -1, roundsWithAState = 0;
  for (int round = 0; round < kRounds; ++round) {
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
    if (round == 0) {
      // The first writer lives until its first save is on disk, so every later round has a
      // state to lose, however slow the machine's flushes are.
      for (int wait = 0; wait < 5000 && !fs::exists(file); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
      // Now and then a longer life, so the values also move on between kills.
      std::this_thread::sleep_for(std::chrono::microseconds(round % 25 == 0 ? 20000 : delayMicros(random)));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Log::clear();
    Prefs read(file);
    ASSERT_TRUE(Log::lines().empty()) << "round " << round << ": " << Log::lines()[0].text;
    if (!read.hasKey("k0")) {
      ASSERT_EQ(lastSeen, -1) << "round " << round << ": stored values were lost";
      continue;  // killed before its first save completed
    }
    ++roundsWithAState;
    int v = read.getInt("k0");
    ASSERT_EQ(read.values().size(), static_cast<size_t>(kKeys)) << "round " << round;
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(read.getInt("k" + std::to_string(k), -1), v) << "round " << round;
    ASSERT_GE(v, lastSeen) << "round " << round;
    lastSeen = v;
  }
  EXPECT_EQ(roundsWithAState, kRounds) << "the first writer's save never reached the disk";
  EXPECT_GT(lastSeen, 0) << "the values never moved on between kills";
}

// A small tmpfs mounted over a folder of the test, so that a full disk and a read-only folder
// can be made for real. Mounting needs root; without it the tests that need it skip and say so.
struct SmallDisk {
  std::string dir;
  std::string reason;  // why it is not mounted
  bool mounted = false;

  explicit SmallDisk(const fs::path& where) : dir(where.string()) {
    fs::create_directories(where);
    if (::geteuid() != 0) {
      reason = "mounting a small tmpfs needs root";
    } else if (::mount("playrooms-test", dir.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      reason = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    } else {
      mounted = true;
    }
  }
  ~SmallDisk() {
    if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
  }
  bool remount(unsigned long flags) {
    return ::mount("playrooms-test", dir.c_str(), "tmpfs", MS_REMOUNT | flags, "size=64k") == 0;
  }
  // Writes filler until the disk refuses more.
  void fill() {
    std::ofstream filler(dir + "/filler", std::ios::binary);
    std::string block(1024, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
};

TEST_F(PrefsTest, FullDiskKeepsTheStoredFileAndSavesOnceThereIsRoom) {
  SmallDisk disk(dir / "disk");
  if (!disk.mounted) GTEST_SKIP() << disk.reason;
  const std::string path = disk.dir + "/prefs.json";
  Prefs p(path);
  p.setInt("Music", 1);
  disk.fill();
  p.setInt("Music", 2);
  p.setInt("Volume", 5);
  EXPECT_FALSE(p.save());
  EXPECT_EQ(p.getInt("Music"), 2) << "the game goes on with the values in memory";
  ASSERT_EQ(Log::lines().size(), 1u);
  EXPECT_NE(Log::lines()[0].text.find("No space"), std::string::npos) << Log::lines()[0].text;
  {
    Log::clear();
    Prefs stored(path);
    EXPECT_TRUE(Log::lines().empty()) << Log::lines()[0].text;
    EXPECT_EQ(stored.getInt("Music"), 1) << "the earlier state must survive a failed write";
    EXPECT_FALSE(stored.hasKey("Volume"));
  }
  EXPECT_FALSE(fs::exists(path + ".tmp")) << "a failed write leaves no partial temp file";
  fs::remove(disk.dir + "/filler");
  EXPECT_TRUE(p.save());
  Prefs after(path);
  EXPECT_EQ(after.getInt("Music"), 2);
  EXPECT_EQ(after.getInt("Volume"), 5);
}

TEST_F(PrefsTest, ReadOnlyFolderReadsTheStoredValuesAndKeepsChangesInMemory) {
  // Root writes through permission bits, so as root the folder is a read-only mount instead.
  SmallDisk disk(dir / "disk");
  const bool asRoot = ::geteuid() == 0;
  if (asRoot && !disk.mounted) GTEST_SKIP() << disk.reason;
  const std::string path = disk.dir + "/prefs.json";
  Prefs(path).setInt("Music", 1);
  if (asRoot) ASSERT_TRUE(disk.remount(MS_RDONLY)) << std::strerror(errno);
  else fs::permissions(disk.dir, fs::perms::owner_read | fs::perms::owner_exec);

  Log::clear();
  Prefs p(path);
  EXPECT_TRUE(Log::lines().empty()) << "reading a read-only folder is no problem";
  EXPECT_EQ(p.getInt("Music"), 1);
  p.setInt("Music", 2);
  p.setInt("Volume", 3);
  EXPECT_EQ(p.getInt("Music"), 2);
  EXPECT_EQ(Log::lines().size(), 1u) << "failures are logged once";
  EXPECT_EQ(Prefs(path).getInt("Music"), 1);

  if (asRoot) ASSERT_TRUE(disk.remount(0)) << std::strerror(errno);
  else fs::permissions(disk.dir, fs::perms::owner_all);
  EXPECT_TRUE(p.save()) << "once the folder is writable again the next save catches up";
  EXPECT_EQ(Prefs(path).getInt("Volume"), 3);
}

}  // namespace

// Another storage (the browser's) behind the same store: it is read once at open, handed the
// whole text at every change, and a failed write keeps the values in memory with one log line
// naming the storage, and what it held before.
TEST(PrefsStorageTest, TheStoreReadsAndReplacesItsStorageWhole) {
  struct Memory : PrefsStorage {
    std::string* text;
    bool* failing;
    std::string label = "in memory";
    Memory(std::string* t, bool* f) : text(t), failing(f) {}
    Read read(std::string& out, std::string&) override {
      if (text->empty()) return Read::Missing;
      out = *text;
      return Read::Ok;
    }
    std::string write(const std::string& t) override {
      if (*failing) return "the storage is full";
      *text = t;
      return {};
    }
    const std::string& name() const override { return label; }
    const std::string& path() const override { return noFile; }
    std::string setAside(std::string&) override {
      aside = *text;
      return "the copy";
    }
    void remove() override { text->clear(); }
    std::unique_ptr<PrefsStorage> beside(const std::string&) const override { return nullptr; }
    std::string noFile, aside;
  };
  // The store's own check is left out of what is compared.
  auto keys = [](const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text);
    j.erase("#check");
    return j;
  };
  std::string kept = "{\"Music\": 1}";
  bool failing = false;
  Prefs p;
  auto storage = std::make_unique<Memory>(&kept, &failing);
  Memory& memory = *storage;
  p.open(std::move(storage));
  EXPECT_EQ(p.getInt("Music"), 1);
  EXPECT_EQ(memory.aside, "{\"Music\": 1}") << "a text without the store's check is kept aside, its keys read";
  EXPECT_TRUE(nlohmann::json::parse(kept).contains("#check")) << "and written back with its check at once";
  Log::clear();
  p.setInt("Volume", 3);
  EXPECT_EQ(keys(kept), nlohmann::json::parse(R"({"Music": 1, "Volume": 3})"));
  failing = true;
  p.setInt("Music", 0);
  p.setInt("Volume", 0);
  EXPECT_EQ(p.getInt("Music", 5), 0) << "the change stays in memory";
  EXPECT_EQ(nlohmann::json::parse(kept)["Music"], 1) << "the storage keeps the old text";
  ASSERT_EQ(Log::lines().size(), 1u);
  EXPECT_NE(Log::lines()[0].text.find("the storage is full"), std::string::npos);
  failing = false;
  EXPECT_TRUE(p.save());
  EXPECT_EQ(keys(kept), nlohmann::json::parse(R"({"Music": 0, "Volume": 0})"));
}
