#include "platform/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/audio/wav.h"
#include "platform/core/log.h"

namespace playrooms {

namespace {

bool g_open = false;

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
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("Audio: no sound device (") + SDL_GetError() + "); running silently");
    return nullptr;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::info(std::string("Audio: no sound device (") + Mix_GetError() + "); running silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(mixingChannels);
  g_open = true;
  return std::make_unique<MixerBackend>(mixingChannels);
}

}  // namespace playrooms
