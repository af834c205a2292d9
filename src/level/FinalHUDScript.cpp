/*
 * Runs the end-of-level screen as a chain of delayed calls. ActiveAllChildrens banks the coins,
 * reports the totals and schedules the panels 0.4 seconds apart, while Update keeps moneyCont in
 * step with the on-screen counter that SaveCoins relies on. GoToLvl later covers the screen and
 * hands over to CambiarEscena, which picks the next scene. Whether the level was won is judged by
 * PlayerAlive each time it is needed, not stored.
 */
#include "level/FinalHUDScript.h"

#include <cctype>
#include <charconv>

#include "arena/KillCounter.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "progress/RunTotals.h"

const char* const FinalHUDScript::kLoseTitles[18] = {
    "RIP",
    "TRY NOT TO DIE NEXT TIME :D",
    "HINT: TRY TO AVOID ENEMY BULLETS, INSTEAD OF HEADING THEM",
    "SOMETHING TELLS ME YOU'RE NOT UNDERSTANDING THE GAME'S GOAL...",
    "GiT GuD",
    "YOU WON! (That\u2019s what I\u2019d tell you if you hadn\u2019t lost)",
    "OUCH! THAT HAD TO HURT!",
    "ONLY WHO SURRENDERS LOSES! (And who doesn't dodge the shots...)",
    "AT LEAST YOU TRIED :D",
    "TRY IT AGAIN, AND WHEN YOU FUCK IT UP AGAIN, TRY IT ONE MORE TIME! :D",
    "LOL YOU ARE DEAD xd",
    "STAY COOL! HERE, HAVE A MATE :3",
    "IF YOU SURRENDER NOW, THAT SQUARE WILL GET AWAY WITH IT!",
    "UPGRADE YOUR WEAPON AND TEACH THAT SQUARE WHO COMMANDS! :D",
    "DID YOU THINK A GAME WITH THE WORD ''VORNS'' IN HIS NAME WAS GOING TO BE EASY?",
    "TIP: DON\u2019T PLAY WITH JUST ONE HAND",
    "YOU WERE VERY CLOSE! (But this square mopped the floor with you)",
    "YOU WIN'NT LOL",
};

namespace {
void Show(const Ref<GameObject>& o) {
    if (o) o->SetActive(true);
}

UIText* TextOf(GameObject* o) {
    return o ? o->GetComponentInChildren<UIText>(true) : nullptr;
}
}  // namespace

void FinalHUDScript::Describe(ClassInfo<FinalHUDScript>& c) {
    c.Field("WinLose", &FinalHUDScript::WinLose);
    c.Field("NewMoney", &FinalHUDScript::NewMoney);
    c.Field("NewAbility", &FinalHUDScript::NewAbility);
    c.Field("NextScene", &FinalHUDScript::NextScene);
    c.Field("Transition2", &FinalHUDScript::Transition2);
    c.Field("flag", &FinalHUDScript::flag);
    c.Field("WLText", &FinalHUDScript::WLText);
    c.Field("moneyCont", &FinalHUDScript::moneyCont);
    c.Field("level", &FinalHUDScript::level).Range(range::kLevel);
    c.Field("flagCongrats", &FinalHUDScript::flagCongrats);
    c.Method("ActiveAllChildrens", &FinalHUDScript::ActiveAllChildrens);
    c.Method("LoseRandomTitle", &FinalHUDScript::LoseRandomTitle);
    c.Method("WinLoseActive", &FinalHUDScript::WinLoseActive);
    c.Method("NewMoneyActive", &FinalHUDScript::NewMoneyActive);
    c.Method("NewAbilityActive", &FinalHUDScript::NewAbilityActive);
    c.Method("NextSceneActive", &FinalHUDScript::NextSceneActive);
    c.Method("GoToLvl", &FinalHUDScript::GoToLvl);
    c.Method("CambiarEscena", &FinalHUDScript::CambiarEscena);
}

void FinalHUDScript::Start() {
    if (WinLose) WLText = WinLose->GetComponent<UIText>();
}

void FinalHUDScript::Update() {
    GameObject* coinText = scene().Find("Coin text");
    auto* text = coinText ? coinText->GetComponent<WorldText>() : nullptr;
    // Leaving early keeps the last moneyCont, so the amount survives the counter's removal.
    if (!text) return;
    moneyCont = text->text;
    if (UIText* line = NewMoney ? NewMoney->GetComponent<UIText>() : nullptr) {
        line->text = "Earned coins: " + moneyCont;
    }
}

// The counter reads "<number>$"; anything else cannot be read and adds nothing.
int FinalHUDScript::SaveCoins() {
    // The last character is cut off without being compared to "$", so a digit there is refused:
    // "125" would otherwise be read as 12. The cast is needed because isdigit is undefined for
    // negative char values.
    if (moneyCont.size() < 2 || std::isdigit(static_cast<unsigned char>(moneyCont.back()))) return 0;
    const std::string digits = moneyCont.substr(0, moneyCont.size() - 1);
    int coins = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), coins);
    // The end check refuses partial reads: for "12a$" from_chars stops after 12 and reports no
    // error. A number too large for int does come back as an error.
    if (ec != std::errc() || end != digits.data() + digits.size() || coins < 0) return 0;
    SettingsStore& s = settings();
    // Adding in 64 bits avoids signed overflow; a stored 2147483600 plus 100 coins is capped at
    // 2147483647.
    const int64_t total = static_cast<int64_t>(s.GetInt(GameKeys::kPlayerMoney)) + coins;
    s.SetInt(GameKeys::kPlayerMoney, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    return coins;
}

// The run's totals (when this game keeps them) hear of the kills, coins and outcome of this level.
void FinalHUDScript::ReportTotals(int coins) {
    RunTotals* totals = RunTotals::Of(engine());
    if (!totals) return;
    const KillCounter* counter = KillCounter::Of(scene());
    totals->LevelEnded(counter ? counter->kills() : 0, coins, PlayerAlive());
}

// A missing player, or one without a PlayerController, counts as dead.
bool FinalHUDScript::PlayerAlive() const {
    GameObject* p = scene().Find("Player");
    auto* pc = p ? p->GetComponent<PlayerController>() : nullptr;
    return pc && pc->health > 0;
}

void FinalHUDScript::ActiveAllChildrens() {
    // Call this once per level end: nothing here remembers that the coins were already added, and
    // a second call would add them again.
    ReportTotals(SaveCoins());
    Invoke("WinLoseActive", 0);
    Invoke("NewMoneyActive", 0.4f);
    const std::string levelKey = GameKeys::Kill(level);
    // The ability panel needs a living player and either a first win (key still 0) or
    // flagCongrats. Setting the key to 1 makes a later win skip it unless flagCongrats is set; the
    // next panel keeps its 1.2 seconds either way.
    if (PlayerAlive() && (settings().GetInt(levelKey) == 0 || flagCongrats)) {
        settings().SetInt(levelKey, 1);
        Invoke("NewAbilityActive", 0.8f);
    }
    Invoke("NextSceneActive", 1.2f);
}

void FinalHUDScript::WinLoseActive() {
    Show(WinLose);
    LoseRandomTitle();
}

void FinalHUDScript::LoseRandomTitle() {
    // With flag clear, the call only sets it and leaves the title as it was. With flag already
    // set, it draws a loss title and adds one to the stored counter.
    if (!flag) {
        flag = true;
        return;
    }
    // The bound 17 is the last index of kLoseTitles, so the two must change together.
    const int n = random().Range(0, 17);
    if (WLText) WLText->text = kLoseTitles[n];
    settings().AddInt(GameKeys::kContadorBeta, 1);
}

void FinalHUDScript::NewMoneyActive() {
    Show(NewMoney);
}

void FinalHUDScript::NewAbilityActive() {
    Show(NewAbility);
}

void FinalHUDScript::NextSceneActive() {
    Show(NextScene);
    if (UIText* t = TextOf(NextScene)) t->text = "Go to main menu";
}

void FinalHUDScript::GoToLvl() {
    if (GameObject* t = scene().Find("Transition")) {
        if (auto* sprite = t->GetComponent<SpriteRenderer>()) {
            sprite->sortingOrder = 20000;
            sprite->color = Color{0, 0, 0, 1};
        }
    }
    Show(Transition2);
    SendMessage(scene().Find("transitionController"), "ActiveAnim", 3);
    // The delay gives the transition time to play before the scene is replaced.
    Invoke("CambiarEscena", 2.3f);
}

// Winning the last level closes the campaign with the closing screen before the menu.
void FinalHUDScript::CambiarEscena() {
    // The player is looked up again here, 2.3 seconds after GoToLvl, so the object must still
    // exist for the ending to load. Without that scene the menu is loaded instead.
    const bool last = level == GameKeys::kLevelCount && PlayerAlive() && engine().SceneExists(kEndingScene);
    engine().LoadScene(last ? kEndingScene : "Menu");
}
