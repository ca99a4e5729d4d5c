/*
 * Switches a device between on and off when a press lands in its box, and drives its shown
 * objects, effects, sound and cup to match. touchCount holds the state, inverted: true means off,
 * and the branches read it before it is flipped at the end. update polls the pointer and hands a
 * press to Tapped; SetAnimOff and CustomCallFromOthers switch without a press. start must run
 * before the rest, since it finds or makes the channel they play on and records its volume.
 */
#include "furniture/switcher_object.h"

#include "furniture/furniture_input.h"
#include "input/game_manager.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "items/own_channel.h"
#include "platform/anim/anim_player.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"

namespace playrooms {

namespace {
constexpr float kMadeChannelVolume = 0.3f;

AnimPlayer& playerOf(const Ref<SceneObject>& o, const char* field) {
  AnimPlayer* p = o.checked().getComponent<AnimPlayer>();
  if (!p) throw SetupError(std::string(field) + " (" + o->path() + ") has no AnimPlayer");
  return *p;
}

// The café cup's drink marker says whether the cup is already full. The marker belongs to the
// held-item behaviours; it is found as the cup's component with a registered `drink` flag, so
// that the two modules stay apart.
bool cupIsFull(const SceneObject& cup) {
  // The first live component with a `drink` field decides: those after it are not looked at, and a
  // value that is no boolean counts as not full.
  for (const auto& c : cup.components()) {
    if (c->isDestroyed()) continue;
    const FieldInfo* drink = c->type().findField("drink");
    if (!drink) continue;
    json value = drink->write(*c);
    return value.is_boolean() && value.get<bool>();
  }
  return false;
}
}  // namespace

bool SwitcherObject::soundEffectsOn() {
  const Prefs& prefs = Prefs::global();
  return !prefs.hasKey("Volume") || prefs.getInt("Volume") == 1;
}

void SwitcherObject::start() {
  // A device that is on from the beginning gets touchCount false, so its first tap switches it
  // off.
  if (isAlreadyOn) touchCount = false;
  audioSourceObject = Ref<AudioChannel>(object().getComponent<AudioChannel>());
  BoxCollider* box = object().getComponent<BoxCollider>();
  if (!box) throw SetupError("a switcher needs a BoxCollider on its own object: a press in it switches the device");
  box->setIsTrigger(true);
  if (!audioSourceObject) {
    audioSourceObject = addLoopChannel(object(), kMadeChannelVolume);
  }
  // Read here, before update writes to the channel: with sound switched off update sets the volume
  // to 0, which would otherwise be kept as the device's own.
  onVolume_ = audioSourceObject->volume;
}

void SwitcherObject::onEnable() {
  if (!isTapped) return;  // before the first tap the scene's own look stands
  // Sounds and effects stopped while the object was inactive come back as the device was left.
  if (touchCount) {
    stopSound();
    stopEmitters();
  } else {
    channel().play();
    playEmitters();
  }
}

void SwitcherObject::update() {
  World& world = object().world();
  // Set every frame, so that a changed preference is followed without a new tap. At 0 the loop is
  // muted, not stopped, and is heard again at onVolume_.
  if (audioSourceObject) channel().volume = soundEffectsOn() ? onVolume_ : 0;
  const Input& input = world.input();
  if (input.pointerWentDown()) {
    Camera* camera = Camera::main(world);
    if (!camera) throw SetupError("the scene has no main camera to place the press with");
    Vec2 p = input.pointerPosition();
    Vec3 w = camera->screenToWorldPoint({p.x, p.y, 0});
    Tapped({w.x, w.y, 0});
  }
  if (input.pointerWentUp()) Up();
}

void SwitcherObject::Tapped(Vec3 point) {
  World& world = object().world();
  if (GameManager::sceneCovered(world) || ItemMover::shared(world).selectedItem) return;
  BoxCollider* box = object().getComponent<BoxCollider>();
  if (!box) throw SetupError("a switcher needs a BoxCollider on its own object");
  if (!box->bounds().contains2D({point.x, point.y})) return;
  claimPress(press_, *this, false);

  if (!isParticleSystemBased) {
    if (isParticleLoopBased) {
      if (touchCount) {
        startSound();
        Log::debug("Switcher " + object().path() + ": switched on");
      } else {
        stopSound();
      }
      // touchCount still has its old value: true means this tap switches the device on, so it
      // serves as the animations' new state.
      if (isBathRoom) setBathroomAnimations(touchCount);
    } else if (soundEffectsOn()) {
      channel().playOneShot(tappingSound);
    }
    flipObjects();
  } else if (touchCount) {
    startSound();
    playEmitters();
    // The cup is the first child of the machine's object; with no child the machine just runs. The
    // cup cannot be dragged while it fills, and the off branch frees it again.
    if (iscafe && obj->node().childCount() > 0) {
      SceneObject& cup = obj->node().child(0).object();
      Interactable* item = cup.getComponent<Interactable>();
      if (!item) throw SetupError(cup.path() + " is under the machine but is no item");
      item->isAllowToDrag = false;
      playerOf(Ref<SceneObject>(&cup), "the cup").setEnabled(true);
      if (cupIsFull(cup)) {
        stopEmitters();
        stopSound();
        item->isAllowToDrag = true;
      }
    }
    if (!isParticleLoopBased) {
      // Only the first effect's duration counts: if it is 2.5, the sound stops 2.5 seconds after
      // the tap, even when a second effect runs longer.
      TurnOffSoundAfterTime(firstEmitterDuration());
      return;  // every tap of a one-shot device is a switch-on
    }
  } else {
    stopSound();
    stopEmitters();
    if (iscafe && obj->node().childCount() > 0) {
      SceneObject& cup = obj->node().child(0).object();
      playerOf(Ref<SceneObject>(&cup), "the cup").setEnabled(false);
      Interactable* item = cup.getComponent<Interactable>();
      if (!item) throw SetupError(cup.path() + " is under the machine but is no item");
      item->isAllowToDrag = true;
    }
  }
  isTapped = true;
  touchCount = !touchCount;
}

void SwitcherObject::Up() { press_.end(); }

// Expects the device to be on. The objects and touchCount are toggled, not set, so a call while it
// is off would flip the objects and record the device as on.
void SwitcherObject::SetAnimOff() {
  stopSound();
  if (isBathRoom) setBathroomAnimations(false);
  stopEmitters();
  Log::debug("Switcher " + object().path() + ": switched off");
  flipObjects();
  touchCount = !touchCount;
}

// Switches as a tap does, but without the box test, the press claim, the cup or the bathroom's
// animations.
void SwitcherObject::CustomCallFromOthers() {
  if (!isParticleSystemBased) {
    if (isParticleLoopBased) {
      if (touchCount) startSound();
      else stopSound();
    } else if (soundEffectsOn()) {
      channel().playOneShot(tappingSound);
    }
    flipObjects();
  } else if (touchCount) {
    startSound();
    playEmitters();
    if (!isParticleLoopBased) {
      TurnOffSoundAfterTime(firstEmitterDuration());
      touchCount = true;
      return;
    }
  } else {
    stopSound();
    stopEmitters();
  }
  touchCount = !touchCount;
}

void SwitcherObject::TurnOffSoundAfterTime(float seconds) { startSequence(*this, silenceAfter(seconds)); }

Sequence SwitcherObject::silenceAfter(float seconds) {
  co_await wait(seconds);
  stopSound();
}

void SwitcherObject::startSound() {
  AudioChannel& c = channel();
  c.clip = tappingSound;
  c.play();
}

void SwitcherObject::stopSound() {
  AudioChannel& c = channel();
  c.stop();
  c.clip.reset();
}

void SwitcherObject::playEmitters() {
  for (const Ref<ParticleEmitter>& e : arrayOfParticleSystems) e->play();
}

void SwitcherObject::stopEmitters() {
  for (const Ref<ParticleEmitter>& e : arrayOfParticleSystems) e->stop();
}

// Each object is toggled on its own, so the list may mix states: with a lit lamp hidden and a dark
// one shown, one call swaps them and the next swaps them back.
void SwitcherObject::flipObjects() {
  for (const Ref<SceneObject>& o : arrayOfToTurnOn) o->setActive(!o->activeSelf());
}

void SwitcherObject::setBathroomAnimations(bool on) {
  playerOf(s, "s").setEnabled(on);
  playerOf(l, "l").setEnabled(on);
}

float SwitcherObject::firstEmitterDuration() const {
  return checkedAt(arrayOfParticleSystems, 0, "arrayOfParticleSystems")->duration;
}

}  // namespace playrooms
