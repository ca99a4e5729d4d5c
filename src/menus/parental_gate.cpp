/*
 * Holds back an action, such as opening a page, until someone has read number words and pressed
 * the matching keys in order. A request reaches open through ask or AskToOpen; open stores the
 * action, draws a question and shows the panel, and press then compares each key with the next
 * number of the answer. Passing and cancelling both end in close, and GameManager's ForUI stays
 * raised while the gate asks.
 */
#include "menus/parental_gate.h"

#include <algorithm>
#include <cmath>

#include "input/game_manager.h"
#include "menus/menu_sounds.h"
#include "menus/setting_popup.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/ui/modal_panel.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace playrooms {

namespace {

const char* const kNumberWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// "For grown-ups: press five, two, eight and one".
std::string questionFor(const std::vector<int>& numbers) {
  std::string text = "For grown-ups: press ";
  for (size_t i = 0; i < numbers.size(); ++i) {
    // The last number is joined with " and ", those before it with commas; a single number gets no
    // joiner.
    if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
    text += kNumberWords[numbers[i]];
  }
  return text;
}

}  // namespace

void ParentalGate::ask(World& world, std::function<void()> passed) {
  ParentalGate* gate = world.findComponent<ParentalGate>();
  if (!gate) {
    Log::warning("Parental gate: this scene has none, so nothing is opened outside the game");
    return;
  }
  gate->open(std::move(passed));
}

void ParentalGate::start() {
  // Each handler keeps its key's position, not a number, because the numbers are reshuffled with
  // every question.
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i]) keys[i]->onClick.add(this, [this, i] { press(i); });
  if (!panel) return;
  ModalPanel* modal = panel->getComponent<ModalPanel>();
  if (!modal) modal = &panel->addComponent<ModalPanel>();
  modal->backPressed.add(this, [this] { Cancel(); });
  // A request may come before start has run; its panel must then stay up.
  if (!asking_) panel->setActive(false);
}

void ParentalGate::AskToOpen(const std::string& url) {
  open([url] { Device::openURL(url); });
}

void ParentalGate::open(std::function<void()> passed) {
  passed_ = std::move(passed);
  // A request made while the gate already asks replaces the waiting action but keeps the question
  // and the numbers entered so far.
  if (!asking_) newQuestion();
  asking_ = true;
  GameManager::Instance(object().world()).ForUI = true;
  panel->setActive(true);
  setKeysInteractable(!resting());
  Log::debug("Parental gate: asking a grown-up");
}

void ParentalGate::Cancel() {
  if (!asking_) return;
  playButtonClick(object().world());
  close();
  Log::debug("Parental gate: closed without passing");
}

void ParentalGate::close() {
  World& w = object().world();
  asking_ = false;
  passed_ = nullptr;
  if (panel) panel->setActive(false);
  // The scene stays covered only by what still covers it: the settings popup or a scene cover.
  const SettingPopup* settings = SettingPopup::onMainCamera(w);
  GameManager::Instance(w).ForUI = settings && (settings->popupOpen() || settings->coverUp());
}

bool ParentalGate::resting() const { return object().world().time().realtime < restUntil_; }

void ParentalGate::newQuestion() {
  answer_.clear();
  // At least one number, or press would read from an empty answer.
  for (int i = 0; i < std::max(1, answerLength); ++i) answer_.push_back(Random::range(1, 10));
  keyNumbers_.clear();
  for (int n = 1; n <= 9; ++n) keyNumbers_.push_back(n);
  for (size_t i = keyNumbers_.size(); i > 1; --i) std::swap(keyNumbers_[i - 1], keyNumbers_[Random::range(static_cast<int>(i))]);
  keyNumbers_.resize(std::min(keyNumbers_.size(), keys.size()));
  for (size_t i = 0; i < keyNumbers_.size(); ++i)
    if (keys[i])
      if (UiText* label = keys[i]->object().getComponent<UiText>()) label->text = std::to_string(keyNumbers_[i]);
  if (question) question->text = questionFor(answer_);
  got_ = 0;
  showEntered();
}

void ParentalGate::showEntered() {
  for (size_t i = 0; i < entered.size(); ++i)
    if (entered[i]) entered[i]->setActive(i < got_);
}

void ParentalGate::setKeysInteractable(bool on) {
  keysOn_ = on;
  for (const Ref<UiButton>& key : keys)
    if (key) key->interactable = on;
}

void ParentalGate::press(size_t key) {
  if (!asking_ || resting() || key >= keyNumbers_.size()) return;
  World& w = object().world();
  playButtonClick(w);
  if (keyNumbers_[key] == answer_[got_]) {
    ++got_;
    showEntered();
    if (got_ < answer_.size()) return;
    wrongInARow_ = 0;
    // Taken out before close, which empties passed_, and called last, when the gate is already
    // closed, so the action may ask again.
    std::function<void()> passed = std::move(passed_);
    close();
    Log::debug("Parental gate: passed");
    if (passed) passed();
    return;
  }
  // Wrong: a new question, and the keys rest longer at every wrong answer in a row.
  ++wrongInARow_;
  // With the defaults the rests are 1, 2, 4, 8 and 16 s, then stay at 16. Only a pass resets the
  // count; closing the panel does not.
  const double rest = std::min<double>(longestRest, firstRest * std::pow(2.0, std::min(wrongInARow_ - 1, 16)));
  restUntil_ = w.time().realtime + rest;
  setKeysInteractable(false);
  newQuestion();
}

void ParentalGate::update() {
  // Nothing signals the end of a rest, so it is polled here; keysOn_ makes the keys switch on just
  // once.
  if (asking_ && !keysOn_ && !resting()) setKeysInteractable(true);
}

}  // namespace playrooms
