// The real `playrooms` binary, end to end, on a scene file written for the test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/random_touches.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Gives each test a folder of its own under the system temp directory. write puts inputs there,
// run starts the binary and sends its output there, and read fetches the results, so a test never
// depends on files left by another.
struct BinaryTest : testing::Test {
  fs::path dir;
  void SetUp() override {
    // The process id keeps two test processes apart, and the test name keeps tests within one
    // process apart.
    dir = fs::temp_directory_path() / ("playrooms_binary_" + std::to_string(::getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind by an earlier process with the same id could hold an old dump that a
    // test would then read as its own. remove_all accepts a path that does not exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Returns the full path, ready to go into a command line. The stream is a temporary that closes
  // at the end of its statement, so the text is on disk before the binary starts.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
  }
  // A file that cannot be opened gives an empty string, not an error. For a dump this surfaces
  // later, as json::parse throwing on empty text.
  std::string read(const std::string& name) {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Exit code of the binary; its stderr lands in err.txt.
  // From the test's temp dir when `here` is set, as a shell user would run it.
  int run(const std::string& args, bool here = false) {
    // The paths built here are in single quotes so that spaces survive the shell, but args goes in
    // as it is, so callers quote their own paths. The output files have full paths and land in dir
    // with or without the cd. Each run overwrites them, so a test must read them before its next
    // run.
    std::string command = (here ? "cd '" + dir.string() + "' && '" : std::string("'")) + PLAYROOMS_BINARY + "' " + args + " > '" + (dir / "out.txt").string() +
                          "' 2> '" + (dir / "err.txt").string() + "'";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself. If the shell did not exit
    // normally the result is -1, which matches no code a test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(BinaryTest, RunsASceneFileWithInputAndWritesTheDump) {
  // The two children named Point share a parent on purpose: the second one shows both how the dump
  // tells siblings apart and that it lists inactive objects.
  std::string scene = write("tiny.json", R"({
    "name": "Tiny",
    "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "Room", "children": [
        {"name": "Point", "position": [1, 2, 0]},
        {"name": "Point", "active": false,
         "components": [{"type": "SpriteView", "sortingOrder": 3}]}]}
    ]})");
  std::string input = write("in.txt", "# tap\n0 down world 1 2\n0 up\n");
  int code = run("--headless --quiet --scene '" + scene + "' --input '" + input + "' --frames 5 --seed 3 --dump '" +
                 (dir / "dump.json").string() + "' --prefs '" + (dir / "prefs.json").string() + "'");
  // Stops the test here, with the binary's stderr as the message, because the lines below need a
  // dump to parse.
  ASSERT_EQ(code, 0) << read("err.txt");
  json d = json::parse(read("dump.json"));
  EXPECT_EQ(d["frame"], 5);
  EXPECT_EQ(d["scene"]["name"], "Tiny");
  EXPECT_EQ(d["camera"]["position"], json({0, 0, -10}));
  std::vector<std::string> paths;
  for (auto& o : d["objects"]) paths.push_back(o["path"]);
  // Parents come before their children, and a repeated sibling name gets an index from the second
  // one on. The checks below rely on this order: objects 2 and 3 are the two Points.
  EXPECT_EQ(paths, (std::vector<std::string>{"/Main Camera", "/Room", "/Room/Point", "/Room/Point[1]"}));
  EXPECT_EQ(d["objects"][2]["position"], json({1, 2, 0}));
  EXPECT_EQ(d["objects"][3]["activeSelf"], false);
  EXPECT_EQ(d["objects"][3]["components"][0]["sortingOrder"], 3);
}

TEST_F(BinaryTest, SceneRelativeToTheWorkingDirectoryIsFound) {
  write("here.json", R"({"name": "Here", "objects": [{"name": "Lamp"}]})");
  // Both names are relative, so they only work because run changes into dir first. The dump is
  // written there too, where read looks for it.
  ASSERT_EQ(run("--headless --quiet --scene here.json --dump d.json", true), 0) << read("err.txt");
  EXPECT_EQ(json::parse(read("d.json"))["scene"]["name"], "Here");
}

TEST_F(BinaryTest, BadArgumentsAndBadScenesFailWithAMessage) {
  // No a.json is written for this test, so code 2 instead of 3 shows that the arguments are
  // refused before the scene is loaded.
  EXPECT_EQ(run("--headless --scene a.json --frames many"), 2);
  EXPECT_NE(read("err.txt").find("--frames: \"many\" is not a number"), std::string::npos) << read("err.txt");

  EXPECT_EQ(run("--headless --quiet --scene '" + (dir / "missing.json").string() + "'"), 3);
  EXPECT_NE(read("err.txt").find("the scene did not load"), std::string::npos) << read("err.txt");

  // The text stops in the middle of an object, so the file exists but does not parse. It shares
  // exit code 3 with the missing file, and the message has to name the file.
  std::string broken = write("broken.json", "{\"objects\": [ {\"name\": ");
  EXPECT_EQ(run("--headless --quiet --scene '" + broken + "'"), 3);
  EXPECT_NE(read("err.txt").find("broken.json"), std::string::npos) << read("err.txt");
}

TEST_F(BinaryTest, ValidateReportsProblemsWithFileAndObject) {
  std::string good = write("good.json", R"({"objects": [{"name": "Lamp", "components": [{"type": "SpriteView"}]}]})");
  std::string bad = write("bad.json", R"({"objects": [{"name": "Lamp", "components": [{"type": "NoSuchThing"}]}]})");
  EXPECT_EQ(run("--validate '" + good + "'"), 0) << read("out.txt");
  // One bad file is enough to make the whole call return 1. The checks below want only that file
  // in the output, with the path of the object at fault, and no mention of the good one.
  EXPECT_EQ(run("--validate '" + good + "' '" + bad + "'"), 1);
  std::string out = read("out.txt");
  EXPECT_NE(out.find("bad.json"), std::string::npos) << out;
  EXPECT_NE(out.find("/Lamp"), std::string::npos) << out;
  EXPECT_EQ(out.find("good.json"), std::string::npos) << out;
  EXPECT_EQ(run("--validate"), 2);
  // A designer's file named relative to where they stand, outside the content folder.
  EXPECT_EQ(run("--validate good.json", /*here=*/true), 0) << read("out.txt");
  EXPECT_EQ(run("--validate bad.json", /*here=*/true), 1);
  EXPECT_NE(read("out.txt").find("NoSuchThing"), std::string::npos) << read("out.txt");
}

TEST_F(BinaryTest, TheStudyAfterAMinuteOfRandomTouchesGivesTheSameDumpInTwoProcesses) {
  auto touches = playrooms::testing_support::randomTouches(99, 60);
  // The touches are made once and saved to one file, so both processes read the same input and get
  // the same seed. Any difference in the dumps then comes from the run itself.
  std::string input = write("touches.txt", touches.script);
  for (const char* dump : {"first.json", "second.json"}) {
    int code = run("--headless --quiet --start 8 --seed 4 --until-idle --input '" + input + "' --dump '" +
                   (dir / dump).string() + "'");
    ASSERT_EQ(code, 0) << read("err.txt");
  }
  std::string first = read("first.json");
  // Compares with == inside EXPECT_TRUE so that a mismatch does not print two whole dumps, as
  // EXPECT_EQ would.
  EXPECT_TRUE(first == read("second.json")) << "the dumps differ";
  json d = json::parse(first);
  // Two runs that stopped early could also agree. The clock must have passed the end of the
  // touches, and some audio must be in the dump.
  EXPECT_GT(d["time"].get<double>(), touches.end);
  EXPECT_FALSE(d["audio"].empty());
}

// The installed layout: bin/playrooms finds share/playrooms/assets beside itself, from any
// working directory, before a folder called assets where it was started.
TEST_F(BinaryTest, AnInstalledGameRunsFromAnotherFolderWithItsOwnContent) {
  // The prefix lies inside dir, so TearDown removes the installed copy as well.
  fs::path prefix = dir / "installed";
  std::string install = std::string("'") + PLAYROOMS_CMAKE + "' --install '" + PLAYROOMS_BUILD_DIR + "' --prefix '" +
                        prefix.string() + "' > '" + (dir / "install.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << read("install.txt");
  fs::path game = prefix / "bin" / "playrooms";
  fs::path content = prefix / "share" / "playrooms" / "assets";
  ASSERT_TRUE(fs::exists(game));
  ASSERT_TRUE(fs::exists(content / "build_list.json"));
  ASSERT_TRUE(fs::exists(content / "scenes" / "study.json"));
  // A scene only the installed copy has, and a stray assets folder where the game is started.
  std::ofstream(content / "scenes" / "only_installed.json") << R"({"name": "Installed", "objects": []})";
  fs::create_directories(dir / "assets" / "scenes");
  std::ofstream(dir / "assets" / "scenes" / "only_installed.json") << R"({"name": "Stray", "objects": []})";

  // Like run, but starts the installed copy, and always from dir, where the stray assets folder
  // is. The output names can be relative because the cd comes first, and read still finds them.
  auto runGame = [&](const std::string& args) {
    std::string command = "cd '" + dir.string() + "' && '" + game.string() + "' " + args + " > out.txt 2> err.txt";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(runGame("--headless --quiet --start 8 --frames 5 --dump d.json"), 0) << read("err.txt");
  json study = json::parse(read("d.json"));
  EXPECT_EQ(study["scene"]["buildIndex"], 8);
  EXPECT_EQ(study["frame"], 5);
  // Content that failed to load may show only in the log, so a line of level error fails the test
  // even after exit code 0.
  for (auto& line : study["log"]) EXPECT_NE(line["level"], "error") << line["text"];

  // The same relative name exists in both assets folders with a different scene name in each, so
  // the name in the dump tells which folder was used.
  ASSERT_EQ(runGame("--headless --quiet --scene scenes/only_installed.json --dump e.json"), 0) << read("err.txt");
  EXPECT_EQ(json::parse(read("e.json"))["scene"]["name"], "Installed");
}

}  // namespace
