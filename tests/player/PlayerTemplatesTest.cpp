// The shipped player, weapon, projectile and hat templates, loaded from assets/ with the game's registries
// and played on the physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/GameRegistry.h"
#include "platform/app/DataApp.h"
#include "platform/app/Platform.h"
#include "platform/core/SettingsStore.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerRig.h"
#include "support/ShippedAssets.h"

namespace {

const std::string& kAssets = ShippedAssetsDir();
// Indexed by the stored playerWeapon, so the order has to match weaponPrefab1 to weaponPrefab7 on
// the player template: Build(5) equips PlayerSniper.
const char* const kWeapons[] = {"PlayerBow", "PlayerRevolver", "PlayerP90", "PlayerShotgun",
                                "PlayerM4",  "PlayerSniper",   "PlayerRpg"};
// Entry i belongs to template PlayerHat(i + 1) and to playerHat value i: hat 8 is PlayerHat9 and
// shows hat_chef.
const char* const kHatSprites[] = {"hat_cap",       "hat_tophat", "hat_crown",  "hat_cowboy", "hat_beanie",
                                   "hat_wizard",    "hat_party",  "hat_helmet", "hat_chef",   "hat_viking",
                                   "hat_propeller", "hat_halo",   "hat_pirate"};

// A level around the shipped "Player": camera with its shake, sticks, and the named objects it talks to.
class ShippedPlayer : public ::testing::Test {
protected:
    // The order matters: component types are registered before the database loads templates built
    // from them, and the physics layers come from the project data that Load has read.
    void SetUp() override {
        Engine& e = w.engine();
        RegisterPlatformComponents(e.registry());
        RegisterGameComponents(e.registry());
        db = std::make_unique<AssetDatabase>(e.registry(), e.templates(), ShippedCatalog());
        ASSERT_TRUE(db->Load(kAssets)) << db->problems().Join();
        ASSERT_TRUE(animations.LoadDirectory(kAssets + "/animations"));
        e.SetService<AnimationLibrary>(&animations);
        e.SetService<Input>(&input);
        ApplyPhysicsLayers(db->project(), e.AddSystem(std::make_unique<PhysicsSystem>())->layers());
        RunFirstRunValues();
    }

    // animations and input are declared after w and so are destroyed before it. Taking the
    // services back here keeps the engine from holding pointers to dead members while it shuts
    // down.
    void TearDown() override {
        w.engine().SetService<AnimationLibrary>(nullptr);
        w.engine().SetService<Input>(nullptr);
    }

    void RunFirstRunValues() {
        SettingsStore& s = w.engine().settings();
        s.SetInt("MaxHealth", 3);
        s.SetInt("playerColor", 1);
    }

    // Builds the level objects and the player; the player starts at the next frame.
    PlayerController* Build(int weapon = 0, int hat = 0) {
        // Weapon and hat are read from the settings when the player starts, so they are stored
        // first; a test must run a frame before it looks at pc->weapon or pc->hat().
        w.engine().settings().SetInt("playerWeapon", weapon);
        w.engine().settings().SetInt("playerHat", hat);
        GameObject* cam = w.Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->AddComponent<FollowCamera>();
        w.Create("AudioManager");
        w.Create("hubby");
        w.Create("PortalContainer");
        GameObject* right = w.Create("Fixed JoystickR");
        auto* rect = right->AddComponent<UIRect>();
        rect->anchorMin = rect->anchorMax = {0.85f, 0.25f};
        rect->sizeDelta = {300, 300};
        stickR = right->AddComponent<Joystick>();
        stickL = w.Create("Floating JoystickL")->AddComponent<Joystick>();
        const GameObject* tpl = w.engine().templates().Find("Player");
        // EXPECT with a null return instead of ASSERT: GoogleTest's ASSERT macros return void and
        // do not compile in a function that returns a value.
        EXPECT_NE(tpl, nullptr);
        if (!tpl) return nullptr;
        player = w.scene().Instantiate(*tpl, {0, 0, 0}, 0);
        player->name = "Player";
        pc = player->GetComponent<PlayerController>();
        // Sticks and camera belong to the level, so the template cannot refer to them. They are
        // connected here, before the frame that starts the player.
        pc->joystickL = stickL;
        pc->joystickR = stickR;
        pc->camera = cam->GetComponent<Camera>();
        return pc;
    }

    GameObject* Place(const std::string& name, Vec2 at) {
        const GameObject* tpl = w.engine().templates().Find(name);
        EXPECT_NE(tpl, nullptr) << name;
        return tpl ? w.scene().Instantiate(*tpl, at, 0) : nullptr;
    }

    // Without a rigid body the wall stays put. Centre and full size give the faces: {4, 0} with
    // size {1, 6} spans x 3.5 to 4.5.
    GameObject* Wall(Vec2 center, Vec2 size) {
        GameObject* wall = w.Create("Wall", center);
        wall->tag = "Wall";
        wall->AddComponent<BoxCollider2D>()->size = size;
        return wall;
    }

    // The projectiles alive now, by template name.
    int Live(const std::string& tpl) {
        int n = 0;
        // An object marked for destruction can still be in the list, so it is left out. The name
        // must match exactly: counting PlayerRocketFragment does not include
        // PlayerRocketFragmentB(Clone).
        for (const auto& o : w.scene().objects())
            n += (o->name == tpl + "(Clone)" && !o->destroyPending()) ? 1 : 0;
        return n;
    }

    TestWorld w;
    std::unique_ptr<AssetDatabase> db;
    AnimationLibrary animations;
    Input input;
    GameObject* player = nullptr;
    PlayerController* pc = nullptr;
    Joystick* stickL = nullptr;
    Joystick* stickR = nullptr;
};

TEST_F(ShippedPlayer, CarriesItsBodyAndListsTheWeaponsAndHatsInOrder) {
    const GameObject* tpl = w.engine().templates().Find("Player");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->tag, "Player");
    EXPECT_NE(tpl->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_NE(tpl->GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_NE(tpl->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_NE(tpl->GetComponent<Animator>(), nullptr);
    const auto* c = tpl->GetComponent<PlayerController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rb.get(), tpl->GetComponent<Rigidbody2D>());
    const Ref<GameObject>* weapons[] = {&c->weaponPrefab1, &c->weaponPrefab2, &c->weaponPrefab3,
                                        &c->weaponPrefab4, &c->weaponPrefab5, &c->weaponPrefab6,
                                        &c->weaponPrefab7};
    for (size_t i = 0; i < 7; ++i) {
        ASSERT_TRUE(*weapons[i]) << i;
        EXPECT_EQ((*weapons[i])->name, kWeapons[i]);
    }
    const Ref<GameObject>* hats[] = {&c->hatPref1,  &c->hatPref2,  &c->hatPref3, &c->hatPref4, &c->hatPref5,
                                     &c->hatPref6,  &c->hatPref7,  &c->hatPref8, &c->hatPref9, &c->hatPref10,
                                     &c->hatPref11, &c->hatPref12, &c->hatPref13};
    for (size_t i = 0; i < 13; ++i) {
        ASSERT_TRUE(*hats[i]) << i;
        EXPECT_EQ((*hats[i])->name, "PlayerHat" + std::to_string(i + 1));
        const auto* sprite = (*hats[i])->GetComponentInChildren<SpriteRenderer>(true);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite, kHatSprites[i]);
    }
    EXPECT_NE(tpl->FindChild("PlayerDustEffect"), nullptr);
    ASSERT_NE(tpl->FindChild("Coin text"), nullptr);
    EXPECT_EQ(tpl->FindChild("Coin text")->GetComponent<WorldText>()->text, "0$");
}

TEST_F(ShippedPlayer, EveryWeaponFiresFromOutsideThePlayerWithItsOwnFeel) {
    std::vector<std::pair<float, int>> feel;
    for (int index = 0; index < 7; ++index) {
        SCOPED_TRACE(kWeapons[index]);
        // One level per weapon: a fresh scene each time.
        w.engine().LoadSceneNow("Weapon" + std::to_string(index));
        // The scene is replaced for each weapon while the engine and its templates stay, so Build
        // only has to store the new index and create the level objects again.
        Build(index);
        w.Frames(1);
        WeaponController* wc = pc->weapon ? pc->weapon->GetComponent<WeaponController>() : nullptr;
        ASSERT_NE(wc, nullptr);
        EXPECT_EQ(pc->weapon->name, std::string(kWeapons[index]) + "(Clone)");
        EXPECT_NEAR(pc->weapon->lossyScale().x, 0.75f, 1e-4f);
        EXPECT_GT(wc->cooldownMAX, 0);
        EXPECT_GT(wc->damageMax, wc->damageMin);
        EXPECT_GE(wc->CriticProb, 0);
        // 0 gives no criticals and 99 already makes them certain, as
        // Projectile.CriticalRollsByThreshold shows, so a weapon's value has to lie between, ends
        // included.
        EXPECT_LE(wc->CriticProb, 99);
        ASSERT_TRUE(wc->bulletPrefab);
        const auto* shotTpl = wc->bulletPrefab->GetComponent<bulletController>();
        ASSERT_NE(shotTpl, nullptr);
        EXPECT_EQ(wc->bulletPrefab->layer, Physics2D::Layers(w.scene()).NameToLayer("PlayerShot"));
        feel.push_back({wc->cooldownMAX, wc->damageMin});

        // Aim up and fire once: the shot starts outside the player's collider and leaves the player alone.
        stickR->SetInput({0, 1});
        w.Frames(1);
        stickR->SetInput({0, 0});
        const std::string shotName = wc->bulletPrefab->name + "(Clone)";
        GameObject* shot = w.scene().Find(shotName);
        ASSERT_NE(shot, nullptr);
        const float radius = player->GetComponent<CircleCollider2D>()->radius;
        // A shot created within the radius would overlap the player's own collider. The aim is
        // straight up, so the difference in y alone is the distance to check.
        EXPECT_GT(shot->position().y - player->position().y, radius);
        EXPECT_EQ(wc->spriteAnimator->GetComponent<Animator>()->currentState(), wc->animationName);
        w.Frames(10);
        auto* body = shot->GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr) << "still flying";
        // The launch is an impulse of twice the speed field, so on a body of mass 1 a speed of 5
        // flies at 10. The tolerance of 0.5 bounds any slowing over ten frames.
        EXPECT_NEAR(body->velocity().Length(), shotTpl->speed * 2, 0.5f);
        EXPECT_NEAR(player->position().x, 0, 1e-3f);
        EXPECT_NEAR(player->position().y, 0, 1e-3f);
        EXPECT_EQ(pc->health, 3);
    }
    // Seven different weapons: no two share both their rate and their damage.
    for (size_t i = 0; i < feel.size(); ++i) {
        // j starts after i, so each pair is compared once: 7 weapons give 21 comparisons. Two
        // weapons may share a rate as long as their minimum damage differs.
        for (size_t j = i + 1; j < feel.size(); ++j)
            EXPECT_NE(feel[i], feel[j]) << kWeapons[i] << " " << kWeapons[j];
    }
}

// Fires the weapon once along a stick direction and returns the new projectile.
GameObject* FireOnce(ShippedPlayer& t, TestWorld& w, Joystick* stick, Vec2 dir, const std::string& name) {
    // Addresses of the objects present before the shot, used only for comparison. Without them an
    // earlier projectile of the same name could be returned as the new one.
    std::vector<const GameObject*> before;
    for (const auto& o : w.scene().objects()) before.push_back(o.get());
    stick->SetInput(dir);
    w.Frames(1);
    stick->SetInput({0, 0});
    for (const auto& o : w.scene().objects()) {
        if (o->name == name && std::find(before.begin(), before.end(), o.get()) == before.end())
            return o.get();
    }
    (void)t;
    return nullptr;
}

TEST_F(ShippedPlayer, ArrowsStickInTheEnemiesTheyHit) {
    Build(0);
    GameObject* enemy = Place("ChaserSquare", {0, 6});
    w.Frames(1);
    // Held in a Ref rather than a plain pointer, because a Ref tests false once its object is
    // destroyed; that gives the second ASSERT_TRUE its meaning after the flight.
    Ref<GameObject> arrow = FireOnce(*this, w, stickR, {0, 1}, "PlayerArrow(Clone)");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->tag, "Arrow");
    w.Frames(15);
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->GetComponent<bulletController>()->hitted());
    EXPECT_EQ(arrow->parent(), enemy) << "made a child of the enemy it struck";
    EXPECT_TRUE(arrow->FindChild("Shaft")->GetComponent<SpriteRenderer>()->enabled())
        << "the shaft stays visible";
    // The offset is taken in the enemy's space. Being a child, the arrow must keep it exactly
    // while the enemy's world position changes.
    const Vec3 enemyAt = enemy->position(), offset = arrow->localPosition();
    w.Frames(10);
    EXPECT_NE(enemy->position(), enemyAt) << "the chaser goes on";
    EXPECT_EQ(arrow->localPosition(), offset) << "and the arrow goes with it";
}

TEST_F(ShippedPlayer, ArrowsStopAtWallsAndFadeThere) {
    Build(0);
    Wall({4, 0}, {1, 6});
    w.Frames(1);
    Ref<GameObject> arrow = FireOnce(*this, w, stickR, {1, 0}, "PlayerArrow(Clone)");
    ASSERT_TRUE(arrow);
    w.Frames(20);
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->GetComponent<bulletController>()->hitted());
    const Vec3 at = arrow->position();
    // The wall is centred on x = 4 and 1 wide, so its face is at 3.5. The arrow's centre is
    // expected 0.425 before it, at 3.075, give or take 0.3.
    EXPECT_NEAR(at.x, 3.5f - 0.425f, 0.3f) << "stopped at the wall's face";
    auto* shaft = arrow->FindChild("Shaft")->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(shaft->enabled()) << "the shaft shows where the arrow struck";
    // Fading and removal are separate: after this wait the arrow still exists at the same spot
    // with its sprite off, and four more seconds carry it past its 9 s lifetime.
    w.Seconds(5);
    EXPECT_EQ(arrow->position(), at);
    EXPECT_FALSE(shaft->enabled()) << "spent arrows fade instead of piling up";
    w.Seconds(4);
    EXPECT_FALSE(arrow) << "gone 9 s after it was shot";
}

TEST_F(ShippedPlayer, SniperRoundsKeepTheirTrailAndP90ShotsSpread) {
    Build(5);
    Wall({0, 6}, {10, 1});
    w.Frames(1);
    stickR->SetInput({0, 1});
    w.Frames(1);
    stickR->SetInput({0, 0});
    GameObject* round = w.scene().Find("PlayerSniperBullet(Clone)");
    ASSERT_NE(round, nullptr);
    w.Frames(20);
    EXPECT_TRUE(round->GetComponent<bulletController>()->hitted());
    EXPECT_NE(round->GetComponent<TrailRenderer>(), nullptr);
    EXPECT_EQ(Live("PlayerSniperHit"), 1);

    w.engine().LoadSceneNow("P90");
    Build(2);
    w.Frames(1);
    stickR->SetInput({1, 0});
    w.Frames(120);
    std::set<int> spreads;
    for (const auto& o : w.scene().objects()) {
        if (o->name != "PlayerP90Bullet(Clone)") continue;
        const Vec2 v = o->GetComponent<Rigidbody2D>()->velocity();
        // The aim is along +x, which is 0 degrees, so the flight angle is itself the spread.
        // Rounding removes float noise: a velocity of (10, 0.524) gives 3.
        const int spread = static_cast<int>(std::lround(std::atan2(v.y, v.x) * kRad2Deg));
        EXPECT_GE(spread, -5);
        EXPECT_LE(spread, 4);
        spreads.insert(spread);
    }
    // Spreads are random, so demanding all ten whole values from -5 to 4 could fail by chance;
    // five different ones are enough.
    EXPECT_GT(spreads.size(), 4u);
}

TEST_F(ShippedPlayer, RocketsBurstIntoEighteenAndTwiceInto342) {
    for (int generations : {1, 2}) {
        SCOPED_TRACE(generations);
        w.engine().LoadSceneNow("Rpg" + std::to_string(generations));
        // The template itself is edited, because the copies the weapon fires take their value from
        // it. The edit outlives the scene, so the end of the test puts 1 back.
        w.engine().templates().Find("PlayerRocket")->GetComponent<bulletController>()->RocketDivitionLast =
            generations;
        Build(6);
        // Walls centred 12 from the origin and 25 long overlap at the corners and close the arena,
        // so fragments in any direction meet one.
        Wall({12, 0}, {1, 25});
        Wall({-12, 0}, {1, 25});
        Wall({0, 12}, {25, 1});
        Wall({0, -12}, {25, 1});
        w.Frames(1);
        stickR->SetInput({1, 0.2f});
        w.Frames(1);
        stickR->SetInput({0, 0});
        pc->SetEnabled(false);
        // Long enough for the rings to burst, and short of the 9 s at which a projectile is
        // removed, so spent fragments can still be counted.
        w.Seconds(7);
        const int fragments = Live("PlayerRocketFragment") + Live("PlayerRocketFragmentB");
        // One generation gives a ring of 18. With two, each of those bursts into 18 more: 18 x 18
        // = 324, and 18 + 324 = 342.
        EXPECT_EQ(fragments, generations == 1 ? 18 : 342);
        EXPECT_EQ(Live("PlayerRocketFragment"), 18);
        EXPECT_EQ(Live("PlayerRocketFragmentB"), generations == 1 ? 0 : 324);
    }
    w.engine().templates().Find("PlayerRocket")->GetComponent<bulletController>()->RocketDivitionLast = 1;
}

TEST_F(ShippedPlayer, EndOfLevelShrinksToExactlyZero) {
    Build();
    w.Frames(2);
    SendMessage(player, "EndLevelAnimation");
    w.Seconds(2);
    // Compared exactly, not with a tolerance: a shrink that stopped at a small remainder such as
    // 0.01 would leave the player as a speck.
    EXPECT_EQ(player->localScale().x, 0);
    EXPECT_EQ(player->localScale().y, 0);
    EXPECT_EQ(w.scene().Find("PlayerDustEffect"), nullptr);
    w.Frames(10);  // the physics copes with a collider of size 0
    EXPECT_EQ(player->localScale().x, 0);
}

TEST_F(ShippedPlayer, HatsSitOnTheHeadAndCoinsShowAboveIt) {
    // The first, a middle and the last of the thirteen hats: hat_cap, hat_chef and hat_pirate.
    for (int hat : {0, 8, 12}) {
        w.engine().LoadSceneNow("Hat" + std::to_string(hat));
        Build(1, hat);
        w.Frames(1);
        ASSERT_NE(pc->hat(), nullptr);
        const auto* sprite = pc->hat()->GetComponentInChildren<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite, kHatSprites[hat]);
        EXPECT_GT(sprite->gameObject()->position().y, player->position().y + 0.3f);
    }
    // player points at the one built in the last pass, whose label starts at 0$, so 5 coins read
    // 5$.
    SendMessage(player, "GrabCoin", 5);
    GameObject* text = w.scene().Find("Coin text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<WorldText>()->text, "5$");
    EXPECT_EQ(text->GetComponent<Animator>()->currentState(), "CoinTextBounce");
}

TEST_F(ShippedPlayer, DeathBurstsAndRemovesTheDust) {
    Build();
    w.Frames(1);
    // Health is set by hand and the message goes straight to the player, so the test covers the
    // death itself and not the damage leading to it.
    pc->health = 0;
    SendMessage(player, "Die");
    w.Frames(1);
    EXPECT_EQ(w.scene().Find("PlayerDustEffect"), nullptr);
    EXPECT_EQ(Live("PlayerExplosion"), 1);
    w.Seconds(3.5f);
    EXPECT_EQ(Live("PlayerExplosion"), 0) << "the burst removes itself";
}

}  // namespace
