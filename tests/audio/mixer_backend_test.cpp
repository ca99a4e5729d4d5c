// Opening the sound device: with one, the mixer opens; without one, the game's own line is the
// only thing on stderr, not the sound libraries' probing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/audio/mixer_backend.h"
#include "platform/core/log.h"

using namespace playrooms;

namespace {

// What the process writes to stderr while `f` runs.
template <class F>
std::string stderrOf(F&& f) {
  std::fflush(stderr);
  std::FILE* file = std::tmpfile();
  int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(file), STDERR_FILENO);
  f();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

struct MixerBackendTest : testing::Test {
  const char* given = std::getenv("SDL_AUDIODRIVER");
  std::optional<std::string> driver = given ? std::optional<std::string>(given) : std::nullopt;
  void SetUp() override { Log::setEcho(true); }
  void TearDown() override {
    Log::setEcho(false);
    if (driver) ::setenv("SDL_AUDIODRIVER", driver->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
  }
};

TEST_F(MixerBackendTest, ADeviceThatExistsOpens) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<AudioBackend> backend;
  std::string err = stderrOf([&] { backend = openMixerBackend(); });
  EXPECT_NE(backend, nullptr) << err;
  EXPECT_EQ(err, "");
}

TEST_F(MixerBackendTest, NoDeviceGivesOneLineOfTheGamesOwn) {
  // The system's own sound stack; on a machine without a sound card it prints its probing.
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  std::unique_ptr<AudioBackend> backend;
  std::string err = stderrOf([&] { backend = openMixerBackend(); });
  if (backend) GTEST_SKIP() << "this machine has a sound device";
  EXPECT_EQ(err.rfind("[info] Audio: no sound device (", 0), 0u) << err;
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
