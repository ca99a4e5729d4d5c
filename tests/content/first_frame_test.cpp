// A room's very first frame: a tap on its tap-to-change prop at once, and the long first frame a
// window has after loading (several physics steps in one frame), reach every behaviour only after
// its start. Each room logs no error, and the same prop changes at a tap once the cover has gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/after_cover.h"
#include "support/scene_runs.h"

namespace playrooms {
namespace {

using json = nlohmann::json;
using testing_support::byPath;
using testing_support::component;

struct Changer {
  int index;
  const char* name;
  const char* path;  // the room's StateChangerObject
  float x, y;        // where a finger takes it, in world units
};

const Changer kChangers[] = {
    {3, "bathroom", "/Bathroom/PictureFrame", 5.3f, 2.9f}, {4, "kitchen", "/Kitchen/PictureFrame", 1.2f, 2.5f},
    {5, "cell", "/Cell/PictureFrame", -2.7f, 2.6f},        {6, "garden", "/Garden/BirdHouse", 1.15f, 0.3f},
    {7, "bedroom", "/Bedroom/PictureFrame", 0.4f, 2.8f},   {8, "study", "/Study/Clock", 3.2f, 3.4f},
    {9, "cafe", "/Cafe/SpecialsBoard", 6.0f, 2.85f},
};

void PrintTo(const Changer& c, std::ostream* os) { *os << c.name; }

class FirstFrame : public ::testing::TestWithParam<Changer> {};

void expectNoErrors(const json& dump) {
  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

TEST_P(FirstFrame, ATapInTheFirstFrameMeetsAStartedRoom) {
  const Changer& c = GetParam();
  std::ostringstream tap;
  tap << "0 down world " << c.x << " " << c.y << "\n0.05 up\n";
  const double afterCover = testing_support::kCoverSeconds + 0.2;
  tap << afterCover << " down world " << c.x << " " << c.y << "\n" << afterCover + 0.05 << " up\n";
  HeadlessOptions options;
  options.start = c.index;
  options.seconds = afterCover + 0.3;
  json dump = testing_support::runScene(options, tap.str());
  expectNoErrors(dump);
  auto o = byPath(dump);
  EXPECT_TRUE(component(o[c.path], "StateChangerObject")["isFirstTime"].get<bool>()) << "the tap after the cover";
}

TEST_P(FirstFrame, ALongFirstFrameMeetsAStartedRoom) {
  HeadlessOptions options;
  options.start = GetParam().index;
  options.dt = 0.1;  // the window's frame after a load, at its clamp: five physics steps
  options.seconds = 0.5;
  expectNoErrors(testing_support::runScene(options, ""));
}

INSTANTIATE_TEST_SUITE_P(Playrooms, FirstFrame, ::testing::ValuesIn(kChangers),
                         [](const ::testing::TestParamInfo<Changer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playrooms
