// Room files the game did not leave as it wrote them: cut off at every byte, a bad byte in every
// place, another version, made from a changed scene file, naming an object the room no longer
// has, garbage. Whatever the file, the room opens, as designed or as remembered (less what could
// not be read), with one log line, and a bad file is kept aside, never lost.
#include <gtest/gtest.h>

#include "memory/memory_room.h"
#include "platform/memory/room_file.h"
#include "platform/prefs/checksum.h"

namespace playrooms::memory_test {
namespace {

constexpr int kBathroom = 3;

// A real file: the bathroom after a child's play, and the room as it was then and as designed.
struct Played {
  std::string text;
  std::map<std::string, json> left, designed;
};

const Played& played() {
  static const Played p = [] {
    Played out;
    TestFolder folder("_played");
    const std::string prefs = folder / "prefs.json";
    {
      Session s(prefs);
      EXPECT_EQ(s.load(kBathroom), "");
      out.designed = rememberedState(s.world());
      s.run(1.6f);
      s.randomPlay(2026, 50);
      EXPECT_TRUE(s.untilCalm());
      out.left = rememberedState(s.world());
      out.text = s.memory().contentsNow();
    }
    return out;
  }();
  return p;
}

// Byte offsets where each line of `text` ends (its newline).
std::vector<size_t> lineEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') ends.push_back(i);
  return ends;
}

// A line as the game writes it: its check, a space, its JSON.
std::string line(const json& body) {
  const std::string text = body.dump();
  char check[10];
  std::snprintf(check, sizeof check, "%08x ", crc32(text));
  return check + text + "\n";
}

std::string withHeader(const std::string& text, const std::function<void(json&)>& change) {
  const size_t end = text.find('\n');
  json head = json::parse(text.substr(9, end - 9));
  change(head);
  return line(head) + text.substr(end + 1);
}

TEST(RoomFile, CutAtEveryByteGivesEveryWholeLineAndCountsTheRest) {
  const std::string& text = played().text;
  ASSERT_FALSE(text.empty());
  const std::vector<size_t> ends = lineEnds(text);
  const size_t objects = ends.size() - 1;
  for (size_t cut = 0; cut < text.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    RoomFileContents read = readRoomFile(std::string_view(text).substr(0, cut));
    // A line reads back exactly when all of it is there; its newline may be cut.
    ASSERT_EQ(read.headerRead, cut >= ends[0]);
    if (!read.headerRead) continue;
    size_t whole = 0;
    while (whole < objects && cut >= ends[whole + 1]) ++whole;
    ASSERT_EQ(read.objects.size(), whole);
    ASSERT_EQ(read.objects.size() + read.lost.size() + read.missingLines, objects);
    ASSERT_EQ(read.damaged(), whole < objects);
  }
}

TEST(RoomFile, ABadByteAnywhereCostsOnlyItsLine) {
  const std::string& text = played().text;
  const std::vector<size_t> ends = lineEnds(text);
  for (size_t at = 0; at < text.size(); ++at)
    for (char bad : {'#', '\x01'}) {  // one a line's JSON can hold, one it cannot
      if (text[at] == bad) continue;
      SCOPED_TRACE("byte " + std::to_string(at) + " replaced");
      std::string damaged = text;
      damaged[at] = bad;
      RoomFileContents read = readRoomFile(damaged);
      const size_t lineOf = static_cast<size_t>(std::lower_bound(ends.begin(), ends.end(), at) - ends.begin());
      if (lineOf == 0) {
        ASSERT_FALSE(read.headerRead);  // the header's check no longer matches
        continue;
      }
      ASSERT_TRUE(read.headerRead);
      // A newline broken into another byte runs two lines into one: both are lost.
      const size_t lost = at == ends[lineOf] && lineOf + 1 < ends.size() ? 2 : 1;
      ASSERT_EQ(read.objects.size(), ends.size() - 1 - std::min(lost, ends.size() - lineOf));
    }
}

// How the room opens on a file, and what is left in the profile.
struct Opened {
  std::map<std::string, json> state;
  std::vector<LogLine> warnings;
  bool setAside = false;
  std::string fileAfter;  // empty when there is none
};

Opened open(const std::string& contents) {
  TestFolder folder("_open");
  const std::string prefs = folder / "prefs.json";
  const std::string file = folder / "prefs-bathroom.room";
  std::ofstream(file, std::ios::binary) << contents;
  Opened out;
  {
    Session s(prefs);
    EXPECT_EQ(s.load(kBathroom), "") << "a bad file must never stop the room from opening";
    out.state = rememberedState(s.world());
    for (const LogLine& l : Log::lines())
      if (l.level != LogLevel::Info) out.warnings.push_back(l);
  }
  out.setAside = fs::exists(file + ".bad");
  out.fileAfter = fs::exists(file) ? readFile(file) : std::string();
  return out;
}

enum class Opens { AsDesigned, AsRemembered, AsRememberedButOne };

struct BadFile {
  const char* name;
  std::function<std::string(const std::string&)> make;
  Opens opens;
  bool setAside;
  const char* said;  // part of the one log line
};

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, TheRoomOpensWithOneLogLineAndNothingIsLostSilently) {
  const BadFile& c = GetParam();
  const Played& p = played();
  const std::string contents = c.make(p.text);
  Opened o = open(contents);
  ASSERT_EQ(o.warnings.size(), 1u) << ::testing::PrintToString(o.warnings.size());
  EXPECT_NE(o.warnings[0].text.find(c.said), std::string::npos) << o.warnings[0].text;
  EXPECT_NE(o.warnings[0].text.find("prefs-bathroom.room"), std::string::npos) << o.warnings[0].text;
  EXPECT_EQ(o.setAside, c.setAside);
  switch (c.opens) {
    case Opens::AsDesigned: {
      auto diff = differences(p.designed, o.state);
      EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
      EXPECT_TRUE(o.fileAfter.empty()) << "the bad file is gone from the room's place";
      break;
    }
    case Opens::AsRemembered: {
      auto diff = differences(p.left, o.state);
      EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
      break;
    }
    case Opens::AsRememberedButOne: {
      auto diff = differences(p.left, o.state);
      EXPECT_FALSE(diff.empty()) << "the damaged object came back";
      // What is kept is written back at once, whole.
      RoomFileContents after = readRoomFile(o.fileAfter);
      EXPECT_TRUE(after.headerRead && !after.damaged());
      EXPECT_EQ(after.objects.size() + 1, readRoomFile(p.text).objects.size());
      break;
    }
  }
}

std::string cutIn(const std::string& text, size_t line) {
  const std::vector<size_t> ends = lineEnds(text);
  return text.substr(0, ends[line] - 5);
}

const BadFile kBadFiles[] = {
    {"CutInTheHeader", [](const std::string& t) { return t.substr(0, 20); }, Opens::AsDesigned, true, "cannot be read"},
    {"Empty", [](const std::string&) { return std::string(); }, Opens::AsDesigned, true, "cannot be read"},
    {"CutInTheLastLine", [](const std::string& t) { return cutIn(t, lineEnds(t).size() - 1); },
     Opens::AsRememberedButOne, true, "damaged"},
    {"ABadByteInALine",
     [](const std::string& t) {
       std::string d = t;
       d[lineEnds(t)[1] + 12] ^= 0x20;
       return d;
     },
     Opens::AsRememberedButOne, true, "damaged"},
    {"AnotherVersion", [](const std::string& t) { return withHeader(t, [](json& h) { h["version"] = 99; }); },
     Opens::AsDesigned, true, "another version"},
    {"AChangedSceneFile",
     [](const std::string& t) { return withHeader(t, [](json& h) { h["scene"] = "0123456789abcdef"; }); },
     Opens::AsDesigned, true, "another version of"},
    {"AnotherRoomsFile", [](const std::string& t) { return withHeader(t, [](json& h) { h["room"] = "kitchen"; }); },
     Opens::AsDesigned, true, "another room"},
    {"AMissingObject",
     [](const std::string& t) {
       return withHeader(t, [](json& h) { h["objects"] = h["objects"].get<int>() + 1; }) +
              line({{"path", "/Bathroom/NoSuchShelf"}, {"active", false}});
     },
     Opens::AsRemembered, false, "/Bathroom/NoSuchShelf"},
    {"AFieldNoLongerThere",
     [](const std::string& t) {
       json e = {{"path", "/Bathroom/BabyDuck"},
                 {"components", json::array({{{"type", "Interactable"}, {"index", 0}, {"fields", {{"noSuchField", 1}}}}})}};
       return withHeader(t, [](json& h) { h["objects"] = h["objects"].get<int>() + 1; }) + line(e);
     },
     Opens::AsRemembered, false, "Interactable.noSuchField"},
    {"Garbage",
     [](const std::string&) {
       std::string g;
       uint32_t state = 7;
       for (int i = 0; i < 3000; ++i) g += static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
       return g;
     },
     Opens::AsDesigned, true, "cannot be read"},
};

INSTANTIATE_TEST_SUITE_P(Bathroom, BadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Cut at every line's end and in every line: the room opens each time, with what is whole.
TEST(BadFilesCut, TheRoomOpensOnAFileCutAtAnyLine) {
  const Played& p = played();
  const std::vector<size_t> ends = lineEnds(p.text);
  for (size_t k = 0; k < ends.size(); ++k)
    for (size_t cut : {ends[k], ends[k] - 3}) {
      SCOPED_TRACE("cut at " + std::to_string(cut));
      Opened o = open(p.text.substr(0, cut));
      const bool whole = cut == ends.back();
      ASSERT_EQ(o.warnings.size(), whole ? 0u : 1u);
      if (whole) {
        auto diff = differences(p.left, o.state);
        ASSERT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
      }
    }
}

}  // namespace
}  // namespace playrooms::memory_test
