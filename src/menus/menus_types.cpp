/*
 * Describes the menu components to the type registry, binding their fields and operations to
 * string names. registerMenuTypes is the entry point: each chained add gives one type its texts,
 * its bound members, its rules on empty or out-of-range fields and, for some types, a check. The
 * check functions in the unnamed namespace cover what a field rule cannot see, such as a component
 * that must sit beside this one; they only read the scene objects and append a CheckProblem for
 * each finding, so one pass can report several. At the end a few run-time values are published by
 * name through Statics, read from the world passed in at each call.
 */
#include "menus/menus_types.h"

#include "menus/ads_consent.h"
#include "menus/back_button_script.h"
#include "menus/bg_sound_controller.h"
#include "menus/concent_and_policy.h"
#include "menus/load_next_scene.h"
#include "menus/loading.h"
#include "menus/mainmenu.h"
#include "menus/parental_gate.h"
#include "menus/pop_balloons.h"
#include "platform/anim/particle_emitter.h"
#include "menus/safe_area_detection.h"
#include "menus/safe_area_panel.h"
#include "menus/setting_popup.h"
#include "menus/splash_controller.h"
#include "menus/tap_to_carry_toggle.h"
#include "platform/anim/anim_player.h"
#include "platform/audio/audio_channel.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/statics.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace playrooms {

namespace {

// Whether a button of the scene calls `operation` of a `type` component: what makes a field that
// only that operation needs required.
bool aButtonCalls(const Component& c, const char* operation) {
  // Walks the world's objects, their buttons and the buttons' click listeners, and stops at the
  // first match. Both names are compared as text: a listener with component "SettingPopup" and
  // operation "MusicBtn" makes aButtonCalls(s, "MusicBtn") true. The operation names passed by the
  // requiredWhen rules must therefore stay equal to the registered ones, or those rules quietly
  // stop applying.
  for (SceneObject* o : c.object().world().allObjects())
    for (UiButton* b : o->getComponents<UiButton>())
      for (const ButtonListener& l : b->clickListeners)
        if (l.component == c.typeName() && l.operation == operation) return true;
  // Nothing matched, which is also the result for a scene without buttons; the field that serves
  // the operation may then stay empty.
  return false;
}

// Looks behind the references, since a filled field can still lead to an object that lacks the
// needed component. An empty filler passes here: the requiredWhen rule on "filler" decides whether
// the scene may leave it out, so a missing cover is not reported twice.
void checkSettingPopup(const SettingPopup& s, std::vector<CheckProblem>& out) {
  if (s.filler && !s.filler->object().getComponent<AnimPlayer>())
    out.push_back({"filler", s.filler->object().path() + " has no AnimPlayer to play \"splash\" and \"splash2\""});
  // Empty slots are skipped and each filled one is judged alone: of three entries where the second
  // and third have no AudioChannel, two problems are added, told apart by their objects' paths.
  for (size_t i = 0; i < s.extraAudio.size(); ++i)
    if (s.extraAudio[i] && !s.extraAudio[i]->getComponent<AudioChannel>())
      out.push_back({"extraAudio", s.extraAudio[i]->path() + " has no AudioChannel"});
}

// The two conditions are tested independently, so a child object without a channel gets two
// problems. Their field name is empty because they concern the object itself and not a field of
// the component.
void checkBgSound(const BgSoundController& b, std::vector<CheckProblem>& out) {
  if (!b.object().getComponent<AudioChannel>()) out.push_back({"", "needs the music AudioChannel on the same object"});
  // On a child object the music would end with its scene, and the unbroken track that the
  // controller exists for would be lost.
  if (b.object().parentObject()) out.push_back({"", "must be on a root object: only root objects outlive a scene load"});
}

// An empty Loading is passed over, as the required rule already names it. This adds the case of a
// label object that is set but has no SpriteView to show LoadingText or loadingadtext.
void checkLoading(const loading& l, std::vector<CheckProblem>& out) {
  if (l.Loading && !l.Loading->getComponent<SpriteView>()) out.push_back({"Loading", l.Loading->path() + " has no SpriteView"});
}

// The field is a plain SceneObject reference, so its type does not promise a button; without a
// UiButton, play_active would have nothing to make pressable. An empty field is left to the
// required rule.
void checkMainMenu(const mainmenu& m, std::vector<CheckProblem>& out) {
  if (m.play && !m.play->getComponent<UiButton>()) out.push_back({"play", m.play->path() + " has no UiButton"});
}

// There is no reference to test for empty here: the component and its AnimPlayer must share one
// object, and the opening and closing clips both depend on it.
void checkSplash(const SplashController& s, std::vector<CheckProblem>& out) {
  if (!s.object().getComponent<AnimPlayer>()) out.push_back({"", "needs an AnimPlayer on the same object"});
}

// Takes the base Component, so it can serve any type that belongs on a button; LoadNextScene uses
// it through a lambda at its registration.
void checkButtonHere(const Component& c, std::vector<CheckProblem>& out) {
  if (!c.object().getComponent<UiButton>()) out.push_back({"", "needs a UiButton on the same object"});
}

// The panel fits the rect of its own object to the safe area, so without a UiRect it would have
// nothing to move or resize.
void checkPanel(const SafeAreaPanel& p, std::vector<CheckProblem>& out) {
  if (!p.object().getComponent<UiRect>()) out.push_back({"", "needs a UiRect on the same object"});
}

// The count is judged before the labels, and only one of the two kinds is reported at a time: a
// list of 8 keys gives the single count message, and its labels are not looked at until the number
// is right.
void checkGate(const ParentalGate& g, std::vector<CheckProblem>& out) {
  // An empty list is named by the required rule; a list of another length here.
  if (!g.keys.empty() && g.keys.size() != 9) {
    out.push_back({"keys", "needs 9 buttons, one for each of 1 to 9; it has " + std::to_string(g.keys.size())});
  } else {
    // Reached with 9 keys, or with none, when the loop does nothing. The label is sought on the
    // object that carries the key, not on its children; if the fourth of nine keys lacks a UiText,
    // one problem with that key's path is added. Empty slots are skipped.
    for (size_t i = 0; i < g.keys.size(); ++i)
      if (g.keys[i] && !g.keys[i]->object().getComponent<UiText>())
        out.push_back({"keys", g.keys[i]->object().path() + " has no UiText for its number"});
  }
}

}  // namespace

// Members are bound by pointer, so renaming one stops the build until this function follows, but
// the compiler does not compare the string names with anything. Button listeners hold the
// component and operation as text, as aButtonCalls shows, so a string changed here must also be
// changed in the scenes that use it.
void registerMenuTypes(TypeRegistry& r) {
  // The toggle shows its state on the object it sits on, so no image reference is among its
  // fields; the check at the end looks for the UiImage instead.
  r.add<TapToCarryToggle>("TapToCarryToggle")
      .describe("The settings popup's tap-to-carry toggle, on its button: off by default; on, a tap lifts an item and the "
                "next tap sends it where it can go. Its button's click calls Toggle.")
      .field("TapToCarryOn", &TapToCarryToggle::TapToCarryOn, "The button's picture while tap-to-carry is on.")
      .field("TapToCarryOff", &TapToCarryToggle::TapToCarryOff, "The button's picture while it is off.")
      .operation("Toggle", &TapToCarryToggle::Toggle, "Turns tap-to-carry on or off, stores it and shows it.")
      .check([](const TapToCarryToggle& t, std::vector<CheckProblem>& out) {
        // The field name stays empty because filling a field would not help: the image has to be
        // added to the object.
        if (!t.object().getComponent<UiImage>())
          out.push_back({"", "needs a UiImage on the same object: its picture shows the setting"});
      });
  // Which fields may be empty depends on the scene, so the required rules here are conditions. A
  // scene with a button that calls MusicBtn must fill MusicButton, while one without such a button
  // may leave it out; aButtonCalls decides that from the listeners. For filler the active scene's
  // index decides, through opensBehindCover. set_btn_main, next_btn and extraAudio may be empty
  // anywhere. A new toggle needs its operation and a requiredWhen rule with the same operation
  // name, so that its button field is asked for exactly where it is used.
  r.add<SettingPopup>("SettingPopup")
      .describe("The scene's settings on the main camera: sound, music and vibration preferences, the pausing popup, "
                "the scene changes through the loading scene, the opening and closing cover and the store link.")
      .field("SettingPanelPopup", &SettingPopup::SettingPanelPopup,
             "The popup panel; hidden when the scene starts, opened by a button that calls settingPanelOpen.")
      .field("set_btn_main", &SettingPopup::set_btn_main,
             "The button that opens the popup; hidden in the loading scene. Empty: nothing is hidden.")
      .field("next_btn", &SettingPopup::next_btn,
             "A next button that next_active shows in place of the settings button; empty: none is shown.")
      .field("GooglePackage", &SettingPopup::GooglePackage, "The app's package identifier in the store, for the store link.")
      .field("MusicButton", &SettingPopup::MusicButton, "The music toggle, whose look shows the setting.")
      .field("MusicOn", &SettingPopup::MusicOn, "The music toggle's look when music is on.")
      .field("MusicOff", &SettingPopup::MusicOff, "The music toggle's look when music is off.")
      .field("VolumeButton", &SettingPopup::VolumeButton, "The sound toggle, whose look shows the setting.")
      .field("VolumeOn", &SettingPopup::VolumeOn, "The sound toggle's look when sound is on.")
      .field("VolumeOff", &SettingPopup::VolumeOff, "The sound toggle's look when sound is off.")
      .field("VibrationButton", &SettingPopup::VibrationButton, "The vibration toggle, whose look shows the setting.")
      .field("VibrationOn", &SettingPopup::VibrationOn, "The vibration toggle's look when vibration is on.")
      .field("VibrationOff", &SettingPopup::VibrationOff, "The vibration toggle's look when vibration is off.")
      .field("MemoryButton", &SettingPopup::MemoryButton, "The toggle that keeps the rooms as they were left.")
      .field("MemoryOn", &SettingPopup::MemoryOn, "The room-memory toggle's look while rooms are remembered.")
      .field("MemoryOff", &SettingPopup::MemoryOff, "The room-memory toggle's look while every room starts as designed.")
      .field("extraAudio", &SettingPopup::extraAudio,
             "The room's ambience objects, each with an AudioChannel (0.3 with sound on); empty: none.")
      .field("filler", &SettingPopup::filler,
             "The full-screen cover: its AnimPlayer plays \"splash\" as a play scene opens (lifting it) and \"splash2\" "
             "before it is left. Without it the cover never lifts and the room takes no touch.")
      .operation("settingPanelOpen", &SettingPopup::settingPanelOpen, "Opens the popup and pauses the game; refused while ForUI holds.")
      .operation("settingPanelClose", &SettingPopup::settingPanelClose, "Closes the popup and resumes.")
      .operation("MusicBtn", &SettingPopup::MusicBtn, "Turns the music on or off and keeps the choice.")
      .operation("VolumeBtn", &SettingPopup::VolumeBtn, "Turns sound effects and ambience on or off and keeps the choice.")
      .operation("Vibration_On", &SettingPopup::Vibration_On, "Turns vibration on (with one buzz) or off and keeps the choice.")
      .operation("MemoryBtn", &SettingPopup::MemoryBtn,
                 "Turns room memory on or off and keeps the choice: off, every room starts as designed.")
      .operation("HomeBtn", &SettingPopup::HomeBtn, "Back to the main menu through the loading scene.")
      .operation("final_home_btn", &SettingPopup::final_home_btn, "The same as HomeBtn.")
      .operation("SelectionScene", &SettingPopup::SelectionScene, "To the scene selection through the loading scene.")
      .operation("study", &SettingPopup::study, "To the study (build index 8) through the loading scene.")
      .operation("bedroom", &SettingPopup::bedroom, "To the bedroom (build index 7) through the loading scene.")
      .operation("SelectScene", &SettingPopup::SelectScene, "To the room of this build index through the loading scene.")
      .operation("re", &SettingPopup::re, "Restarts the current scene; a room starts afresh and forgets what it remembered.")
      .operation("next", &SettingPopup::next, "To the loading scene at once, for the target already chosen.")
      .operation("next_active", &SettingPopup::next_active, "Shows the next button in place of the settings button.")
      .operation("nextforload", &SettingPopup::nextforload, "The loading scene's hand-over to its target, 0.15 s later.")
      .operation("rate_us", &SettingPopup::rate_us, "Opens the game's store page, after the parental gate.")
      .operation("SplashOn", &SettingPopup::SplashOn, "Plays the closing cover and swallows input from now on.")
      .operation("SplashOff", &SettingPopup::SplashOff, "Ends the opening cover's input block (not once closing has begun).")
      .operation("soundcheck1", &SettingPopup::soundcheck1, "Sets the ambience to 0.3 in play scenes.")
      .operation("soundcheck2", &SettingPopup::soundcheck2, "Sets the ambience to 0 in play scenes.")
      .operation("waitingforSound", &SettingPopup::waitingforSound, "Loads the loading scene.")
      .operation("waitingforSound2", &SettingPopup::waitingforSound2,
                 "Loads the scene in GameManager.loading, or the menu when that is not a scene to open.")
      .requiredWhen("filler", "in a scene that opens behind the cover (every scene but the menu and the loading scene)",
                    [](const SettingPopup& s) { return SettingPopup::opensBehindCover(s.object().world().activeSceneIndex); },
                    "without it the cover never lifts and the room takes no touch")
      .requiredWhen("SettingPanelPopup", "where a button calls settingPanelOpen",
                    [](const SettingPopup& s) { return aButtonCalls(s, "settingPanelOpen"); },
                    "the gear would open nothing and stop with a set-up error")
      .requiredWhen("MusicButton", "where a button calls MusicBtn",
                    [](const SettingPopup& s) { return aButtonCalls(s, "MusicBtn"); }, "its look shows whether music is on")
      .requiredWhen("VolumeButton", "where a button calls VolumeBtn",
                    [](const SettingPopup& s) { return aButtonCalls(s, "VolumeBtn"); }, "its look shows whether sound is on")
      .requiredWhen("VibrationButton", "where a button calls Vibration_On",
                    [](const SettingPopup& s) { return aButtonCalls(s, "Vibration_On"); },
                    "its look shows whether vibration is on")
      .requiredWhen("MemoryButton", "where a button calls MemoryBtn",
                    [](const SettingPopup& s) { return aButtonCalls(s, "MemoryBtn"); },
                    "its look shows whether rooms are remembered")
      .optional("set_btn_main", "next_btn", "extraAudio")
      .check(checkSettingPopup);
  // Has no fields or operations to register: the component goes by its object's name, its place at
  // the root and the AudioChannel beside it. checkBgSound tests the place and the channel.
  r.add<BgSoundController>("BgSoundController")
      .describe("Keeps one background-music object (named \"BgS\") playing through every scene; later copies remove themselves.")
      .check(checkBgSound);
  // Loading is guarded in two steps: the required rule catches an empty field, and checkLoading
  // catches an object without a SpriteView. The scene to open is not a field, since it changes
  // from visit to visit; it must be in GameManager.loading before nextactive hands over.
  r.add<loading>("loading")
      .describe("The loading scene: shows its label, may offer an interstitial, and after 4 s opens the scene in GameManager.loading.")
      .field("Loading", &loading::Loading, "The label object; its SpriteView shows one of the two pictures.")
      .field("LoadingText", &loading::LoadingText, "The plain loading picture.")
      .field("loadingadtext", &loading::loadingadtext, "The picture shown when an ad is about to appear.")
      .operation("ads", &loading::ads, "Shows an interstitial through the ad manager.")
      .operation("nextactive", &loading::nextactive, "Ends the loading screen: counts the visit and hands over.")
      .required("Loading")
      .check(checkLoading);
  // The limits differ by what zero would mean. A count of 0 is accepted and simply gives no
  // balloons, and a riseSpeed of 0 leaves them standing still, but size must be above 0, because a
  // balloon without height could not be seen. The upper limit of 40 keeps the number in the air at
  // once bounded; 41 breaks the rule.
  r.add<PopBalloons>("PopBalloons")
      .describe("Balloons that float up the loading screen; a finger coming down on one pops it with a sound.")
      .field("balloonSprites", &PopBalloons::balloonSprites, "The balloon pictures; each balloon draws one at random.")
      .field("count", &PopBalloons::count, "How many balloons are in the air at once.")
      .field("size", &PopBalloons::size, "How tall a balloon is, in world units; it is touched a little outside its drawing.")
      .field("riseSpeed", &PopBalloons::riseSpeed, "World units a second a balloon rises.")
      .field("popSound", &PopBalloons::popSound, "The sound of a pop, played on this object's AudioChannel.")
      .field("burst", &PopBalloons::burst, "A particle emitter moved to each pop and played; empty: none.")
      .optional("burst")
      .field("sortingOrder", &PopBalloons::sortingOrder, "Sorting order the balloons draw at.")
      .within("count", 0, 40)
      .positive("size")
      .atLeast("riseSpeed", 0);
  // The opening clip needs no caller, as it plays when the scene starts; the two operations let a
  // button play either clip by name. The AnimPlayer has no field, so checkSplash looks for it on
  // the object.
  r.add<SplashController>("SplashController")
      .describe("Plays its opening clip as the scene starts; CloseSplash plays the closing one.")
      .field("openingAnimation", &SplashController::openingAnimation, "The clip played when the scene starts.")
      .field("closingAnimation", &SplashController::closingAnimation, "The clip CloseSplash plays.")
      .operation("OpenSplash", &SplashController::OpenSplash, "Plays the opening clip.")
      .operation("CloseSplash", &SplashController::CloseSplash, "Plays the closing clip.")
      .check(checkSplash);
  // The target is a name and not a build index, unlike SceneToLoad in LoadNextScene, so reordering
  // the build list does not change where the key leads. It is required because an empty name would
  // leave the back key with no scene to open.
  r.add<BackButtonScript>("BackButtonScript")
      .describe("The back key opens the named scene, once, unpaused and uncovered.")
      .field("goToSceneName", &BackButtonScript::goToSceneName, "The build-list name of the scene the back key opens.")
      .required("goToSceneName");
  // The fields say what a click stores, not what it opens; the scene change is bound on the button
  // itself. With IsSetting off, a click leaves SelectedLevel as it was. With hideWhenNotBuilt on
  // and SceneToLoad 9, the button disappears when the build list has no scene 9. The lambda is
  // there to hand this type to checkButtonHere, which takes a plain Component.
  r.add<LoadNextScene>("LoadNextScene")
      .describe("A scene-choice button: plays the select click and may note the chosen level.")
      .field("SceneToLoad", &LoadNextScene::SceneToLoad, "The build index this button stands for.")
      .field("IsSetting", &LoadNextScene::IsSetting, "Stores SceneToLoad in GameManager.SelectedLevel on click.")
      .field("hideWhenNotBuilt", &LoadNextScene::hideWhenNotBuilt, "Hides the button when the build list has no such scene.")
      .operation("clickMe", &LoadNextScene::clickMe, "What a click does.")
      .check([](const LoadNextScene& l, std::vector<CheckProblem>& out) { checkButtonHere(l, out); });
  // Has nothing to set, so a description is all it registers. It is the sending half of a pair:
  // SafeAreaPanel, registered next, is what it notifies.
  r.add<SafeAreaDetection>("SafeAreaDetection")
      .describe("Watches the screen's safe area and tells the safe-area panels when it changes.");
  // The rect is the one on the panel's own object, so there is no field for it and checkPanel
  // tests for it instead.
  r.add<SafeAreaPanel>("SafeAreaPanel")
      .describe("Keeps its UI rect over the screen's safe area while enabled.")
      .check(checkPanel);
  // The references are divided by what the menu can do without. Both panels with required rules,
  // Play and the logo must be set; set_panel, rate, policy and setting may be empty, and then only
  // their own part falls away: with rate empty, Settings and Policy still unlock. play_active and
  // StartGame are the two unlocking steps, in that order: Play after the 2 s entrance, the others
  // 0.1 s later.
  r.add<mainmenu>("mainmenu")
      .describe("The main menu: the logo and Play animate in, the other buttons unlock after, the back key closes panels.")
      .field("policypanel", &mainmenu::policypanel, "The privacy policy panel.")
      .field("escape_panel", &mainmenu::escape_panel, "The quit panel the back key opens.")
      .field("set_panel", &mainmenu::set_panel,
             "The settings popup's panel, which the back key closes first; empty: the back key does not close it.")
      .field("rate", &mainmenu::rate, "The Rate button, held off until the menu has come in; empty: none is held off.")
      .field("policy", &mainmenu::policy, "The Policy button, held off until the menu has come in; empty: none is held off.")
      .field("setting", &mainmenu::setting,
             "The Settings button, held off until the menu has come in; empty: none is held off.")
      .field("play", &mainmenu::play, "The Play button; grows in from its scene scale to 1.")
      .field("logo", &mainmenu::logo, "The logo; drops from its scene position to y 0.")
      .operation("playfunc", &mainmenu::playfunc, "Play: hides the other buttons and opens the scene selection.")
      .operation("play_active", &mainmenu::play_active, "Makes Play pressable.")
      .operation("on_set_on", &mainmenu::on_set_on, "Gives the back key back to the menu.")
      .operation("policy_on", &mainmenu::policy_on, "Shows the policy panel, unless a panel holds the back key.")
      .operation("policy_off", &mainmenu::policy_off, "Hides the policy panel.")
      .operation("quit_panel", &mainmenu::quit_panel, "Shows the quit panel.")
      .operation("noQuit", &mainmenu::noQuit, "Hides the quit panel.")
      .operation("Quit", &mainmenu::Quit, "Quits the game.")
      .operation("StartGame", &mainmenu::StartGame, "Makes Settings, Rate and Policy pressable.")
      .operation("load", &mainmenu::load, "Loads the loading scene.")
      .required("policypanel")
      .required("escape_panel")
      .required("play")
      .required("logo")
      .optional("set_panel", "rate", "policy", "setting")
      .check(checkMainMenu);
  // Tied to ConcentAndPolicy through the stored "PolicyOff" value: until it is 100, that component
  // holds the ads service back even when its own question has been answered. If the question is
  // answered first, accepting the policy here is what starts the ad manager.
  r.add<AdsConsent>("AdsConsent")
      .describe("The one-time privacy-policy screen of the menu; accepting it once starts the ad manager for good.")
      .field("PolicyButton", &AdsConsent::PolicyButton, "The accept button.")
      .operation("ButtonTapped", &AdsConsent::ButtonTapped, "Accepts the privacy policy.")
      .required("PolicyButton");
  // Both panels are required because the component uses them without a test for empty: start
  // switches consentPanel on either path, and ShowPrivacy and PrivacyOkay switch privacyPanel.
  // Decline is an answer and not a postponement: it stores 0, which ends the question for good
  // just as the 1 from Accept does.
  r.add<ConcentAndPolicy>("ConcentAndPolicy")
      .describe("The ads consent question, asked once, with a privacy panel.")
      .field("consentPanel", &ConcentAndPolicy::consentPanel, "The question.")
      .field("privacyPanel", &ConcentAndPolicy::privacyPanel, "The privacy panel.")
      .operation("Accept", &ConcentAndPolicy::Accept, "Yes to personalised ads.")
      .operation("Decline", &ConcentAndPolicy::Decline, "No to personalised ads.")
      .operation("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy, "Shows the privacy panel.")
      .operation("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay, "Hides the privacy panel.")
      .required("consentPanel")
      .required("privacyPanel");
  // The two rest fields work together: with firstRest 5 and longestRest 30, wrong answers in a row
  // cost 5, 10, 20 and then 30 seconds, as the next doubling to 40 is cut off at the longest. With
  // answerLength from 1 to 8, the question names at least one number and fewer than there are
  // keys. An empty keys list falls to the required rule, any other wrong length to checkGate.
  // Leaving entered empty only takes away the progress marks.
  r.add<ParentalGate>("ParentalGate")
      .describe("Asks a grown-up to press the numbers a line of words names before anything opens outside the game.")
      .field("panel", &ParentalGate::panel, "The panel shown while asking ; hidden at start. The back key closes it.")
      .field("question", &ParentalGate::question, "The label the question is written in.")
      .field("keys", &ParentalGate::keys, "The 9 number keys; each carries the UiText the gate writes its number in.")
      .field("entered", &ParentalGate::entered, "Marks, one shown for each number pressed right; empty: none.")
      .field("answerLength", &ParentalGate::answerLength, "How many numbers the question names.")
      .field("firstRest", &ParentalGate::firstRest, "Seconds the keys rest after a wrong answer.")
      .field("longestRest", &ParentalGate::longestRest, "The rest doubles at each wrong answer in a row, up to this.")
      .within("answerLength", 1, 8)
      .atLeast("firstRest", 0)
      .atLeast("longestRest", 0)
      .operation("AskToOpen", &ParentalGate::AskToOpen, "Asks, then opens this address.")
      .operation("Cancel", &ParentalGate::Cancel, "Closes the gate without opening anything.")
      .required("panel", "the panel shown while the gate asks")
      .required("question", "the words that name the numbers to press")
      .required("keys", "the 9 number keys")
      .optional("entered")
      .check(checkGate);

  // The lambda captures nothing and asks for the shared settings of the world it is given, so the
  // value is current at each read and not frozen at registration.
  Statics::add("SettingPopup", "GooglePackageLoc",
               [](World& w) { return json(SettingPopup::shared(w).GooglePackageLoc); });
  // Comes from the world's clock and not from a popup object, so it can be read in a scene without
  // a popup and shows a change of time scale whoever made it.
  Statics::add("SettingPopup", "timeScale", [](World& w) { return json(w.time().timeScale); });
  Statics::add("BgSoundController", "instance", [](World& w) {
    BgSoundController* b = BgSoundController::Instance(w);
    // Gives the object's path, which can be written as text, in place of the controller, and null
    // while no scene has had one. Both arms are wrapped in json because the conditional needs one
    // common type.
    return b ? json(b->object().path()) : json(nullptr);
  });
}

}  // namespace playrooms
