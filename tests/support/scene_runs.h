// Running a scene through the headless runner in process, and reading its dump: the helpers the
// scenario tests of fixture rooms share.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"

namespace playrooms::testing_support {

using json = nlohmann::json;

// Plays `options` (scene, length, idle cap...) with `script` as its input, every type registered as
// the game has them, and returns the dump. The input file is the running test's own.
inline json runScene(HeadlessOptions options, const std::string& script) {
  registerAllTypes(TypeRegistry::global());
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name)
    if (c == '/') c = '_';  // a parameterised test's name holds its row after a slash
  const std::string input = ::testing::TempDir() + "playrooms_scene_run_" + name + ".txt";
  std::ofstream(input) << script;
  options.input = input;
  options.dump = "-";
  options.quiet = true;
  std::ostringstream out, err;
  EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
  std::remove(input.c_str());
  return json::parse(out.str());
}

// The dump's objects by path.
inline std::map<std::string, json> byPath(const json& dump) {
  std::map<std::string, json> out;
  for (const auto& o : dump["objects"]) out[o["path"]] = o;
  return out;
}

// The picture of a dumped sprite field: its path, written alone or with the sprite's options
// ({"path": ..., "pivot": ...}).
inline std::string spritePath(const json& sprite) {
  if (sprite.is_object()) return sprite.value("path", "");
  return sprite.is_string() ? sprite.get<std::string>() : std::string();
}

// The first component of `type` in a dumped object; a failure when it has none.
inline const json& component(const json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return c;
  static const json none;
  ADD_FAILURE() << object["path"] << " has no " << type;
  return none;
}

}  // namespace playrooms::testing_support
