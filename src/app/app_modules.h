// Which runtime modules this build has, and their headers. The app links each module only when
// it exists (see CMakeLists.txt) and its sources ask PLAYROOMS_WITH_* before calling one.
#pragma once

#if defined(PLAYROOMS_HAS_SCENE) && __has_include("platform/scene/scene_manager.h")
#include "platform/scene/scene_manager.h"
#include "platform/scene/validator.h"
#define PLAYROOMS_WITH_SCENE_MANAGER 1
#define PLAYROOMS_WITH_VALIDATOR 1
#endif
#if defined(PLAYROOMS_HAS_AUDIO) && __has_include("platform/audio/audio_system.h")
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_backend.h"
#define PLAYROOMS_WITH_AUDIO 1
#endif
#if defined(PLAYROOMS_HAS_RENDER) && __has_include("platform/render/screenshot.h")
#include "platform/render/screenshot.h"
#define PLAYROOMS_WITH_SCREENSHOT 1
#endif
#if defined(PLAYROOMS_HAS_DEVICE) && __has_include("platform/device/device.h")
#include "platform/device/device.h"
#define PLAYROOMS_WITH_DEVICE 1
#endif
#if defined(PLAYROOMS_HAS_SDL) && __has_include("platform/sdl/window.h")
#include "platform/sdl/window.h"
#define PLAYROOMS_WITH_WINDOW 1
#endif
