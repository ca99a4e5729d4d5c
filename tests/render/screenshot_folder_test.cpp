// Where F12 screenshots go: the picture folder from the environment or the desktop's
// user-dirs.dirs, else SDL's per-user folder; never the working directory; no name reused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/sdl/screenshot_folder.h"
#include "render/render_fixture.h"

using namespace playrooms;
namespace fs = std::filesystem;

namespace {

// Checks where screenshots are saved, first as a pure choice of folder and then with real files on
// disk. The choice is tested by passing fake() places, whose environment, file reader and per-user
// path come from plain maps and a string, so the machine's own settings play no part. The saving
// test instead renders the fixture's world into a temporary folder that its TearDown deletes.
ScreenshotPlaces fake(std::map<std::string, std::string> env, std::map<std::string, std::string> files,
                      std::string prefPath = "/pref/Playrooms/") {
  ScreenshotPlaces p;
  auto vars = std::make_shared<std::map<std::string, std::string>>(std::move(env));
  p.getenv = [vars](const char* name) -> const char* {
    auto it = vars->find(name);
    return it == vars->end() ? nullptr : it->second.c_str();
  };
  p.readFile = [files](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  p.prefPath = std::move(prefPath);
  return p;
}

TEST(ScreenshotFolder, PicturesFromTheEnvironmentOrTheDesktopElseThePerUserFolder) {
  const std::string userDirs = "/home/ana/.config/user-dirs.dirs";
  struct Case {
    const char* label;
    std::map<std::string, std::string> env;
    std::map<std::string, std::string> files;
    std::string folder;
  };
  // Each expected folder shows which source won. With XDG_CONFIG_HOME set to /cfg, both desktop
  // files exist, and the "/wrong" entry would show up if the one under HOME were read. Its rival
  // "$HOME/P" expands to /home/ana/P, and Playrooms is appended.
  const Case cases[] = {
      {"environment", {{"XDG_PICTURES_DIR", "/data/pics"}, {"HOME", "/home/ana"}}, {}, "/data/pics/Playrooms"},
      {"desktop file under $HOME",
       {{"HOME", "/home/ana"}},
       {{userDirs, "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
       "/home/ana/Bilder/Playrooms"},
      {"desktop file, absolute", {{"HOME", "/home/ana"}}, {{userDirs, "XDG_PICTURES_DIR=\"/srv/p\"\n"}}, "/srv/p/Playrooms"},
      {"desktop file in XDG_CONFIG_HOME",
       {{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "/cfg"}},
       {{"/cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/P\"\n"}, {userDirs, "XDG_PICTURES_DIR=\"/wrong\"\n"}},
       "/home/ana/P/Playrooms"},
      {"a relative environment value is not a folder",
       {{"XDG_PICTURES_DIR", "pics"}, {"HOME", "/home/ana"}},
       {},
       "/pref/Playrooms/screenshots"},
      {"plain $HOME means none", {{"HOME", "/home/ana"}}, {{userDirs, "XDG_PICTURES_DIR=\"$HOME\"\n"}},
       "/pref/Playrooms/screenshots"},
      {"unquoted or relative entries are skipped",
       {{"HOME", "/home/ana"}},
       {{userDirs, "XDG_PICTURES_DIR=$HOME/P\nXDG_PICTURES_DIR=\"P\"\n"}},
       "/pref/Playrooms/screenshots"},
      {"nothing at all", {}, {}, "/pref/Playrooms/screenshots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(screenshotFolder(fake(c.env, c.files)), c.folder);
  }
  // With the per-user path empty too, the result is an empty string and not a relative folder such
  // as "screenshots".
  EXPECT_EQ(screenshotFolder(fake({}, {}, "")), "") << "no place at all";
}

struct SaveScreenshotTest : playrooms::testing_render::RenderFixture {
  // The process id keeps test runs going on at the same time from sharing, or deleting, each
  // other's folder.
  fs::path dir = fs::temp_directory_path() / ("playrooms_shots_" + std::to_string(::getpid()));
  // This override hides the fixture's own TearDown, so it has to call it explicitly or the
  // in-memory reader would stay installed.
  void TearDown() override {
    RenderFixture::TearDown();
    fs::remove_all(dir);
  }
};

TEST_F(SaveScreenshotTest, MakesTheFolderAndNeverOverwritesAnEarlierShot) {
  sprite("red.svg");
  fs::path folder = dir / "Pictures" / "Playrooms";
  // Neither dir nor the two levels below it have been created yet, so the first call has to make
  // the whole chain. The second call finds it in place.
  ASSERT_TRUE(saveScreenshot(world, folder.string()));
  ASSERT_TRUE(saveScreenshot(world, folder.string()));
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(folder)) names.push_back(f.path().filename().string());
  ASSERT_EQ(names.size(), 2u) << "two shots in one second keep both";
  for (const auto& n : names) {
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // name has this prefix.
    EXPECT_EQ(n.rfind("playrooms-", 0), 0u) << n;
    EXPECT_EQ(fs::path(n).extension(), ".png") << n;
  }

  // A folder that cannot be made is an error in the log, not a crash.
  std::ofstream(dir / "file") << "x";
  // "file" is a regular file, so no directory can be created beneath it, whatever the user's
  // permissions.
  EXPECT_FALSE(saveScreenshot(world, (dir / "file" / "sub").string()));
}

}  // namespace
