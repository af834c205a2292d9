#include "autopilot/Autopilot.h"

#include <cmath>

#include "autopilot/CampaignPick.h"
#include "autopilot/CrowdEscape.h"
#include "autopilot/FireDodge.h"
#include "autopilot/Lvl456Tactics.h"
#include "autopilot/Lvl7Tactics.h"
#include "autopilot/Lvl8Tactics.h"
#include "autopilot/ShopPilot.h"
#include "level/SpawnPointScript.h"
#include "menu/MenuLogicScript.h"
#include "platform/input/Input.h"
#include "platform/input/ProgramInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerController.h"
#include "player/WeaponController.h"
#include "progress/GameKeys.h"

namespace {
constexpr int kTouchId = 4242;
constexpr int kPressPause = 20;      // frames between presses, so screens can slide in
constexpr int kClosingLinger = 150;  // frames the closing screen is shown before going back to the menu
constexpr float kEscapePull = 1.2f;  // how hard the way out of a crowd pulls against the other pushes
constexpr float kBlastReach = 3.2f;  // an explosion point's blast radius plus the player's, with a margin
constexpr size_t kNoviceLag = 12;    // frames from seeing to acting: 0.4 s
constexpr float kNoviceRadius = 7;   // how far from the middle the novice circles
constexpr float kNoviceShy = 3.5f;   // enemies nearer than this push the novice away
constexpr float kNoviceReach = 22;   // the farthest enemy the novice aims at
constexpr float kNoviceSeek = 20;    // with no enemy nearer than this, the novice walks to the nearest

Input* InputOf(Engine& e) {
    return e.service<Input>();
}

// Where the autopilot's controls go: on top of the devices when the game set that up (a window, a
// recording), otherwise straight into the frame's input.
void SetTouches(Engine& e, std::vector<Touch> touches) {
    if (auto* program = e.service<ProgramInput>()) {
        program->touches = std::move(touches);
    } else if (Input* input = InputOf(e)) {
        input->SetTouches(std::move(touches));
    }
}

void SetSticks(Engine& e, Vec2 move, Vec2 aim) {
    if (auto* program = e.service<ProgramInput>()) {
        program->move = move;
        program->aim = aim;
    } else if (Input* input = InputOf(e)) {
        input->SetMoveAxis(move);
        input->SetAimAxis(aim);
    }
}

// Adds touches to the ones already set for the next frame.
void AddTouches(Engine& e, std::vector<Touch> more) {
    if (auto* program = e.service<ProgramInput>()) {
        program->touches.insert(program->touches.end(), more.begin(), more.end());
    } else if (Input* input = InputOf(e)) {
        std::vector<Touch> all = input->touches();
        all.insert(all.end(), more.begin(), more.end());
        input->SetTouches(std::move(all));
    }
}

void FireTap(Engine& e) {
    if (auto* program = e.service<ProgramInput>()) {
        program->fireTap = true;
    } else if (Input* input = InputOf(e)) {
        input->SetFireTapped(true);
    }
}

// Without a device under the autopilot a fire tap stays set until cleared; once the level is over it is
// cleared, so it cannot press a button of the screens that follow.
// Holds the fire control down for the next frame, or lets it go.
void HoldFire(Engine& e, bool held) {
    if (auto* program = e.service<ProgramInput>()) {
        program->fireHeld = held;
    } else if (Input* input = InputOf(e)) {
        input->SetFireHeld(held);
    }
}

void ClearFireTap(Engine& e) {
    if (auto* program = e.service<ProgramInput>()) {
        program->fireTap = false;
    } else if (Input* input = InputOf(e)) {
        input->SetFireTapped(false);
    }
}

bool WeaponReady(GameObject* player) {
    const auto* pc = player->GetComponent<PlayerController>();
    const auto* wc = pc && pc->weapon ? pc->weapon->GetComponent<WeaponController>() : nullptr;
    return !wc || wc->cooldown <= 0;
}

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}
}  // namespace

void Autopilot::Describe(ClassInfo<Autopilot>& c) {
    c.Field("lose", &Autopilot::lose);
    c.Field("novice", &Autopilot::novice);
}

Button* Autopilot::FindButton(Scene& scene, const std::string& method, const std::string& argument) {
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        auto* b = o->GetComponent<Button>();
        if (!b || !b->enabled() || !b->interactable) continue;
        for (size_t i = 0; i < b->methods.size(); ++i) {
            const std::string arg = i < b->arguments.size() ? b->arguments[i] : "";
            if (b->methods[i] == method && (argument.empty() || arg == argument)) return b;
        }
    }
    return nullptr;
}

// A tap is a touch that begins this frame on the button's centre and ends the next frame.
void Autopilot::Tap(Button* button) {
    auto* rect = button ? button->gameObject()->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    const RectF r = rect->ScreenRect();
    tapAt_ = {r.x + r.w / 2, r.y + r.h / 2};
    SetTouches(engine(), {Touch{kTouchId, tapAt_, 0}});
    releasePending_ = true;
    wait_ = kPressPause;
}

void Autopilot::Update() {
    Input* input = InputOf(engine());
    if (!input || !drive) return;
    moving_ = {};
    Drive();
    GameObject* player = scene().Find("Player");
    auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    if (lose || novice || !pc || pc->health <= 0 || pc->EndLevel) return;
    std::vector<Touch> presses = abilities_.Touches(scene(), player, moving_);
    if (!presses.empty()) AddTouches(engine(), std::move(presses));
}

void Autopilot::Drive() {
    if (releasePending_) {
        SetTouches(engine(), {Touch{kTouchId, tapAt_, 2}});
        releasePending_ = false;
        return;
    }
    SetTouches(engine(), {});
    HoldFire(engine(), false);  // held only while the novice plays and sees an enemy
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (scene().Find("Player")) {
        PlayLevel();
    } else {
        PlayMenu();
    }
}

void Autopilot::PlayMenu() {
    GameObject* menuObject = nullptr;
    for (const auto& o : scene().objects()) {
        if (o->GetComponent<MenuLogicScript>()) menuObject = o.get();
    }
    auto* menu = menuObject ? menuObject->GetComponent<MenuLogicScript>() : nullptr;
    if (!menu) {
        // The closing screen: shown for a while, as a player would read it, then back to the menu.
        if (++closingFrames_ < kClosingLinger) return;
        closingFrames_ = 0;
        Tap(FindButton(scene(), "GoToMenu"));
        return;
    }
    if (menu->working) return;
    if (Shop(*menu)) return;
    if (!menu->levelsContainer || !menu->levelsContainer->activeSelf()) {
        Tap(FindButton(scene(), "PlayTrans", "play"));
        return;
    }
    // The first level not yet won whose button still takes presses and whose scene this build has.
    auto button = [this](int n) -> Button* {
        GameObject* o = scene().Find("lvl" + std::to_string(n));
        auto* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b || !b->enabled() || !b->interactable) return nullptr;
        for (size_t i = 0; i < b->methods.size(); ++i) {
            if (b->methods[i] == "GoLVL" && i < b->arguments.size() &&
                !engine().SceneExists(b->arguments[i])) {
                return nullptr;
            }
        }
        return b;
    };
    const int level = campaign::PickLevel(settings(), [&button](int n) { return button(n) != nullptr; });
    Tap(level > 0 ? button(level) : nullptr);
}

// Buys maximum health while the coins reach it: into the shop (back from the level select first), one
// press per point, and back out. A press that buys nothing ends the shopping for this visit. False once
// there is nothing to do in the shop.
bool Autopilot::Shop(MenuLogicScript& menu) {
    const bool inShop = menu.shopContainer && menu.shopContainer->activeSelf();
    const int health = GameKeys::StoredMaxHealth(settings());
    if (shopPress_ && health == healthBeforePress_) shopDone_ = true;
    shopPress_ = false;
    const bool wanted = !lose && !novice && !shopDone_ && shoppilot::WantsHealth(menu, settings());
    if (inShop && wanted) {
        if (Button* buy = FindButton(scene(), "BuyLifeFunction")) {
            healthBeforePress_ = health;
            shopPress_ = true;
            Tap(buy);
            return true;
        }
        shopDone_ = true;
    }
    if (inShop) {
        Tap(FindButton(scene(), "PlayTrans", "back"));
        return true;
    }
    if (!wanted) return false;
    const bool inLevels = menu.levelsContainer && menu.levelsContainer->activeSelf();
    Button* next = FindButton(scene(), "PlayTrans", inLevels ? "back" : "shop");
    if (!next) {
        shopDone_ = true;
        return false;
    }
    Tap(next);
    return true;
}

void Autopilot::PlayLevel() {
    SetSticks(engine(), {}, {});
    GameObject* player = scene().Find("Player");
    auto* pc = player->GetComponent<PlayerController>();
    if (!pc || pc->health <= 0 || pc->EndLevel) {
        // The level is over for the player: the end screen's button back to the menu, once it shows. It
        // is pressed once: a press still held as the next scene comes would land on that scene's button.
        ClearFireTap(engine());
        if (leaving_) return;
        if (Button* back = FindButton(scene(), "GoToLvl")) {
            Tap(back);
            leaving_ = true;
        }
        return;
    }
    if (!homeKnown_) {
        home_ = Flat(player->position());
        homeKnown_ = true;
    }
    if (novice) {
        PlayNovice(player);
        return;
    }
    const Vec2 move = Steer(player);
    if (lose) {
        SetSticks(engine(), move, {});
        return;
    }
    const Vec2 aim = AimAt(player);
    SetSticks(engine(), move, aim);
    moving_ = move;
    // With nothing to aim at, tap now and then so the weapon fires at whatever it targets. The game keeps a
    // tap made while the weapon cools down; the pilot taps a ready weapon only, so its pace stays its own.
    if (aim.x == 0 && aim.y == 0 && ++fireCount_ % 10 == 0 && WeaponReady(player)) FireTap(engine());
}

Vec2 Autopilot::AimAt(GameObject* player) const {
    const Vec2 p = Flat(player->position());
    const Vec2 first = lvl456tactics::Aim(scene(), p);
    if (first.x != 0 || first.y != 0) return first;
    const Vec2 fighter = lvl7tactics::Aim(scene(), p);
    if (fighter.x != 0 || fighter.y != 0) return fighter;
    Vec2 best;
    float bestD = 22.0f * 22.0f;
    for (GameObject* e : scene().FindAllWithTag("Enemy")) {
        const Vec2 d = Flat(e->position()) - p;
        // Armed enemies first: they count as nearer than they are.
        const float weighted = d.SqrLength() * FireDodge::AimWeight(*e);
        if (weighted < bestD) {
            bestD = weighted;
            best = d.Normalized();
        }
    }
    return best;
}

Vec2 Autopilot::NearestEnemy(Vec2 p) const {
    Vec2 best;
    float bestD = 1e12f;
    for (GameObject* e : scene().FindAllWithTag("Enemy")) {
        if (lvl456tactics::BehindGate(scene(), e)) continue;
        const Vec2 d = Flat(e->position()) - p;
        if (d.SqrLength() < bestD) {
            bestD = d.SqrLength();
            best = d;
        }
    }
    return best;
}

Vec2 Autopilot::Steer(GameObject* player) {
    const Vec2 p = Flat(player->position());
    GameObject* portal = scene().Find("Succionador");
    if (portal && !lose) return (Flat(portal->position()) - p).Normalized();
    Vec2 move;
    for (GameObject* e : scene().FindAllWithTag("Enemy")) {
        if (!lose && lvl7tactics::Circling(*e)) continue;
        const Vec2 d = Flat(e->position()) - p;
        const float dist = std::max(d.Length(), 0.5f);
        if (lose) {
            move += d.Normalized() * (1.0f / dist);
        } else if (dist < 8) {
            move -= d.Normalized() * (8.0f / (dist * dist));
        }
    }
    // Step out of the warning circle of an explosion point before it goes off.
    for (const auto& o : scene().objects()) {
        auto* point = o->GetComponent<SpawnPointScript>();
        if (!point || !point->isExplosion || lose || !o->activeInHierarchy()) continue;
        const Vec2 d = Flat(o->position()) - p;
        const float dist = d.Length();
        if (dist < kBlastReach) move -= (dist > 0.01f ? d.Normalized() : Vec2{1, 0}) * 4.0f;
    }
    // Enemy fire and gunmen: FireDodge.
    if (!lose) move += FireDodge::Push(scene(), p);
    // Hemmed in from several sides: out through the widest gap.
    if (!lose) move += crowdescape::WayOut(scene(), p) * kEscapePull;
    if (!lose) {
        move = bossTactics_.Steer(scene(), player, move);
        for (GameObject* c : scene().FindAllWithTag("Coin")) {
            const Vec2 d = Flat(c->position()) - p;
            if (d.Length() < 10) move += d.Normalized() * 0.6f;
        }
        move += lvl456tactics::Steer(scene(), p);
        move += lvl7tactics::Steer(scene(), p);
        move += lvl8tactics::Steer(scene(), p);
        Vec2 home = home_;
        lvl456tactics::Home(scene(), p, home);
        if (lvl8tactics::BossUp(scene())) home = p;  // the eighth boss is fought on the move
        // Hunt down the last enemies out of the weapon's reach; otherwise keep near the middle.
        const Vec2 hunt = NearestEnemy(p);
        const Vec2 toHome = home - p;
        if (hunt.Length() > 20 && scene().FindAllWithTag("Enemy").size() <= 3) {
            move += hunt.Normalized() * 0.8f;
        } else if (toHome.Length() > 10 && !bossTactics_.engaged()) {
            move += toHome.Normalized() * (toHome.Length() / 10.0f);
        }
    }
    if (move.Length() < 0.05f) return {};
    return move.Length() > 1 ? move.Normalized() : move;
}

// The novice chooses from what it sees now and acts on the choice 0.4 s later; nothing is done in the
// level's first 0.4 s. While it sees an enemy it holds "fire at the target" down (the weapon fires at
// every cooldown), so the weapon aims by itself at the target the game picks.
void Autopilot::PlayNovice(GameObject* player) {
    const Vec2 p = Flat(player->position());
    bool enemyInSight = false;
    for (GameObject* e : scene().FindAllWithTag("Enemy")) {
        if ((Flat(e->position()) - p).SqrLength() < kNoviceReach * kNoviceReach) enemyInSight = true;
    }
    late_.push_back({NoviceMove(p), enemyInSight});
    if (late_.size() <= kNoviceLag) return;
    const Choice act = late_.front();
    late_.pop_front();
    SetSticks(engine(), act.move, {});
    HoldFire(engine(), act.fire);
}

// Round the middle at about kNoviceRadius, away from enemies close by, toward the nearest enemy when all
// are far, straight to an open portal; in the eight directions the movement keys give.
Vec2 Autopilot::NoviceMove(Vec2 p) {
    if (circling_ == 0) circling_ = dice_.Range(0, 1) == 0 ? -1.0f : 1.0f;
    Vec2 move;
    if (GameObject* portal = scene().Find("Succionador")) {
        move = Flat(portal->position()) - p;
    } else if (const Vec2 hunt = NearestEnemy(p); hunt.Length() > kNoviceSeek) {
        move = hunt;  // nothing near: off to find what is left
    } else {
        const Vec2 out = p - home_;
        const float r = out.Length();
        const Vec2 radial = r > 0.01f ? out / r : Vec2{1, 0};
        move = Vec2{-radial.y, radial.x} * circling_ + radial * ((kNoviceRadius - r) / kNoviceRadius);
        for (GameObject* e : scene().FindAllWithTag("Enemy")) {
            const Vec2 d = p - Flat(e->position());
            const float dist = d.Length();
            if (dist < kNoviceShy && dist > 0.01f) move += d / dist * (kNoviceShy / dist);
        }
    }
    if (move.Length() < 0.05f) return {};
    // The nearest of the eight key directions.
    const float eighth = 3.14159265f / 4;
    const float angle = std::round(std::atan2(move.y, move.x) / eighth) * eighth;
    return {std::cos(angle), std::sin(angle)};
}
