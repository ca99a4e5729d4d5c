#include "app/app_services.h"

#include <ostream>

#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_backend.h"
#include "platform/core/world.h"
#include "platform/scene/validator.h"

namespace playrooms {

void attachSoundDevice(World& world) {
  // Without a device this is null and the game runs silently.
  if (auto backend = openMixerBackend()) world.system<AudioSystem>().setBackend(std::move(backend));
}

int validateSceneFiles(const std::vector<std::string>& files, std::ostream& out) {
  int problems = validateFiles(files, out);
  if (problems == 0) out << "playrooms: " << files.size() << (files.size() == 1 ? " file" : " files") << " clean\n";
  return problems == 0 ? 0 : 1;
}

}  // namespace playrooms
