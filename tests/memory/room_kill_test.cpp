// The game killed at random moments while a child plays and goes from room to room, a thousand
// times, on one profile. After every kill each room's file is whole (never a mix of two saves)
// and holds the last state the game saved for that room, or the one before when the kill fell in
// the middle of writing the last: nothing is lost but the gesture under way. The preferences read
// clean too, and the game started again opens every room on its file without a word, as saved.
//
// A room takes a while to open in the sanitizer build, so the game is started (its first room put
// back from its file) once for every few kills, and each player killed is a copy of that started
// game (fork): it plays at once, opens other rooms now and then, and is killed anywhere in that.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <random>
#include <thread>

#include "memory/memory_room.h"
#include "platform/memory/room_file.h"
#include "platform/memory/room_store.h"
#include "platform/prefs/checksum.h"

namespace playrooms::memory_test {
namespace {

constexpr int kRoomCount = static_cast<int>(std::size(kRooms));

// Written by the child as it plays, read by the parent once the child is dead.
struct Shared {
  std::atomic<int64_t> frame{0};  // the frame the child is in
  struct Room {
    std::atomic<uint32_t> latest{0}, previous{0};  // checks of the last two contents saved (0: no file)
    std::atomic<int64_t> latestFrame{-1};         // the frame the latest was saved in
    std::atomic<int> saves{0};
  } rooms[kRoomCount];
  // Between the started game and the test: the next player's process, once it is reaped, and
  // the go for the next one.
  std::atomic<pid_t> player{0}, reaped{0};
  std::atomic<int> go{0};
};

int roomOf(const std::string& name) {
  for (int i = 0; i < kRoomCount; ++i)
    if (name == kRooms[i].name) return i;
  return -1;
}

uint32_t checkOf(const std::string& contents) { return contents.empty() ? 0 : crc32(contents); }

// Where the entries `now` tell another value than the entries `kept` (by object, component and
// field). A value `kept` tells that `now` leaves out is the same as the room's start: this
// visit's start drew it at random the way the remembered room had it (a sheet's picture).
std::vector<std::string> contradictions(const std::vector<json>& kept, const std::vector<json>& now) {
  std::map<std::string, const json*> byPath;
  for (const json& e : now) byPath[e["path"]] = &e;
  std::vector<std::string> out;
  for (const json& e : kept) {
    const std::string path = e["path"];
    if (!byPath.count(path)) continue;
    const json& n = *byPath[path];
    for (auto& [key, value] : e.items()) {
      if (key != "components") {
        if (n.contains(key)) differences(value, n[key], path + "." + key, out);
        continue;
      }
      if (!n.contains("components")) continue;
      for (const json& c : value)
        for (const json& d : n["components"]) {
          if (d["type"] != c["type"] || d["index"] != c["index"]) continue;
          for (const char* group : {"fields", "state"})
            if (c.contains(group) && d.contains(group))
              for (auto& [field, v] : c[group].items())
                if (d[group].contains(field))
                  differences(v, d[group][field], path + ": " + c["type"].get<std::string>() + "." + field, out);
        }
    }
  }
  return out;
}

Shared* g_shared = nullptr;

// The frame the game is in, told as each frame begins.
class FrameMirror : public WorldSystem {
 public:
  explicit FrameMirror(World&) {}
  void phase(World& world, FramePhase phase) override {
    if (phase == FramePhase::Pointer) g_shared->frame = world.time().frameCount;
  }
};

// A player: the started game, played until it is killed.
[[noreturn]] void play(Session& s, uint32_t seed) {
  std::mt19937 random(seed);
  for (;;) {
    for (int gestures = 1 + static_cast<int>(random() % 6); gestures > 0; --gestures) {
      s.randomPlay(static_cast<uint32_t>(random()), 1);
      s.untilCalm(3);  // a child's pause, long enough for the gesture to be saved
      s.frames(static_cast<int>(random() % 20));
    }
    s.load(kRooms[random() % kRoomCount].index);
    s.run(1.6f, 0.1f);  // the cover
  }
}

// The started game: the room put back from its file, then a player copy of it each time the test
// says go, reaped when it has been killed.
[[noreturn]] void startGame(const std::string& prefs, Shared* shared, int room, uint32_t seed) {
  Log::setEcho(false);
  g_shared = shared;
  Session s(prefs);
  World& world = s.world();
  world.system<FrameMirror>();
  s.memory().onSaving = [&](const std::string& name, const std::string& contents) {
    Shared::Room& r = shared->rooms[roomOf(name)];
    r.previous = r.latest.load();
    r.latest = checkOf(contents);
    r.latestFrame = world.time().frameCount;
    ++r.saves;
  };
  s.load(kRooms[room].index);
  s.run(1.6f, 0.1f);
  for (uint32_t n = 0;; ++n) {
    while (shared->go.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    shared->go = 0;
    pid_t player = ::fork();
    if (player == 0) play(s, seed + n);
    shared->player = player;
    int status = 0;
    ::waitpid(player, &status, 0);
    shared->reaped = player;
  }
}

template <class Done>
bool waitFor(Done done) {
  for (int i = 0; i < 200000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(50));
  return done();
}

TEST(RoomKill, EveryKillLeavesEachRoomAsItWasLastSavedAndWhole) {
  constexpr int kKills = 1000;
  constexpr int kKillsPerStart = 20;
  // In memory where the machine has a tmpfs: the game flushes every save.
  TestFolder scratch;
  const std::string dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/playrooms_kill_" + std::to_string(::getpid())
                                                           : scratch.path();
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string prefs = dir + "/prefs.json";
  RoomStore files;
  files.follow(prefs);
  auto fileOf = [&](int r) { return files.fileOf(kRooms[r].name); };

  void* mapped = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  Shared* shared = new (mapped) Shared();
  {
    // Every room once in this process first, so the games find their content warm.
    Session warm(dir + "/warm.json");
    for (const RoomInfo& r : kRooms) ASSERT_EQ(warm.load(r.index), "");
  }

  std::mt19937 random(20260104);
  uint32_t expected[kRoomCount] = {};  // each room's file as the last kill left it
  int saves = 0, killedMidWrite = 0;
  pid_t game = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    if (kill % kKillsPerStart == 0) {
      if (game > 0) {
        ::kill(game, SIGKILL);
        ::waitpid(game, nullptr, 0);
      }
      shared->go = 0;
      game = ::fork();
      ASSERT_GE(game, 0);
      if (game == 0) startGame(prefs, shared, static_cast<int>(random() % kRoomCount), static_cast<uint32_t>(random()));
    }
    for (int r = 0; r < kRoomCount; ++r) {
      shared->rooms[r].latest = shared->rooms[r].previous = expected[r];
      shared->rooms[r].latestFrame = -1;
      shared->rooms[r].saves = 0;
    }
    shared->frame = 0;
    shared->player = 0;
    shared->reaped = 0;
    shared->go = 1;
    ASSERT_TRUE(waitFor([&] { return shared->player.load() != 0; })) << "kill " << kill << ": no player started";
    const pid_t player = shared->player;
    // Anywhere in play, saves and room changes.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (kill % 10 == 0 ? 300000 : 60000)));
    ::kill(player, SIGKILL);
    ASSERT_TRUE(waitFor([&] { return shared->reaped.load() == player; })) << "kill " << kill << ": never reaped";

    {
      Log::clear();
      Prefs read(prefs);
      for (const auto& line : Log::lines()) ASSERT_NE(line.level, LogLevel::Warning) << "kill " << kill << ": " << line.text;
    }
    for (int r = 0; r < kRoomCount; ++r) {
      SCOPED_TRACE("kill " + std::to_string(kill) + ", " + kRooms[r].name);
      const bool there = fs::exists(fileOf(r));
      const std::string contents = there ? readFile(fileOf(r)) : std::string();
      if (there) {
        RoomFileContents read = readRoomFile(contents);
        ASSERT_TRUE(read.headerRead && !read.damaged()) << "a file mixed of two saves, or cut short";
      }
      const Shared::Room& s = shared->rooms[r];
      const uint32_t found = checkOf(contents);
      saves += s.saves;
      if (found != s.latest) {
        // Only the save the kill fell into may be missing, and then the one before it is there.
        ASSERT_EQ(found, s.previous.load()) << "neither of the last two saves";
        ASSERT_EQ(s.latestFrame.load(), shared->frame.load()) << "a save of an earlier frame was lost";
        ++killedMidWrite;
      }
      expected[r] = found;
    }

    // Now and then, and at the end: the game started again opens every room clean on its file,
    // as it was saved.
    if (kill % 200 != 199) continue;
    {
      Session again(prefs);
      for (int r = 0; r < kRoomCount; ++r) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", opening " + kRooms[r].name);
        const std::string contents = fs::exists(fileOf(r)) ? readFile(fileOf(r)) : std::string();
        Log::clear();
        ASSERT_EQ(again.load(kRooms[r].index), "");
        for (const auto& line : Log::lines()) ASSERT_NE(line.level, LogLevel::Warning) << line.text;
        // Every object of the file is put back, and nothing otherwise than the file says.
        const size_t entries = readRoomFile(contents).objects.size();
        if (entries > 0) {
          ASSERT_EQ(again.memory().restoredObjects(), entries);
        }
        std::vector<std::string> wrong =
            contradictions(readRoomFile(contents).objects, readRoomFile(again.memory().contentsNow()).objects);
        ASSERT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
      }
    }
    for (int r = 0; r < kRoomCount; ++r) expected[r] = fs::exists(fileOf(r)) ? checkOf(readFile(fileOf(r))) : 0;
  }
  ::kill(game, SIGKILL);
  ::waitpid(game, nullptr, 0);
  ::munmap(mapped, sizeof(Shared));
  fs::remove_all(dir);
  std::printf("kills: %d, saves: %d, kills in the middle of a save: %d\n", kKills, saves, killedMidWrite);
  EXPECT_GT(saves, kKills) << "the players hardly saved: the kills tested little";
}

}  // namespace
}  // namespace playrooms::memory_test
