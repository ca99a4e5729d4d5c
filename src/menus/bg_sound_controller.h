// BgSoundController: keeps one background-music object for the whole run. The first object
// named "BgS" that carries it survives every scene load; a copy in a later scene removes its
// own object at creation, so the music plays on without a break. The object must be a root
// object of its scene (only root objects survive loads) and holds the music AudioChannel.
#pragma once

#include "platform/audio/audio_channel.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class World;

class BgSoundController : public Behaviour {
 public:
  struct Shared {
    Ref<BgSoundController> instance;  // the surviving music object
  };
  // The surviving controller, or nullptr when no scene has had one.
  static BgSoundController* Instance(World& world);
  // Its music channel, or nullptr.
  static AudioChannel* music(World& world);

  void awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
