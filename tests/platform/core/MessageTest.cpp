/*
 * Sends named messages to game objects and checks which component methods run, with what argument
 * and on whose behalf. Components list their methods by name in Describe; SendMessage looks the
 * name up in each component of the target, converts the value to the parameter's type and returns
 * how many received it. The test components only record what reaches them, so the tests compare
 * these records with the returned count.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

// Records every call with the value it arrived as.
class Receiver : public Component {
    SF_COMPONENT(Receiver, Component)
public:
    std::vector<std::string> calls;
    void NoArg() { calls.push_back("NoArg"); }
    void TakesFloat(float f) { calls.push_back("float " + std::to_string(f)); }
    void TakesInt(int i) { calls.push_back("int " + std::to_string(i)); }
    void TakesBool(bool b) { calls.push_back(b ? "bool true" : "bool false"); }
    void TakesVec(Vec2 v) { calls.push_back("vec " + std::to_string(v.x) + "," + std::to_string(v.y)); }
    void TakesObject(GameObject* o) { calls.push_back("object " + (o ? o->name : std::string("null"))); }
    void Overridden() { calls.push_back("base"); }
    // Messages are matched against the strings given here, not against the C++ method names.
    static void Describe(ClassInfo<Receiver>& c) {
        c.Method("NoArg", &Receiver::NoArg);
        c.Method("TakesFloat", &Receiver::TakesFloat);
        c.Method("TakesInt", &Receiver::TakesInt);
        c.Method("TakesBool", &Receiver::TakesBool);
        c.Method("TakesVec", &Receiver::TakesVec);
        c.Method("TakesObject", &Receiver::TakesObject);
        c.Method("Overridden", &Receiver::Overridden);
    }
};

// The method has another name and nothing is virtual, so only the entry "Overridden" in this
// class's table can replace the base's.
class DerivedReceiver : public Receiver {
    SF_COMPONENT(DerivedReceiver, Receiver)
public:
    void Overridden2() { calls.push_back("derived"); }
    static void Describe(ClassInfo<DerivedReceiver>& c) {
        c.Method("Overridden", &DerivedReceiver::Overridden2);
    }
};

// Notes who sent each message it gets, and passes "Relay" on to the object named in `next`.
class SenderWatch : public Component {
    SF_COMPONENT(SenderWatch, Component)
public:
    std::vector<std::string> senders;
    GameObject* next = nullptr;
    void Note() {
        const GameObject* s = MessageSender();
        senders.push_back(s ? s->name : "none");
    }
    // Notes the sender both before and after the nested send, so the record shows whether the
    // outer sender is restored once the inner delivery is over.
    void Relay() {
        Note();
        if (next) SendMessage(next, "Note");  // sent by this component's object
        Note();
    }
    static void Describe(ClassInfo<SenderWatch>& c) {
        c.Method("Note", &SenderWatch::Note);
        c.Method("Relay", &SenderWatch::Relay);
    }
};

// Inherits its base's table without describing anything of its own.
class SilentDerived : public Receiver {
    SF_COMPONENT(SilentDerived, Receiver)
};

struct ConversionCase {
    const char* message;
    Value value;
    std::string expected;  // "" = not received
};

class MessageConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(MessageConversion, ArrivesConverted) {
    TestWorld w;
    auto* r = w.CreateWith<Receiver>("R");
    GameObject* target = r->gameObject();
    LogCapture quiet;
    // A value that cannot be converted counts as not received: the method is not called with some
    // default, and the result is 0, the same as for an unknown name.
    int received = SendMessage(target, Msg(GetParam().message), GetParam().value);
    if (GetParam().expected.empty()) {
        EXPECT_EQ(received, 0);
        EXPECT_TRUE(r->calls.empty());
    } else {
        EXPECT_EQ(received, 1);
        ASSERT_EQ(r->calls.size(), 1u);
        EXPECT_EQ(r->calls[0], GetParam().expected);
    }
}

// Test names must be unique within the suite, and several cases share a message, so the index is
// added, as in "TakesInt_4".
std::string CaseName(const ::testing::TestParamInfo<ConversionCase>& info) {
    return std::string(info.param.message) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(
    Values, MessageConversion,
    ::testing::Values(ConversionCase{"NoArg", Value{}, "NoArg"},
                      ConversionCase{"NoArg", Value{3.5f}, "NoArg"},  // value ignored
                      ConversionCase{"TakesFloat", Value{2}, "float 2.000000"},
                      ConversionCase{"TakesFloat", Value{2.5f}, "float 2.500000"},
                      ConversionCase{"TakesInt", Value{2.9f}, "int 2"},    // whole part
                      ConversionCase{"TakesInt", Value{-2.9f}, "int -2"},  // toward zero
                      ConversionCase{"TakesInt", Value{7}, "int 7"},
                      ConversionCase{"TakesBool", Value{true}, "bool true"},
                      ConversionCase{"TakesFloat", Value{}, "float 0.000000"},
                      ConversionCase{"TakesVec", Value{Vec3{1, 2, 3}}, "vec 1.000000,2.000000"},
                      ConversionCase{"TakesFloat", Value{std::string("x")}, ""},  // cannot convert
                      ConversionCase{"Missing", Value{1}, ""}),
    CaseName);

TEST(Messages, MissingTargetInactiveTargetAndDisabledReceiver) {
    TestWorld w;
    auto* r = w.CreateWith<Receiver>("R");
    EXPECT_EQ(SendMessage(nullptr, "NoArg"), 0);

    r->SetEnabled(false);
    EXPECT_EQ(SendMessage(r->gameObject(), "NoArg"), 1) << "disabled components still receive";

    r->gameObject()->SetActive(false);
    EXPECT_EQ(SendMessage(r->gameObject(), "NoArg"), 0) << "inactive objects do not";

    GameObject* parent = w.Create("Parent");
    // The object is made active again first, so that the refusal below can only come from its
    // inactive parent.
    r->gameObject()->SetActive(true);
    r->gameObject()->SetParent(parent);
    parent->SetActive(false);
    EXPECT_EQ(SendMessage(r->gameObject(), "NoArg"), 0) << "an inactive parent makes the child inactive";
    // Of all these sends only the one to the disabled component on an active object arrived.
    EXPECT_EQ(r->calls.size(), 1u);
}

TEST(Messages, EveryComponentOfTheTargetReceives) {
    TestWorld w;
    GameObject* o = w.Create("O");
    auto* a = o->AddComponent<Receiver>();
    auto* b = o->AddComponent<DerivedReceiver>();
    auto* c = o->AddComponent<SilentDerived>();
    // The result counts one delivery per component, although the three share a base class and the
    // same message name.
    EXPECT_EQ(SendMessage(o, "Overridden"), 3);
    EXPECT_EQ(a->calls, std::vector<std::string>{"base"});
    EXPECT_EQ(b->calls, std::vector<std::string>{"derived"}) << "derived entry overrides the base's";
    EXPECT_EQ(c->calls, std::vector<std::string>{"base"}) << "undescribed subclass inherits the table";
    SendMessage(o, "TakesObject", Value{o});
    EXPECT_EQ(c->calls.back(), "object O");
}

TEST(Messages, AReceiverKnowsItsSenderAndANestedMessageKeepsTheOuterOne) {
    TestWorld w;
    auto* first = w.CreateWith<SenderWatch>("First");
    auto* second = w.CreateWith<SenderWatch>("Second");
    first->next = second->gameObject();
    GameObject* origin = w.Create("Origin");
    // First notes Origin, sends "Note" to Second as itself, then notes Origin again. Second
    // therefore sees First, not the object that began the chain.
    SendMessage(first->gameObject(), "Relay", {}, origin);
    EXPECT_EQ(first->senders, (std::vector<std::string>{"Origin", "Origin"}))
        << "the relay's own message does not change who sent the relay";
    EXPECT_EQ(second->senders, std::vector<std::string>{"First"});
    // Sent from the test body rather than from a component, so no object is filled in as the
    // sender.
    SendMessage(first->gameObject(), "Note");
    EXPECT_EQ(first->senders.back(), "none") << "no sender given";
    EXPECT_EQ(MessageSender(), nullptr) << "outside a delivery";
}

}  // namespace
