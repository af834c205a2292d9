#pragma once
#include "platform/core/Component.h"

class Scene;

/// The level's kill counter, on "PortalContainer": every counted death adds one, and a falling boss
/// may write into it to open the exit. Enemies and bosses reach it through Of(); the level's portal
/// manager derives from it and reacts to each count.
class KillCounter : public Component {
    SF_COMPONENT(KillCounter, Component)
public:
    /// The value a final boss writes into killCounter as it starts dying, before its own count.
    static constexpr int kFilledByFinalBoss = 1000000;

    int killCounter = 0;     ///< kills counted, plus what bosses wrote into it
    int killCounterMax = 0;  ///< the count that opens the exit

    /// The counter of a scene: the one on its first active "PortalContainer", or null.
    static KillCounter* Of(const Scene& scene);

    /// Notes the scene's starting count.
    void Start() override;
    /// Counts one death (the message "AddKillCounter").
    void AddKillCounter();
    /// A final boss's death: fills the counter past any target, then counts the boss.
    void FillForFinalBoss();
    /// Raises the count to at least `count`; never lowers it.
    void RaiseTo(int count);

    /// The enemies killed in this level, for the end screen and the run's totals: killCounter without
    /// what bosses wrote into it directly (a final boss's fill and the count that follows it, the
    /// seventh boss's jump), which only serves to open the exit.
    int kills() const { return killCounter - written_; }

    static void Describe(ClassInfo<KillCounter>& c);

protected:
    /// A death was just counted; killCounter holds the new count.
    virtual void Counted() {}

private:
    int lastCount_ = 0;  // killCounter as the last count left it
    int written_ = 0;    // added to killCounter by direct writes
};
