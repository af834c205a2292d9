/*
 * Writes the end screen's two texts. Start notes the game time and fills the unlock line once,
 * from the level number of the FinalHUDScript on the same object, while Update rewrites the
 * summary line. The elapsed time stops growing on the first frame that finds the level over, but
 * kills and coins go on being read from their counters.
 */
#include "hud/LevelSummary.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "arena/KillCounter.h"
#include "level/FinalHUDScript.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"

namespace {
// What each level's first win keeps in the levels from then on, and the hat it opens in the shop.
constexpr const char* kAbilities[] = {"ROLL",       "FIRE-RATE BOOST", "PARRY SHIELD",
                                      "LIFE STEAL", "VANISH",          "ALL-DIRECTIONS FIRE"};
constexpr const char* kHats[] = {"TOP HAT",    "CROWN",     "COWBOY HAT", "BEANIE",
                                 "WIZARD HAT", "PARTY HAT", "HELMET",     "CHEF HAT"};
}  // namespace

void LevelSummary::Describe(ClassInfo<LevelSummary>& c) {
    c.Field("summaryText", &LevelSummary::summaryText);
    c.Field("unlockText", &LevelSummary::unlockText);
}

std::string LevelSummary::SummaryLine(double seconds, int kills, int coins) {
    // Rounded to whole seconds before the split, so 119.6 s becomes 120 and reads 2:00; rounding
    // the seconds part alone could give 1:60.
    const long total = std::lround(std::max(0.0, seconds));
    char line[96];
    std::snprintf(line, sizeof line, "TIME %ld:%02ld   KILLS %d   COINS %d", total / 60, total % 60,
                  std::max(kills, 0), std::max(coins, 0));
    return line;
}

std::string LevelSummary::UnlockLine(int n) {
    if (n < 1 || n > 8) return "";
    const std::string hat = std::string("NEW HAT: ") + kHats[n - 1];
    // kAbilities has entries for levels 1 to 6 only, so this return must come before the lookup
    // below: 7 gives "NEW HAT: HELMET!".
    if (n > 6) return hat + "!";
    return std::string(kAbilities[n - 1]) + " UNLOCKED!\n" + hat;
}

void LevelSummary::Start() {
    startTime_ = time().time;
    auto* screen = GetComponent<FinalHUDScript>();
    if (unlockText && screen) unlockText->text = UnlockLine(screen->level);
}

bool LevelSummary::LevelOver() const {
    GameObject* p = scene().Find("Player");
    auto* pc = p ? p->GetComponent<PlayerController>() : nullptr;
    return !pc || pc->EndLevel || pc->health <= 0;
}

int LevelSummary::Kills() const {
    const KillCounter* counter = KillCounter::Of(scene());
    return counter ? counter->kills() : 0;
}

// The player's coin counter reads "<number>$".
int LevelSummary::Coins() const {
    GameObject* o = scene().Find("Coin text");
    auto* text = o ? o->GetComponent<WorldText>() : nullptr;
    if (!text || text->text.size() < 2) return 0;
    int coins = 0;
    const std::string& t = text->text;
    // The range leaves out the last character, so "45$" parses as 45; with no leading number coins
    // stays 0.
    std::from_chars(t.data(), t.data() + t.size() - 1, coins);
    return coins;
}

void LevelSummary::Update() {
    // A negative endTime_ means the clock still runs; a missing player stops it too.
    if (endTime_ < 0 && LevelOver()) endTime_ = time().time;
    const double now = endTime_ >= 0 ? endTime_ : time().time;
    if (summaryText) summaryText->text = SummaryLine(now - startTime_, Kills(), Coins());
}
