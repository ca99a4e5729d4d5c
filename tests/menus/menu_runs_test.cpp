// Two launches of the game through the headless runner with one profile file: the first run
// accepts the privacy screen and declines the ads question; the next run opens straight onto
// the menu with the answers kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"
#include "platform/prefs/prefs.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

json launch(const std::string& prefs, const std::string& script, double seconds) {
  const std::string input = ::testing::TempDir() + "menu_runs_input.txt";
  std::ofstream(input) << script;
  HeadlessOptions o;
  o.start = 0;
  o.prefs = prefs;
  o.input = input;
  o.seconds = seconds;
  o.dump = "-";
  o.quiet = true;
  std::ostringstream out, err;
  EXPECT_EQ(runHeadless(o, out, err), 0) << err.str();
  return json::parse(out.str());
}

bool active(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o["activeInHierarchy"].get<bool>();
  ADD_FAILURE() << "no object " << path;
  return false;
}

TEST(MenuRuns, TheFirstRunsAnswersAreKeptForTheNextRun) {
  registerAllTypes(TypeRegistry::global());
  const std::string prefs = ::testing::TempDir() + "menu_runs_prefs.json";
  std::remove(prefs.c_str());

  // The privacy screen's tick, then the ads question's cross.
  json first = launch(prefs, "0.5 down 640 210\n0.55 up\n1.0 down 760 240\n1.05 up\n", 1.5);
  EXPECT_EQ(first["prefs"]["PolicyOff"], 100);
  EXPECT_EQ(first["prefs"]["ConsentSet"], 0);
  for (const char* key : {"IsFirstTime", "Music", "Volume", "vibration", "Level1"}) EXPECT_EQ(first["prefs"][key], 1) << key;
  EXPECT_FALSE(active(first, "/Canvas/Safe/ConsentQuestion/Question"));

  json next = launch(prefs, "", 0.1);
  EXPECT_FALSE(active(next, "/Canvas/Safe/ConsentScreen"));
  EXPECT_FALSE(active(next, "/Canvas/Safe/ConsentQuestion/Question"));
  EXPECT_EQ(next["prefs"]["ConsentSet"], 0);
  EXPECT_EQ(next["statics"]["GameManager"]["ForTutorial"], false);
  for (const auto& line : next["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
  Prefs::global().close();  // the runner leaves the store on the file
  std::remove(prefs.c_str());
}

}  // namespace
}  // namespace playrooms
