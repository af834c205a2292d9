/*
 * Runs the main menu: sliding between its screens, locking levels not yet earned, and fading out
 * into a chosen level. PlayTrans starts the Trans routine, which moves this object, swaps the
 * visible container halfway and moves on; GoLVL starts a routine that fades the music and loads
 * the scene. Both share the flag working, which turns away new presses until the running routine
 * clears it. Showing the level select also applies the locks, and a press on a locked level shows
 * a short-lived hint instead.
 */
#include "menu/MenuLogicScript.h"

#include "menu/RefusalShake.h"
#include "menu/UiBuild.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"

namespace {
constexpr float kLevelHintSeconds = 2.5f;  // how long a locked level's message stays

void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Level buttons are found by name even while the level select is hidden.
GameObject* FindAny(Scene& scene, const std::string& name) {
    // Goes through the scene's whole object list; if a name occurs twice, the first one in the
    // list is returned.
    for (const auto& o : scene.objects()) {
        if (o->name == name) return o.get();
    }
    return nullptr;
}
}  // namespace

void MenuLogicScript::Describe(ClassInfo<MenuLogicScript>& c) {
    c.Field("sign", &MenuLogicScript::sign).Range(range::kPixels);
    c.Field("play", &MenuLogicScript::play);
    c.Field("shop", &MenuLogicScript::shop);
    c.Field("credits", &MenuLogicScript::credits);
    c.Field("title", &MenuLogicScript::title);
    c.Field("lvl1", &MenuLogicScript::lvl1);
    c.Field("lvl2", &MenuLogicScript::lvl2);
    c.Field("lvl3", &MenuLogicScript::lvl3);
    c.Field("back", &MenuLogicScript::back);
    c.Field("shopContainer", &MenuLogicScript::shopContainer);
    c.Field("firstContainer", &MenuLogicScript::firstContainer);
    c.Field("levelsContainer", &MenuLogicScript::levelsContainer);
    c.Field("CREDITSContainer", &MenuLogicScript::CREDITSContainer);
    c.Field("working", &MenuLogicScript::working);
    c.Field("buttonSound1", &MenuLogicScript::buttonSound1).Asset("clip");
    c.Field("buttonSound2", &MenuLogicScript::buttonSound2).Asset("clip");
    c.Field("buttonSound3", &MenuLogicScript::buttonSound3).Asset("clip");
    c.Method("PlayTrans", &MenuLogicScript::PlayTrans);
    c.Method("GoLVL", &MenuLogicScript::GoLVL);
    c.Method("ButtonSoundFunction", &MenuLogicScript::ButtonSoundFunction);
    c.Method("DesactiveAll", &MenuLogicScript::DesactiveAll);
    c.Method("ActiveLvls", &MenuLogicScript::ActiveLvls);
    c.Method("ActiveFirst", &MenuLogicScript::ActiveFirst);
    c.Method("ActiveCREDITS", &MenuLogicScript::ActiveCREDITS);
    c.Method("ActiveShop", &MenuLogicScript::ActiveShop);
    c.Method("LockedLevelPress", &MenuLogicScript::LockedLevelPress);
    c.Method("HideLevelHint", &MenuLogicScript::HideLevelHint);
    c.Routine("Trans", &MenuLogicScript::Trans);
    c.Routine("GoLVLcoroutine", &MenuLogicScript::GoLVLcoroutine);
    DescribeShop(c);
}

AudioSource* MenuLogicScript::Music() const {
    return GetComponent<AudioSource>();
}

void MenuLogicScript::Start() {
    SettingsStore& s = settings();
    // Runs before the shop lists and the volume checks, so that they read the settings as the
    // first-run set-up leaves them.
    if (s.GetInt(GameKeys::kFirstHardcode) == 0) RunFirstRunInitialisation(s);
    BuildShopLists();
    ShowChosen();
    // A stored 0 means the music is switched off; the sound setting below works the same way.
    if (s.GetInt(GameKeys::kMusic) == 0) {
        if (AudioSource* music = Music()) music->volume = 0;
    }
    if (s.GetInt(GameKeys::kSound) == 0) {
        GameObject* menuSound = scene().Find("MENUSOUND");
        if (auto* player = menuSound ? menuSound->GetComponent<AudioSource>() : nullptr) player->volume = 0;
    }
}

void MenuLogicScript::PlayTrans(std::string name) {
    // A second slide during the first would move the same object twice per step and flip sign at
    // the wrong time.
    if (working) return;
    working = true;
    StartRoutine("Trans", name);
    ButtonSoundFunction();
}

// One slide step; true when the panel has reached the centre line.
bool MenuLogicScript::Step(int index) {
    Vec3 p = gameObject()->localPosition();
    p.x += 3.0f * static_cast<float>(sign);
    gameObject()->SetLocalPosition(p);
    // An exact comparison: with steps of 3, the position must start on a multiple of 3 to hit
    // zero. From 30 with sign -1 it gets there on the tenth step.
    if (p.x != 0) return false;
    LogLine("trans anda" + std::to_string(index));
    return true;
}

Routine MenuLogicScript::Trans(std::string name) {
    // At most 12 steps, or 36 units, in each half. Starting at -36 with sign 1, the first half
    // ends at 0, the screens swap there, and the second half goes on to 36; the flipped sign
    // brings the next slide back the same way.
    for (int i = 0; i < 12; ++i) {
        if (Step(i)) break;
        co_await NextFrame();  // one slide step a frame, so the slide is seen
    }
    // Everything is hidden before one container is shown, so two screens are never up together. A
    // name ShowScreen does not know leaves them all hidden.
    DesactiveAll();
    ShowScreen(name);
    for (int i = 0; i < 12; ++i) {
        if (Step(i)) break;
        co_await NextFixedStep();
    }
    sign = -sign;
    // Cleared only after sign has been flipped, so the next slide starts in the right direction.
    working = false;
}

void MenuLogicScript::ShowScreen(const std::string& name) {
    if (name == "play")
        ActiveLvls();
    else if (name == "back")
        ActiveFirst();
    else if (name == "shop")
        ActiveShop();
    else if (name == "CREDITS")
        ActiveCREDITS();
}

void MenuLogicScript::DesactiveAll() {
    Show(shopContainer, false);
    Show(firstContainer, false);
    Show(levelsContainer, false);
    Show(CREDITSContainer, false);
}

void MenuLogicScript::ActiveFirst() {
    Show(firstContainer, true);
}
void MenuLogicScript::ActiveCREDITS() {
    Show(CREDITSContainer, true);
}

void MenuLogicScript::ActiveLvls() {
    Show(levelsContainer, true);
    // Level n is locked while the stored Kill value of level n - 1 is 0, so a zero for level 3
    // locks level 4. Level 1 has no level before it and is not checked.
    for (int n = 2; n <= 8; ++n) {
        if (settings().GetInt(GameKeys::Kill(n - 1)) == 0) LockLevel(n);
    }
}

void MenuLogicScript::LockLevel(int n) {
    const std::string num = std::to_string(n);
    if (GameObject* button = FindAny(scene(), "lvl" + num)) {
        if (auto* image = button->GetComponent<Image>()) image->color = Color{0, 0, 0, 1};
        if (auto* b = button->GetComponent<Button>()) {
            b->interactable = false;
            b->SetEnabled(false);
        }
    }
    if (GameObject* label = FindAny(scene(), "Text" + num)) {
        if (auto* text = label->GetComponent<UIText>()) text->text.clear();
    }
    if (GameObject* lock = FindAny(scene(), "lock" + num)) {
        if (auto* image = lock->GetComponent<Image>()) image->SetEnabled(true);
    }
    OpenLockedLevelPress(n);
}

// A locked level's button stays dark and solid (the drifting squares pass behind it, not through it), and a
// press on it, which its disabled button would swallow, reaches a catcher over it that explains the lock;
// keys and pads reach the catcher too.
void MenuLogicScript::OpenLockedLevelPress(int n) {
    const std::string num = std::to_string(n);
    GameObject* button = FindAny(scene(), "lvl" + num);
    if (!button) return;
    if (auto* b = button->GetComponent<Button>()) b->disabledColor.a = 1;
    // The locks are applied each time the level select is shown, so the catcher may exist from an
    // earlier visit; a second one would stack on top of it.
    if (button->FindChild("lockPress" + num)) return;
    GameObject* catcher = scene().CreateObject("lockPress" + num, button);
    auto* rect = catcher->AddComponent<UIRect>();
    // Anchors at opposite corners with no extra size stretch the catcher over the whole button,
    // whatever its dimensions.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    catcher->AddComponent<Button>()->AddAction(gameObject(), "LockedLevelPress", num);
}

void MenuLogicScript::LockedLevelPress(int n) {
    // Level 1 is turned away because the message names the level before: a press on level 4 reads
    // "WIN LEVEL 3 FIRST".
    if (working || n < 2 || n > GameKeys::kLevelCount) return;
    GameObject* hint = FindAny(scene(), "LevelHint");
    // Made on the first press and found by name after that. As a child of levelsContainer it
    // disappears along with the level select.
    if (!hint && levelsContainer) {
        UIText* text = ui_build::Text(levelsContainer.get(), "LevelHint", {120, -250}, {760, 44}, "", 34,
                                      Color{1, 0.93f, 0.15f, 1});
        hint = text->gameObject();
    }
    if (hint) {
        hint->SetActive(true);
        if (auto* text = hint->GetComponent<UIText>())
            text->text = "WIN LEVEL " + std::to_string(n - 1) + " FIRST";
    }
    Refuse(FindAny(scene(), "lock" + std::to_string(n)));
    // Restarts the countdown: with presses at 0 and 2 s the hint goes at 4.5 s, where the first
    // timer would have hidden it at 2.5 s.
    CancelInvoke("HideLevelHint");
    Invoke("HideLevelHint", kLevelHintSeconds);
}

void MenuLogicScript::HideLevelHint() {
    if (GameObject* hint = FindAny(scene(), "LevelHint")) hint->SetActive(false);
}

void MenuLogicScript::Refuse(GameObject* shaken) {
    RefusalShake::Shake(shaken);
    PlayMenuSound(refuseSound);
}

void MenuLogicScript::GoLVL(std::string name) {
    if (working) return;
    // A level whose scene this build does not have cannot be entered; the menu stays usable.
    if (!engine().SceneExists(name)) {
        WarnOnce("level:" + name, "the level \"" + name + "\" is not part of this build");
        return;
    }
    ButtonSoundFunction();
    StartRoutine("GoLVLcoroutine", name);
    // Blocks slides, further level starts and locked-level presses during the fade. It is cleared
    // again only if the load leaves this menu running.
    working = true;
}

Routine MenuLogicScript::GoLVLcoroutine(std::string name) {
    GameObject* transition = scene().Find("Transition");
    GameObject* background = scene().Find("background");
    auto* tSprite = transition ? transition->GetComponent<SpriteRenderer>() : nullptr;
    auto* bSprite = background ? background->GetComponent<SpriteRenderer>() : nullptr;
    // The transition sprite takes on the background's colour, so it matches the menu it covers.
    if (tSprite && bSprite) tSprite->color = bSprite->color;
    // Kept as a Ref because it is used again after the waits below, when a plain pointer could
    // have outlived its object.
    Ref<GameObject> controller = scene().Find("transitionController");
    if (auto* anim = controller ? controller->GetComponent<Animator>() : nullptr)
        anim->Play("transitionAnim");
    // A hundred steps of 0.03 s make a fade of about 3 s, taking full volume down to zero. Music
    // that is already silent still waits out the same time, which leaves room for the transition
    // animation.
    for (int i = 0; i < 100; ++i) {
        if (AudioSource* music = Music()) SetClamped(*music, &AudioSource::volume, music->volume - 0.01f);
        co_await Wait(0.03f);
    }
    engine().LoadScene(name);
    // Still here a frame later: the level could not be built. Give the player the menu back.
    co_await NextFrame();
    working = false;
    // The fade has left the volume at zero, so it is set again from the stored setting; a player
    // who turned music off keeps it off.
    if (AudioSource* music = Music()) music->volume = settings().GetInt(GameKeys::kMusic) == 0 ? 0.0f : 1.0f;
    if (auto* anim = controller ? controller->GetComponent<Animator>() : nullptr)
        anim->Play("TransitionOpen");
}

void MenuLogicScript::ButtonSoundFunction() {
    const std::string* clips[] = {&buttonSound1, &buttonSound2, &buttonSound3};
    const std::string& clip = *clips[random().Range(0, 2)];
    // The same source that Start silences when sound is switched off.
    GameObject* menuSound = scene().Find("MENUSOUND");
    if (auto* player = menuSound ? menuSound->GetComponent<AudioSource>() : nullptr)
        player->PlayOneShot(clip);
}
