#include "platform/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/wav.h"
#include "platform/core/log.h"

namespace playrooms {

namespace {

bool g_open = false;

// Holds what is written to the process's stderr while it lives. Opening the sound device runs
// the system's sound libraries, which print every failed probe there ("ALSA lib ... cannot find
// card '0'") before SDL reports the failure; the game says it in one line of its own instead.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (!file_) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(file_), STDERR_FILENO) < 0) {
      if (saved_ >= 0) ::close(saved_);
      saved_ = -1;
    }
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  ~StderrCapture() { release(); }

  // Puts stderr back and returns what was written in the meantime.
  std::string release() {
    std::string text;
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
      saved_ = -1;
      std::rewind(file_);
      char buffer[4096];
      size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
    }
    if (file_) std::fclose(file_);
    file_ = nullptr;
    return text;
  }

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

// Opens SDL's audio and the mixer with the libraries' probing held back. When a device opens,
// anything they printed goes on to stderr unchanged; when none does, it is dropped and the
// returned error says why.
bool openDeviceQuietly(std::string& error) {
  StderrCapture capture;
  bool opened = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
  } else if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    opened = true;
  }
  std::string held = capture.release();
  if (opened && !held.empty()) std::fwrite(held.data(), 1, held.size(), stderr);
  return opened;
}

int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerBackend : public AudioBackend {
 public:
  explicit MixerBackend(int channels) : owner_(static_cast<size_t>(channels), 0) {}

  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
  }

  VoiceId start(const AudioClipRef& clip, bool loop, float volume) override {
    if (!clip || clip->missing) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    // Pick the channel ourselves so its volume is set before the first sample mixes.
    int channel = -1;
    for (size_t c = 0; c < owner_.size(); ++c)
      if (!Mix_Playing(static_cast<int>(c))) {
        channel = static_cast<int>(c);
        break;
      }
    if (channel < 0) {
      if (!warnedFull_) Log::warning("Audio: every mixing channel is busy; a sound was dropped");
      warnedFull_ = true;
      return 0;
    }
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    // The channel number rides in the low byte; the serial tells a reused channel apart.
    VoiceId id = (++serial_ << 8) | static_cast<VoiceId>(channel);
    owner_[static_cast<size_t>(channel)] = id;
    return id;
  }

  void stop(VoiceId voice) override {
    if (int c = channelOf(voice); c >= 0) {
      Mix_HaltChannel(c);
      owner_[static_cast<size_t>(c)] = 0;
    }
  }

  void setVolume(VoiceId voice, float volume) override {
    if (int c = channelOf(voice); c >= 0) Mix_Volume(c, mixVolume(volume));
  }

  void setPaused(VoiceId voice, bool paused) override {
    if (int c = channelOf(voice); c >= 0) paused ? Mix_Pause(c) : Mix_Resume(c);
  }

  bool isSounding(VoiceId voice) const override {
    int c = channelOf(voice);
    return c >= 0 && Mix_Playing(c);
  }

  void update() override {
    // Chunks of clips nobody holds any more; freeing one halts what still plays it.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->second.clip.expired()) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Entry {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };

  int channelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    size_t c = static_cast<size_t>(voice & 0xff);
    return c < owner_.size() && owner_[c] == voice ? static_cast<int>(c) : -1;
  }

  Mix_Chunk* chunkFor(const AudioClipRef& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
      if (!it->second.clip.expired()) return it->second.chunk;
      Mix_FreeChunk(it->second.chunk);  // a new clip at a freed clip's address
      chunks_.erase(it);
    }
    std::string wav = encodeWav(clip->pcm());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
      Log::warning("Audio: the mixer refused " + clip->path + ": " + Mix_GetError());
      return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
  }

  std::vector<VoiceId> owner_;  // per mixing channel: the voice that last started there
  std::map<const AudioClip*, Entry> chunks_;
  VoiceId serial_ = 0;
  bool warnedFull_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> openMixerBackend(int mixingChannels) {
  if (g_open) {
    Log::warning("Audio: the sound device is already open");
    return nullptr;
  }
  mixingChannels = std::clamp(mixingChannels, 1, 255);
  std::string error;
  if (!openDeviceQuietly(error)) {
    Log::info("Audio: no sound device (" + error + "); running silently");
    return nullptr;
  }
  Mix_AllocateChannels(mixingChannels);
  g_open = true;
  return std::make_unique<MixerBackend>(mixingChannels);
}

}  // namespace playrooms
