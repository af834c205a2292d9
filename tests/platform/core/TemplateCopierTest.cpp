/*
 * Copies object trees through TemplateCopier, both directly with callbacks and through the scene's
 * Instantiate, and checks the shape, properties and references of the result. The copier asks one
 * callback to make each object under its new parent, hands copied components to a second and
 * reports those it cannot copy to a third. References to objects or components inside the copied
 * tree are moved to their counterparts, found in maps from original to copy; others stay as they
 * are. The last test calls that remapping step by itself with incomplete field descriptions.
 */
#include "platform/core/TemplateCopier.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

class Part : public Component {
    SF_COMPONENT(Part, Component)
public:
    int id = 0;
    static void Describe(ClassInfo<Part>& c) { c.Field("id", &Part::id); }
};

// References of every kind a field can hold: objects, components and lists of both.
class Wiring : public Component {
    SF_COMPONENT(Wiring, Component)
public:
    Ref<GameObject> object;
    Ref<Part> part;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Part>> parts;
    static void Describe(ClassInfo<Wiring>& c) {
        c.Field("object", &Wiring::object);
        c.Field("part", &Wiring::part);
        c.Field("objects", &Wiring::objects);
        c.Field("parts", &Wiring::parts);
    }
};

// A class that cannot be copied (it owns something only once).
class Unique : public Component {
    SF_COMPONENT(Unique, Component)
public:
    // A unique_ptr member deletes the implicit copy constructor, which is what makes the class
    // impossible to copy.
    std::unique_ptr<int> owned = std::make_unique<int>(7);
};

// Copies into the template library, as the loader builds a template out of another one.
TemplateCopier LibraryCopier(TemplateLibrary& library, const std::string& rootName,
                             std::vector<std::string>* uncopyable = nullptr) {
    // The library is held by reference and the report list by pointer, so both must outlive the
    // returned copier; the root name is captured by value and may be a temporary.
    return TemplateCopier(
        [&library, rootName](const GameObject& original, GameObject* parent) {
            // A null parent marks the root of the copy, which takes the given name; children keep
            // the original's.
            return parent ? library.CreateChild(parent, original.name) : library.Create(rootName);
        },
        [](GameObject& o, std::unique_ptr<Component> c) { return o.AddComponent(std::move(c)); },
        [uncopyable](const GameObject& original, const std::string& className) {
            if (uncopyable) uncopyable->push_back(className + " on " + original.name);
        });
}

class TemplateCopierTest : public ::testing::Test {
protected:
    TemplateLibrary& library() { return world.engine().templates(); }
    // Pass the object count taken before a copy as from, and only the names made since are
    // returned.
    std::vector<std::string> NamesInCreationOrder(size_t from) {
        std::vector<std::string> names;
        const auto& objects = world.scene().objects();
        for (size_t i = from; i < objects.size(); ++i) names.push_back(objects[i]->name);
        return names;
    }

    TestWorld world;
};

TEST_F(TemplateCopierTest, CopiesTheTreeInOrderWithEveryObjectProperty) {
    GameObject* tpl = library().Create("Tower");
    GameObject* a = library().CreateChild(tpl, "A");
    GameObject* a1 = library().CreateChild(a, "A1");
    GameObject* a2 = library().CreateChild(a, "A2");
    GameObject* b = library().CreateChild(tpl, "B");
    a1->tag = "Enemy";
    a1->layer = 9;
    a1->SetLocalPosition({1, 2, 3});
    a1->SetLocalEulerAngles({10, 20, 30});
    a1->SetLocalScale({2, 3, 1});
    b->SetActive(false);
    a2->AddComponent<Part>()->id = 5;

    const size_t before = world.scene().objects().size();
    GameObject* copy = world.scene().Instantiate(*tpl);
    EXPECT_EQ(NamesInCreationOrder(before), (std::vector<std::string>{"Tower(Clone)", "A", "A1", "A2", "B"}))
        << "parents before children, children in the original's order";
    GameObject* c1 = copy->FindChild("A/A1");
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->tag, "Enemy");
    EXPECT_EQ(c1->layer, 9);
    EXPECT_EQ(c1->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(c1->localEulerAngles(), (Vec3{10, 20, 30}));
    EXPECT_EQ(c1->localScale(), (Vec3{2, 3, 1}));
    ASSERT_EQ(copy->children().size(), 2u);
    EXPECT_FALSE(copy->children()[1]->activeSelf()) << "an inactive child stays inactive";
    EXPECT_TRUE(copy->children()[0]->activeSelf());
    ASSERT_NE(copy->FindChild("A/A2")->GetComponent<Part>(), nullptr);
    EXPECT_EQ(copy->FindChild("A/A2")->GetComponent<Part>()->id, 5);
    // An equal id is not enough: the copy must have a Part of its own, not share the template's.
    EXPECT_NE(copy->FindChild("A/A2")->GetComponent<Part>(), a2->GetComponent<Part>());
}

// A squad template made of two copies of a soldier template: each soldier's reference to its own gun
// follows it into the squad, and each copy of the squad points only at its own objects.
TEST_F(TemplateCopierTest, NestedTemplateReferencesPointIntoTheirOwnCopy) {
    GameObject* outside = world.Create("Outside");
    GameObject* soldier = library().Create("Soldier");
    GameObject* gun = library().CreateChild(soldier, "Gun");
    Part* gunPart = gun->AddComponent<Part>();
    auto* wiring = soldier->AddComponent<Wiring>();
    wiring->object = gun;
    wiring->part = gunPart;
    // Holds itself, its child, an outsider and null: the first two must move, the others must come
    // through unchanged and in place.
    wiring->objects = {soldier, gun, outside, nullptr};
    wiring->parts = {gunPart};

    GameObject* squad = library().Create("Squad");
    std::vector<GameObject*> members;
    for (const char* name : {"Alpha", "Bravo"}) {
        // Each soldier gets a copier of its own. The callback captures locals by reference, so the
        // copier must not be kept beyond this iteration.
        TemplateCopier copier(
            [&](const GameObject& original, GameObject* parent) {
                // The root is known by its address, not its name, and is renamed so that FindChild
                // can tell the two soldiers apart; the gun keeps its name.
                return library().CreateChild(parent, &original == soldier ? name : original.name);
            },
            [](GameObject& o, std::unique_ptr<Component> c) { return o.AddComponent(std::move(c)); },
            nullptr);
        members.push_back(copier.Copy(*soldier, squad));
    }
    for (GameObject* member : members) {
        SCOPED_TRACE(member->name);
        auto* w = member->GetComponent<Wiring>();
        GameObject* memberGun = member->FindChild("Gun");
        ASSERT_NE(memberGun, nullptr);
        EXPECT_EQ(w->object.get(), memberGun);
        EXPECT_EQ(w->part.get(), memberGun->GetComponent<Part>());
        EXPECT_EQ(w->objects, (std::vector<Ref<GameObject>>{member, memberGun, outside, nullptr}));
        ASSERT_EQ(w->parts.size(), 1u);
        EXPECT_EQ(w->parts[0].get(), memberGun->GetComponent<Part>());
    }
    EXPECT_EQ(wiring->object.get(), gun) << "the soldier template is untouched";
    EXPECT_EQ(wiring->parts[0].get(), gunPart);

    // A second level of copying: the references in Alpha already point to Alpha's gun in the squad
    // template, and must now move on to the gun of this instance.
    GameObject* first = world.scene().Instantiate(*squad);
    GameObject* second = world.scene().Instantiate(*squad);
    for (GameObject* copy : {first, second}) {
        for (const char* member : {"Alpha", "Bravo"}) {
            SCOPED_TRACE(member);
            GameObject* m = copy->FindChild(member);
            ASSERT_NE(m, nullptr);
            auto* w = m->GetComponent<Wiring>();
            EXPECT_EQ(w->object.get(), m->FindChild("Gun"));
            EXPECT_EQ(w->parts[0].get(), m->FindChild("Gun")->GetComponent<Part>());
            EXPECT_EQ(w->objects[0].get(), m);
            EXPECT_EQ(w->objects[2].get(), outside) << "references outside the template stay as they are";
        }
    }
    EXPECT_NE(first->FindChild("Alpha/Gun"), second->FindChild("Alpha/Gun"));
}

TEST_F(TemplateCopierTest, AComponentThatCannotBeCopiedIsLeftOutAndReported) {
    GameObject* tpl = library().Create("Box");
    GameObject* lid = library().CreateChild(tpl, "Lid");
    // Added before the Part, so the copier has to carry on past a failure on the same object.
    lid->AddComponent<Unique>();
    Part* kept = lid->AddComponent<Part>();
    kept->id = 3;
    // Points across objects, from the root to the Part on the lid; it must resolve although
    // another component of the lid is missing in the copy.
    tpl->AddComponent<Wiring>()->part = kept;

    std::vector<std::string> reported;
    TemplateCopier copier = LibraryCopier(library(), "BoxCopy", &reported);
    GameObject* copy = copier.Copy(*tpl, nullptr);
    EXPECT_EQ(reported, (std::vector<std::string>{"Unique on Lid"}));
    GameObject* copyLid = copy->FindChild("Lid");
    ASSERT_EQ(copyLid->components().size(), 1u) << "the copy goes on without it";
    EXPECT_EQ(copyLid->GetComponent<Part>()->id, 3);
    EXPECT_EQ(copy->GetComponent<Wiring>()->part.get(), copyLid->GetComponent<Part>());

    // In a scene the copy warns once, naming the class and the object.
    LogCapture log;
    world.scene().Instantiate(*tpl);
    // The second copy leaves out Unique again but adds no warning.
    world.scene().Instantiate(*tpl);
    EXPECT_EQ(log.warnings(),
              (std::vector<std::string>{"component Unique cannot be copied; left out of \"Lid\""}));
}

// Field types described without their accessors are left alone instead of being called through null.
TEST(TemplateCopierRemap, TypesWithoutAccessorsAreLeftAlone) {
    TestWorld w;
    GameObject* original = w.Create("Original");
    GameObject* copy = w.Create("Copy");
    Part* originalPart = original->AddComponent<Part>();
    Part* copyPart = copy->AddComponent<Part>();
    // The originals map to the copies, so a remap that does happen shows as a change from
    // originalPart to copyPart.
    const std::unordered_map<const GameObject*, GameObject*> objects{{original, copy}};
    const std::unordered_map<const Component*, Component*> components{{originalPart, copyPart}};

    const FieldType full = detail::FieldTraits<std::vector<Ref<Part>>>::Type();
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*strip)(FieldType&);
    };
    const Case cases[] = {
        {"list without element type", [](FieldType& t) { t.element.reset(); }},
        {"list without size", [](FieldType& t) { t.listSize = nullptr; }},
        {"list without element access", [](FieldType& t) { t.listAt = nullptr; }},
        {"component without reader", [](FieldType& t) { t.element->getRef = nullptr; }},
        {"component without writer", [](FieldType& t) { t.element->setRef = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldType type = full;
        // Copying a FieldType shares its element through the shared_ptr, so the element is copied
        // too; otherwise clearing getRef in one case would also strip full, which the later cases
        // and the last check use.
        type.element = std::make_shared<FieldType>(*full.element);
        c.strip(type);
        std::vector<Ref<Part>> value{originalPart};
        TemplateCopier::RemapField(type, &value, objects, components);
        EXPECT_EQ(value[0].get(), originalPart);
    }
    // The counterpart to the cases: the same value and maps with the full description, which shows
    // that it was the missing accessor that held the reference back.
    std::vector<Ref<Part>> value{originalPart};
    TemplateCopier::RemapField(full, &value, objects, components);
    EXPECT_EQ(value[0].get(), copyPart) << "with every accessor the reference is remapped";
}

}  // namespace
