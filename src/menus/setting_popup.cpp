/*
 * Runs the settings panel, the sound, music, vibration and memory switches, the scene cover and
 * the changes of scene. start applies the stored preferences and plays the opening cover; the
 * switches store the new value and apply it at once. SelectScene, SelectionScene and HomeBtn store
 * a target in GameManager's loading and go by way of the loading scene, and waitingforSound2 then
 * opens that target. Input is held back by ForUI, which the panel, the cover and the parental gate
 * share, so the order in which it is set and cleared matters.
 */
#include "menus/setting_popup.h"

#include "input/game_manager.h"
#include "input/sound_manager.h"
#include "menus/bg_sound_controller.h"
#include "menus/menu_sounds.h"
#include "menus/parental_gate.h"
#include "menus/rating_link.h"
#include "platform/anim/anim_player.h"
#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/core/game_state.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/memory/room_memory.h"
#include "platform/motion/delayed_action.h"
#include "platform/motion/tween.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace playrooms {

namespace {
constexpr float kEffectOn = 0.5f, kLoopOn = 0.5f, kMusicOn = 0.3f, kExtraOn = 0.3f;
constexpr int kLoadingScene = 1, kMenuScene = 0, kSelectionScene = 2;

Prefs& prefs() { return Prefs::global(); }
}  // namespace

SettingPopup::Shared& SettingPopup::shared(World& world) { return GameState::of<Shared>(world); }

SettingPopup* SettingPopup::onMainCamera(World& world) {
  Camera* camera = Camera::main(world);
  return camera ? camera->object().getComponent<SettingPopup>() : nullptr;
}

int SettingPopup::checkedTarget(World& world, int target) {
  const BuildList& list = world.system<SceneManager>().buildList();
  // The loading scene as its own target would only lead back to itself, and an index outside the
  // list has nothing to load; both fall back to the menu.
  if (target != kLoadingScene && list.byIndex(target)) return target;
  Log::warning("Loading: build index " + std::to_string(target) +
               (target == kLoadingScene ? " is the loading scene itself" : " is not in the build list") +
               "; opening the menu instead");
  return kMenuScene;
}

// Scenes 0 and 1, the menu and the loading scene, open without a cover. A negative index is a
// scene from outside the build list and counts as a room.
bool SettingPopup::opensBehindCover(int buildIndex) { return buildIndex >= kSelectionScene || buildIndex < 0; }

void SettingPopup::start() {
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  shared(w).GooglePackageLoc = GooglePackage;
  const int index = w.activeSceneIndex;
  if (index < 0)
    Log::info("Scene \"" + w.activeSceneName +
              "\" is not in the build list: it opens as a room, behind the cover, and a restart loads its file again");
  if (index == kLoadingScene && set_btn_main) set_btn_main->setActive(false);
  if (SettingPanelPopup) SettingPanelPopup->setActive(false);

  // The flag is set to 1 when the defaults are stored, so 1 means a later run, not the first.
  if (prefs().getInt("IsFirstTime") == 1) {
    if (prefs().getInt("Volume") == 1) {
      setEffectVolume(kEffectOn);
      setLoopVolume(kLoopOn);
      showLook(VolumeButton, VolumeOn);
      invokeLater(*this, "soundcheck1", 0.2f);
    } else {
      setEffectVolume(0);
      setLoopVolume(0);
      invokeLater(*this, "soundcheck2", 0.2f);
      showLook(VolumeButton, VolumeOff);
    }
    if (prefs().getInt("Music") == 1) {
      setMusicVolume(kMusicOn);
      showLook(MusicButton, MusicOn);
    } else {
      setMusicVolume(0);
      showLook(MusicButton, MusicOff);
    }
    showLook(VibrationButton, prefs().getInt("vibration") != 0 ? VibrationOn : VibrationOff);
  } else {
    prefs().setInt("IsFirstTime", 1);
    prefs().setInt("Music", 1);
    prefs().setInt("Volume", 1);
    prefs().setInt("vibration", 1);
    setEffectVolume(kEffectOn);
    setLoopVolume(kLoopOn);
    setMusicVolume(kMusicOn);
  }

  // Rooms are remembered unless the preference says otherwise, from the first run on.
  showLook(MemoryButton, RoomMemory::enabled() ? MemoryOn : MemoryOff);

  if (opensBehindCover(index)) {
    playCover("splash");
    opening_ = true;
    g.ForUI = true;
    // SplashOff lifts the input block set above; without this call the scene would stay
    // untouchable.
    invokeLater(*this, "SplashOff", 1.5f);
  } else {
    g.ForUI = false;
  }
}

// ---- volumes ----

void SettingPopup::setEffectVolume(float v) {
  if (SoundManager* s = SoundManager::shared(object().world()).instance.get())
    if (s->effectSource) s->effectSource->setVolume(v);
  // Every other sound of the game but its music follows the setting too: a drum, a maraca, an
  // item's placed tune, a device's own channel.
  object().world().system<AudioSystem>().setEffectsMuted(v <= 0);
}

void SettingPopup::setLoopVolume(float v) {
  if (SoundManager* s = SoundManager::shared(object().world()).instance.get())
    if (s->loopSource) s->loopSource->setVolume(v);
}

// The surviving music object, not a copy of this scene that is removing itself.
void SettingPopup::setMusicVolume(float v) {
  if (AudioChannel* music = BgSoundController::music(object().world())) music->setVolume(v);
}

void SettingPopup::setExtraVolume(float v) {
  for (const Ref<SceneObject>& o : extraAudio)
    if (o)
      if (AudioChannel* c = o->getComponent<AudioChannel>()) c->setVolume(v);
}

void SettingPopup::showLook(const Ref<UiButton>& button, const Sprite& look) {
  if (!button) return;
  if (UiImage* image = button->image()) image->sprite = look;
}

void SettingPopup::soundcheck1() {
  if (opensBehindCover(object().world().activeSceneIndex)) setExtraVolume(kExtraOn);
}

void SettingPopup::soundcheck2() {
  if (opensBehindCover(object().world().activeSceneIndex)) setExtraVolume(0);
}

// ---- popup ----

bool SettingPopup::popupOpen() const { return SettingPanelPopup && SettingPanelPopup->activeSelf(); }

void SettingPopup::settingPanelOpen() {
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  // This panel, the cover and the gate all raise ForUI, so a second press, or one under a cover,
  // does nothing.
  if (g.ForUI) return;
  SettingPanelPopup->setActive(true);
  playButtonClick(w);
  g.ForUI = g.ForPause = g.ForEscape = true;
  setLoopVolume(0);
  setExtraVolume(0);
  // Stops scaled time. settingPanelClose and leaveScene set it back to 1, and any new way out of
  // the panel must do the same.
  w.time().timeScale = 0;
}

void SettingPopup::settingPanelClose() {
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  g.ForPause = false;
  playButtonClick(w);
  // Volumes come back from the preference rather than from what was heard before, because
  // VolumeBtn may have changed it while the panel was open.
  if (prefs().getInt("Volume") == 1) {
    setLoopVolume(kLoopOn);
    setEffectVolume(kEffectOn);
    setExtraVolume(kExtraOn);
  } else {
    setLoopVolume(0);
    setExtraVolume(0);
  }
  g.ForUI = g.ForEscape = false;
  w.time().timeScale = 1;
  SettingPanelPopup->setActive(false);
}

void SettingPopup::VolumeBtn() {
  playButtonClick(object().world());
  if (prefs().getInt("Volume") == 1) {
    showLook(VolumeButton, VolumeOff);
    // The stored 1 or 0 is the setting itself: start and settingPanelClose read it back, so it has
    // to change together with the volumes.
    prefs().setInt("Volume", 0);
    setEffectVolume(0);
    setLoopVolume(0);
    setExtraVolume(0);
  } else {
    prefs().setInt("Volume", 1);
    setEffectVolume(kEffectOn);
    setLoopVolume(kLoopOn);
    showLook(VolumeButton, VolumeOn);
    setExtraVolume(kExtraOn);
  }
}

void SettingPopup::MusicBtn() {
  playButtonClick(object().world());
  if (prefs().getInt("Music") == 1) {
    showLook(MusicButton, MusicOff);
    prefs().setInt("Music", 0);
    setMusicVolume(0);
  } else {
    prefs().setInt("Music", 1);
    setMusicVolume(kMusicOn);
    showLook(MusicButton, MusicOn);
  }
}

void SettingPopup::Vibration_On() {
  playButtonClick(object().world());
  if (prefs().getInt("vibration") == 1) {
    prefs().setInt("vibration", 0);
    showLook(VibrationButton, VibrationOff);
  } else {
    prefs().setInt("vibration", 1);
    Device::vibrate();
    showLook(VibrationButton, VibrationOn);
  }
}

void SettingPopup::MemoryBtn() {
  playButtonClick(object().world());
  // Asks RoomMemory instead of reading the preference, since memory also counts as on before a
  // value has been stored.
  const bool on = !RoomMemory::enabled();
  prefs().setInt(RoomMemory::kPreferenceKey, on ? 1 : 0);
  showLook(MemoryButton, on ? MemoryOn : MemoryOff);
}

// ---- cover ----

void SettingPopup::playCover(const char* clip) {
  if (!filler) return;
  if (AnimPlayer* player = filler->object().getComponent<AnimPlayer>()) player->play(clip);
}

void SettingPopup::SplashOn() {
  closing_ = true;
  playCover("splash2");
  GameManager::Instance(object().world()).ForUI = true;
  if (filler) filler->raycastTarget = true;
}

void SettingPopup::SplashOff() {
  // Once the closing cover has begun, the opening's end must not unblock input under it.
  if (closing_) return;
  opening_ = false;
  World& w = object().world();
  GameManager::Instance(w).ForUI = false;
  if (filler) filler->raycastTarget = false;
  if (w.activeSceneIndex == kSelectionScene) {
    // Comes after ForUI is cleared, because a prompt that shows raises ForUI again. The event is
    // counted after the check, so this visit counts only from the next check on.
    RatingLink& rating = RatingLink::of(w);
    rating.ShowPromptIfReady();
    rating.CountCustomEvent();
  }
}

// ---- scene changes ----

void SettingPopup::leaveScene(bool click) {
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  // The settings panel may have stopped time. Leaving from it skips settingPanelClose, so its
  // pause and flags are undone here.
  w.time().timeScale = 1;
  if (SettingPanelPopup) SettingPanelPopup->setActive(false);
  g.ForPause = g.ForUI = g.ForEscape = false;
  // Ends all running tweens before the scene goes, so that none keeps changing objects that are
  // about to be removed.
  w.system<TweenRunner>().killAll();
  if (click) playButtonClick(w);
}

void SettingPopup::SelectScene(int x) {
  // leaveScene clears ForUI, so it has to run before SplashOn raises it for the cover.
  leaveScene(true);
  GameManager::Instance(object().world()).loading = x;
  SplashOn();
  // SelectScene(5), for example, stores 5, covers the view and after 1.6 s loads scene 1; from
  // there waitingforSound2 loads scene 5, if the build list has it.
  invokeLater(*this, "waitingforSound", 1.6f);
}

void SettingPopup::SelectionScene() {
  SplashOn();
  leaveScene(true);
  GameManager::Instance(object().world()).loading = kSelectionScene;
  invokeLater(*this, "waitingforSound", 1.7f);
}

void SettingPopup::HomeBtn() {
  leaveScene(true);
  GameManager::Instance(object().world()).loading = kMenuScene;
  invokeLater(*this, "waitingforSound", 0.25f);
}

void SettingPopup::next() {
  // Stores no target, so the loading scene goes on to whatever loading already holds.
  leaveScene(false);
  if (set_btn_main) set_btn_main->setActive(false);
  waitingforSound();
}

void SettingPopup::re() {
  leaveScene(false);
  World& w = object().world();
  // Goes straight to the scene, without the loading scene between. The room is forgotten while it
  // is still the active one, that is, before the load.
  SceneManager& scenes = w.system<SceneManager>();
  // Afresh: the room as designed, not as it was left.
  if (auto* memory = w.findSystem<RoomMemory>()) memory->forgetActiveRoom();
  // A scene from outside the build list has no index to load again: its file is loaded instead.
  if (w.activeSceneIndex < 0) scenes.loadSceneFile(scenes.activeSceneFile());
  else scenes.loadScene(w.activeSceneIndex);
}

void SettingPopup::nextforload() {
  leaveScene(false);
  invokeLater(*this, "waitingforSound2", 0.15f);
}

void SettingPopup::next_active() {
  if (set_btn_main) set_btn_main->setActive(false);
  if (next_btn) next_btn->setActive(true);
}

void SettingPopup::waitingforSound() { object().world().system<SceneManager>().loadScene(kLoadingScene); }

void SettingPopup::waitingforSound2() {
  World& w = object().world();
  // The target is checked here, at the point of use, so a bad index from any caller of SelectScene
  // ends in the menu.
  w.system<SceneManager>().loadScene(checkedTarget(w, GameManager::Instance(w).loading));
}

void SettingPopup::rate_us() {
  World& w = object().world();
  playButtonClick(w);
  // Built now and copied into the action, which may run long after this call and so needs neither
  // the popup nor the world.
  const std::string link = "market://details?id=" + shared(w).GooglePackageLoc;
  // The store is outside the game: an adult opens it.
  ParentalGate::ask(w, [link] { Device::openURL(link); });
}

}  // namespace playrooms
