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
  ValidationSummary summary = validateContent(files, out);
  // Every file checked is counted, the recipes and clips a scene uses among them.
  const std::string checked = describeFiles(summary);
  if (summary.problems > 0)
    out << "playrooms: " << summary.problems << (summary.problems == 1 ? " problem" : " problems") << " in "
        << checked << "\n";
  else
    out << "playrooms: " << checked << " clean"
        << (summary.warnings ? " (" + std::to_string(summary.warnings) + (summary.warnings == 1 ? " warning)" : " warnings)") : "")
        << "\n";
  return summary.problems == 0 ? 0 : 1;
}

}  // namespace playrooms
