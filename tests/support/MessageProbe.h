/*
 * Logs named messages as text in arrival order, so that a test can check what a component sent.
 * Describe ties each message name to a handler, the handler appends the name plus any value, and
 * Got and Count search the result.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

/// Records the named messages that level, HUD and menu components send to the objects around them.
class MessageProbe : public Component {
    SF_COMPONENT(MessageProbe, Component)
public:
    // Entries are "Name" or "Name value"; they stay until a test clears this list itself.
    std::vector<std::string> log;

    // A vector of 0.5 and 2 is stored as "ShakeMessage 0.5,2".
    void ShakeMessage(Vec2 v) { log.push_back("ShakeMessage " + Str(v.x) + "," + Str(v.y)); }
    void ActiveBar(int m) { log.push_back("ActiveBar " + std::to_string(m)); }
    void SetSpriteShape(int s) { log.push_back("SetSpriteShape " + std::to_string(s)); }
    void SomeBodyDie(int k) { log.push_back("SomeBodyDie " + std::to_string(k)); }
    void ActiveAnim(int i) { log.push_back("ActiveAnim " + std::to_string(i)); }
    // Shared by the handlers without a value; it is not registered in Describe, so it is no
    // message itself.
    void Plain(const char* name) { log.push_back(name); }
    void asteroidd() { Plain("asteroidd"); }
    void Degrade() { Plain("Degrade"); }
    void EndLevelAnimation() { Plain("EndLevelAnimation"); }
    void ActiveAllChildrens() { Plain("ActiveAllChildrens"); }
    void LoseRandomTitle() { Plain("LoseRandomTitle"); }
    void ActiveBOSS5() { Plain("ActiveBOSS5"); }
    void GetDamage() { Plain("GetDamage"); }

    /// True when an entry equal to `entry` was recorded.
    bool Got(const std::string& entry) const;
    /// How many entries start with `prefix`.
    int Count(const std::string& prefix) const;

    // A new message needs a handler and a line here. The string is the name the message is
    // registered under, and it matches the text the handler logs.
    static void Describe(ClassInfo<MessageProbe>& c) {
        c.Method("ShakeMessage", &MessageProbe::ShakeMessage);
        c.Method("ActiveBar", &MessageProbe::ActiveBar);
        c.Method("SetSpriteShape", &MessageProbe::SetSpriteShape);
        c.Method("SomeBodyDie", &MessageProbe::SomeBodyDie);
        c.Method("ActiveAnim", &MessageProbe::ActiveAnim);
        c.Method("asteroidd", &MessageProbe::asteroidd);
        c.Method("Degrade", &MessageProbe::Degrade);
        c.Method("EndLevelAnimation", &MessageProbe::EndLevelAnimation);
        c.Method("ActiveAllChildrens", &MessageProbe::ActiveAllChildrens);
        c.Method("LoseRandomTitle", &MessageProbe::LoseRandomTitle);
        c.Method("ActiveBOSS5", &MessageProbe::ActiveBOSS5);
        c.Method("GetDamage", &MessageProbe::GetDamage);
    }

private:
    // Writes the shortest "%g" form, so 2.0f becomes "2" rather than the "2.000000" of
    // std::to_string.
    static std::string Str(float f);
};
