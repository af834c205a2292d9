// GetComponent<T> finds the first component that is a T, by its class description or, for classes
// without one, by the language's own cast.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

class Walker : public Component {
    SF_COMPONENT(Walker, Component)
};
class Runner : public Walker {
    SF_COMPONENT(Runner, Walker)
};
// Derives without a description of its own: it is described as a Runner.
class Sprinter : public Runner {};
class Swimmer : public Component {
    SF_COMPONENT(Swimmer, Component)
};
// A second base beside Component, found only by the cast.
struct Noisy {
    virtual ~Noisy() = default;
    int volume = 3;
};
class Singer : public Component, public Noisy {
    SF_COMPONENT(Singer, Component)
};

TEST(GetComponent, FindsTheFirstComponentOfTheClassOrDerivedFromIt) {
    TestWorld w;
    GameObject* o = w.Create("Athlete");
    auto* swimmer = o->AddComponent<Swimmer>();
    auto* runner = o->AddComponent<Runner>();
    auto* walker = o->AddComponent<Walker>();
    EXPECT_EQ(o->GetComponent<Swimmer>(), swimmer);
    EXPECT_EQ(o->GetComponent<Walker>(), runner) << "a Runner is a Walker, and it comes first";
    EXPECT_EQ(o->GetComponent<Runner>(), runner);
    EXPECT_NE(walker, nullptr);
    EXPECT_EQ(o->GetComponent<Component>(), swimmer);
    EXPECT_EQ(o->GetComponent<Sprinter>(), nullptr) << "a Runner is not a Sprinter";
    EXPECT_EQ(w.Create("Nobody")->GetComponent<Walker>(), nullptr);
}

TEST(GetComponent, FindsClassesWithoutTheirOwnDescriptionAndOtherBases) {
    TestWorld w;
    GameObject* o = w.Create("Show");
    o->AddComponent<Runner>();
    auto* sprinter = o->AddComponent<Sprinter>();
    auto* singer = o->AddComponent<Singer>();
    EXPECT_EQ(o->GetComponent<Sprinter>(), sprinter);
    EXPECT_EQ(o->GetComponent<Singer>(), singer);
    Noisy* noisy = o->GetComponent<Noisy>();
    ASSERT_NE(noisy, nullptr);
    EXPECT_EQ(noisy, static_cast<Noisy*>(singer));
    EXPECT_EQ(noisy->volume, 3);
}

}  // namespace
