#pragma once
#include <deque>
#include <string>

#include "autopilot/AbilityPilot.h"
#include "autopilot/BossTactics.h"
#include "platform/core/Core.h"

class Button;
class MenuLogicScript;

/// Plays the game through the inputs a person uses: the move and aim sticks, the fire tap and touches on
/// buttons. It walks away from danger, shoots at what the weapon targets, collects coins, walks into the
/// open portal, presses the end screen's button and, in the menu, picks the first level not yet won (the
/// highest one once all are won), so a long run plays the campaign in order. Before it picks a level it
/// spends its coins on maximum health in the shop (ShopPilot).
/// In a level it also presses the ability buttons it has (AbilityPilot).
/// With `lose` set it walks into the enemies instead, never fires and uses no ability.
/// With `novice` set it plays as a first-time player does, the measure of a level's difficulty: it acts
/// on what it saw 0.4 s ago, circles the middle of the arena with the eight directions of the movement
/// keys and backs away from enemies that come close, but steps out of no shot or warning circle, holds
/// "fire at the target" while it sees an enemy, uses no ability and buys nothing.
class Autopilot : public Component {
    SF_COMPONENT(Autopilot, Component)
public:
    bool lose = false;    ///< play to lose
    bool novice = false;  ///< play as a first-time player
    bool drive = true;    ///< false: stays in the scene but writes no input (a replay feeds it); not data

    void Update() override;
    static void Describe(ClassInfo<Autopilot>& c);

    /// The first active, pressable button whose press calls `method` (with `argument`, when not empty).
    static Button* FindButton(Scene& scene, const std::string& method, const std::string& argument = "");

private:
    void Drive();
    void PlayMenu();
    bool Shop(MenuLogicScript& menu);
    void PlayLevel();
    void Tap(Button* button);
    Vec2 Steer(GameObject* player);
    Vec2 AimAt(GameObject* player) const;
    void PlayNovice(GameObject* player);
    Vec2 NoviceMove(Vec2 p);
    /// From `p` to the nearest enemy, or (0, 0) when there is none.
    Vec2 NearestEnemy(Vec2 p) const;
    int wait_ = 0;           // frames before the next button press
    int closingFrames_ = 0;  // frames spent on the closing screen
    bool leaving_ = false;   // the end screen's button has been pressed
    bool releasePending_ = false;
    Vec2 tapAt_;  // where the pending tap went down
    int fireCount_ = 0;
    Vec2 home_;
    bool homeKnown_ = false;
    AbilityPilot abilities_;  // presses the ability buttons in a level
    Vec2 moving_;             // the move stick set this frame
    BossTactics bossTactics_;
    bool shopPress_ = false;     // the last press was on the health offer
    int healthBeforePress_ = 0;  // the maximum health before it
    bool shopDone_ = false;      // a press bought nothing: no more shopping in this menu
    struct Choice {
        Vec2 move;
        bool fire = false;
    };
    std::deque<Choice> late_;  // the novice's choices, acted on kNoviceLag frames after they were made
    float circling_ = 0;       // the novice's way round the middle: 1 or -1 once chosen
    // The novice's own dice: a draw from the game's generator would shift every later draw of the game, so
    // a replay (in which the autopilot only watches) would part from the run it recorded.
    Random dice_{0x5eedu};
};
