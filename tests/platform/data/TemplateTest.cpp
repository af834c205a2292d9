/*
 * Checks that objects built from JSON templates are independent copies whose internal references
 * lead into the copy itself. Template text is registered first, a scene text that uses it is
 * loaded next, and the resulting objects are then looked up by name or path and compared with the
 * template. In both texts "#" refers to an object by name or path, while "@" names a template. The
 * templates stay in engine.templates() as live objects, so several tests go back to them
 * afterwards to see that making instances changed nothing.
 */
#include "DataTestSupport.h"

namespace datatest {
namespace {

// A turret whose root refers to its own barrel, to itself and to another template.
const char* kTurrets = R"({"templates": [
  {"name": "Turret", "tag": "Enemy", "components": [
     {"type": "Probe", "fields": {"count": 1, "label": "turret", "target": "#Barrel", "marker": "#Barrel/Tip",
                                  "targets": ["#Turret", "#Barrel"], "any": "@Bullet"}}],
   "children": [
     {"name": "Barrel", "position": [0, 1], "components": [{"type": "Marker", "fields": {"id": 1}}],
      "children": [{"name": "Tip", "components": [{"type": "SpecialMarker", "fields": {"id": 2}}]}]}]},
  {"name": "Bullet", "components": [{"type": "Marker", "fields": {"id": 99}}]}
]})";

class DataTemplates : public DataTest {};

TEST_F(DataTemplates, InternalReferencesPointIntoEachCopy) {
    ASSERT_TRUE(DataTest::Templates(kTurrets)) << Problems();
    GameObject* tpl = engine.templates().Find("Turret");
    ASSERT_NE(tpl, nullptr);
    Probe* tp = tpl->GetComponent<Probe>();
    ASSERT_NE(tp, nullptr);
    EXPECT_EQ(tp->target.get(), tpl->FindChild("Barrel")) << "inside a template, #Name names its own objects";
    // The path ends at an object, but the field holds a component, so the loader has to pick the
    // matching one on Tip. Tip carries a SpecialMarker, which also fits where a plain Marker is
    // accepted.
    EXPECT_EQ(tp->marker.get(), tpl->FindChild("Barrel/Tip")->GetComponent<SpecialMarker>());
    EXPECT_EQ(tp->any.get(), engine.templates().Find("Bullet")->GetComponent<Marker>());

    ASSERT_TRUE(Load(R"({"objects": [
        {"template": "@Turret", "name": "Left", "position": [-5, 0]},
        {"template": "@Turret", "name": "Right", "position": [5, 0]}]})"))
        << Problems();
    // Two copies are checked because a reference that leads into the sibling copy, or back into
    // the template, would go unnoticed with a single one.
    for (const char* name : {"Left", "Right"}) {
        SCOPED_TRACE(name);
        GameObject* o = Obj(name);
        ASSERT_NE(o, nullptr);
        Probe* p = o->GetComponent<Probe>();
        GameObject* barrel = o->FindChild("Barrel");
        ASSERT_NE(barrel, nullptr);
        EXPECT_EQ(o->tag, "Enemy");
        EXPECT_EQ(p->target.get(), barrel);
        EXPECT_EQ(p->marker.get(), o->FindChild("Barrel/Tip")->GetComponent<SpecialMarker>());
        ASSERT_EQ(p->targets.size(), 2u);
        // The data says "#Turret", the template's own name, yet in the copy called Left it must
        // lead to Left.
        EXPECT_EQ(p->targets[0].get(), o);
        EXPECT_EQ(p->targets[1].get(), barrel);
        EXPECT_EQ(p->any.get(), tp->any.get()) << "references outside the template stay as they are";
        // The barrel's offset is relative to its parent: Left stands at (-5, 0, 0), so its barrel
        // must be at (-5, 1, 0).
        EXPECT_EQ(barrel->position(), (o->position() + Vec3{0, 1, 0}));
    }
    EXPECT_EQ(tp->target.get(), tpl->FindChild("Barrel")) << "the template is untouched";

    // Game code copies data templates the same way.
    GameObject* clone = engine.scene().Instantiate(*tpl, {0, 0, 0}, 0);
    // A clone made by code gets the suffix, whereas an instance made from scene data takes its
    // given name or the template's.
    EXPECT_EQ(clone->name, "Turret(Clone)");
    EXPECT_EQ(clone->GetComponent<Probe>()->target.get(), clone->FindChild("Barrel"));
}

TEST_F(DataTemplates, InstancesTakeOverridesRenamesAndAdditions) {
    ASSERT_TRUE(DataTest::Templates(kTurrets)) << Problems();
    // An override key is a component type, optionally preceded by the path of a child: "Probe" is
    // on the root, "Barrel/Marker" one level down. References inside overrides are resolved in the
    // scene, so they can reach Boss, and a path to the instance's own parts starts with its new
    // name, Strong.
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Boss", "components": [{"type": "Marker", "fields": {"id": 50}}]},
        {"template": "@Turret", "name": "Strong", "tag": "Boss", "layer": "Enemy", "rotation": 45,
         "overrides": {
           "Probe": {"count": 9, "target": "#Boss", "marker": "#Strong/Barrel"},
           "Barrel/Marker": {"id": 5},
           "Barrel/Tip/Marker": {"id": 6}},
         "components": [{"type": "Marker", "fields": {"id": 70}}],
         "children": [{"name": "Extra", "components": [{"type": "Marker", "fields": {"id": 71}}]}]},
        {"template": "@Turret"}]})"))
        << Problems();
    GameObject* strong = Obj("Strong");
    ASSERT_NE(strong, nullptr);
    Probe* p = strong->GetComponent<Probe>();
    EXPECT_EQ(strong->tag, "Boss");
    // The data gives the layer by name, and the object holds its number: "Enemy" becomes 9.
    EXPECT_EQ(strong->layer, 9);
    EXPECT_FLOAT_EQ(strong->rotation(), 45);
    EXPECT_EQ(p->count, 9);
    EXPECT_EQ(p->label, "turret") << "fields not overridden keep the template's values";
    EXPECT_EQ(p->target.get(), Obj("Boss"));
    EXPECT_EQ(p->marker.get(), strong->FindChild("Barrel")->GetComponent<Marker>());
    EXPECT_EQ(p->targets.at(1).get(), strong->FindChild("Barrel")) << "internal references still remapped";
    EXPECT_EQ(strong->FindChild("Barrel")->GetComponent<Marker>()->id, 5);
    EXPECT_EQ(strong->FindChild("Barrel/Tip")->GetComponent<SpecialMarker>()->id, 6)
        << "an override naming a base class reaches the derived component";
    // The template's components come first and the added ones follow, so index 0 is the Probe and
    // index 1 the new Marker. The size must be asserted before indexing, and the static_cast
    // relies on this order because it checks nothing at run time.
    ASSERT_EQ(strong->components().size(), 2u);
    EXPECT_EQ(static_cast<Marker*>(strong->components()[1].get())->id, 70);
    ASSERT_NE(strong->FindChild("Extra"), nullptr);

    GameObject* plain = Obj("Turret");
    ASSERT_NE(plain, nullptr) << "an instance without a name keeps the template's name";
    EXPECT_EQ(plain->GetComponent<Probe>()->count, 1);
    EXPECT_EQ(plain->FindChild("Barrel")->GetComponent<Marker>()->id, 1);
    EXPECT_EQ(engine.templates().Find("Turret")->GetComponent<Probe>()->count, 1)
        << "overrides leave the template alone";
}

// Adding text and building objects are separate steps, so the first AddTemplates call must accept
// "@Soldier" although no such template is known yet. BuildTemplates has to come after the last
// file, when every name can be found.
TEST_F(DataTemplates, TemplatesContainTemplatesAcrossFilesInAnyOrder) {
    // The squad is read before the soldier it is made of.
    ASSERT_TRUE(loader->AddTemplates(R"({"templates": [
      {"name": "Squad", "components": [{"type": "Probe", "fields": {
          "target": "#Bravo", "marker": "#Alpha", "targets": ["#Alpha/Gun", "#Squad/Bravo"]}}],
       "children": [
         {"template": "@Soldier", "name": "Alpha", "position": [-1, 0], "overrides": {"Marker": {"id": 1}}},
         {"template": "@Soldier", "name": "Bravo", "position": [1, 0]}]},
      {"name": "BigSquad", "template": "@Squad", "scale": 2, "overrides": {"Probe": {"count": 2}}}
    ]})",
                                     "squad.json"))
        << Problems();
    ASSERT_TRUE(loader->AddTemplates(R"({"templates": [
      {"name": "Soldier", "components": [{"type": "Marker", "fields": {"id": 10}}], "children": [{"name": "Gun"}]}
    ]})",
                                     "soldier.json"))
        << Problems();
    ASSERT_TRUE(loader->BuildTemplates()) << Problems();
    GameObject* squad = engine.templates().Find("Squad");
    ASSERT_NE(squad, nullptr);
    ASSERT_EQ(squad->children().size(), 2u);
    // Alpha's override gives 1, while Bravo and the Soldier template keep 10, so the two nested
    // copies share no component.
    EXPECT_EQ(squad->FindChild("Alpha")->GetComponent<Marker>()->id, 1);
    EXPECT_EQ(squad->FindChild("Bravo")->GetComponent<Marker>()->id, 10);
    EXPECT_EQ(engine.templates().Find("Soldier")->GetComponent<Marker>()->id, 10);

    GameObject* big = engine.templates().Find("BigSquad");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->name, "BigSquad");
    EXPECT_EQ(big->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(big->GetComponent<Probe>()->count, 2);
    // The Probe data was written for Squad, so copying it under another name must still turn
    // "#Bravo" into BigSquad's own child.
    EXPECT_EQ(big->GetComponent<Probe>()->target.get(), big->FindChild("Bravo"))
        << "a variant's references are its own";
    // Squad's data gives no count, so 0 is the field's initial value; the 2 set for BigSquad must
    // not show up here.
    EXPECT_EQ(squad->GetComponent<Probe>()->count, 0);

    // References now pass through two further copies, Squad into BigSquad and BigSquad into the
    // scene, and must end inside Squad1 each time.
    ASSERT_TRUE(Load(R"({"objects": [{"template": "@BigSquad", "name": "Squad1"}]})")) << Problems();
    GameObject* s1 = Obj("Squad1");
    ASSERT_NE(s1, nullptr);
    Probe* p = s1->GetComponent<Probe>();
    EXPECT_EQ(p->target.get(), s1->FindChild("Bravo"));
    EXPECT_EQ(p->marker.get(), s1->FindChild("Alpha")->GetComponent<Marker>());
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0].get(), s1->FindChild("Alpha/Gun"));
    EXPECT_EQ(p->targets[1].get(), s1->FindChild("Bravo"));
    EXPECT_EQ(engine.scene().objects().size(), 5u) << "squad, two soldiers, two guns";
}

TEST_F(DataTemplates, ComponentsAreAnnouncedOnceTheWholeSceneIsReady) {
    // The counter is static and outlives a test, so it has to be reset before anything is loaded.
    AttachSpy::attached = 0;
    ASSERT_TRUE(DataTest::Templates(R"({"templates": [{"name": "Spy", "components": [
        {"type": "AttachSpy", "fields": {"value": 3, "other": "#Spy/Eye"}}, {"type": "Marker"}],
        "children": [{"name": "Eye"}]}]})"))
        << Problems();
    EXPECT_EQ(AttachSpy::attached, 0) << "templates are never attached to a scene";
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "A", "components": [{"type": "AttachSpy", "fields": {"other": "#B", "value": 1}}, {"type": "Marker"}]},
        {"template": "@Spy"},
        {"name": "B"}]})"))
        << Problems();
    // One for A and one for the Spy instance; the copy held as a template adds nothing.
    EXPECT_EQ(AttachSpy::attached, 2);
    for (const char* name : {"A", "Spy"}) {
        SCOPED_TRACE(name);
        AttachSpy* spy = Get<AttachSpy>(name);
        ASSERT_NE(spy, nullptr);
        EXPECT_TRUE(spy->sawValue);
        // A refers to B, which is listed last in the scene, so this holds only if every object
        // exists before the first OnAttached call.
        EXPECT_TRUE(spy->sawOther) << "references, even forward ones, are set before OnAttached";
        EXPECT_TRUE(spy->sawSibling) << "components listed later on the object are there too";
    }
    EXPECT_EQ(Get<AttachSpy>("Spy")->other.get(), Obj("Spy")->FindChild("Eye"));
}

TEST_F(DataTemplates, ABadSceneIsRefusedWholeAndTheRunningSceneStays) {
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Old"}]})")) << Problems();
    Scene* before = &engine.scene();
    AttachSpy::attached = 0;
    // A is valid and comes before the faulty B, so a loader that started objects as it read them
    // would already have attached A's spy.
    EXPECT_FALSE(Load(R"({"objects": [
        {"name": "A", "components": [{"type": "AttachSpy", "fields": {"value": 1}}]},
        {"name": "B", "components": [{"type": "Probe", "fields": {"target": "#Nobody"}}]}]})"));
    EXPECT_EQ(&engine.scene(), before);
    EXPECT_NE(Obj("Old"), nullptr);
    EXPECT_EQ(Obj("A"), nullptr);
    EXPECT_EQ(AttachSpy::attached, 0) << "nothing of the refused scene ran";
    // The indices in the path count from 0, so /objects/1 is B, the second object.
    EXPECT_EQ(
        Problems(),
        "s.json: /objects/1/components/0/fields/target: expected the name of an object of this scene, got "
        "\"#Nobody\" (no object of that name or path)");
    // Running a frame shows that the refusal left nothing queued, neither a scene change nor a
    // late attach.
    engine.RunFrame(1.0f / 30);
    EXPECT_EQ(AttachSpy::attached, 0);
}

}  // namespace
}  // namespace datatest
