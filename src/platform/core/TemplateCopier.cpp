/*
 * Copies an object tree in two passes: Copy walks the originals and clones each object with its
 * components, then RemapReferences redirects the clones' fields. The two maps from original to
 * copy, filled in the first pass and read in the second, connect them. Creation and attachment are
 * left to the callbacks, so the same walk serves different owners.
 */
#include "platform/core/TemplateCopier.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace {
const ClassInfoBase& ClassOfComponent(const Component& c) {
    return c.classInfo() ? *c.classInfo() : c.Info();
}
}  // namespace

TemplateCopier::TemplateCopier(MakeObject make, AddComponent add, Uncopyable uncopyable)
    : make_(std::move(make)), add_(std::move(add)), uncopyable_(std::move(uncopyable)) {}

GameObject* TemplateCopier::Copy(const GameObject& original, GameObject* parent) {
    // These members hold the state of one run, so a callback must not start another Copy on the
    // same copier.
    objects_.clear();
    components_.clear();
    copies_.clear();
    // Depth-first with an explicit stack (deep trees cannot exhaust the call stack), parents before
    // children, so that creation order matches the original's.
    struct Item {
        const GameObject* original;
        GameObject* parent;
    };
    std::vector<Item> stack{{&original, parent}};
    GameObject* root = nullptr;
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        GameObject* copy = CopyObject(*item.original, item.parent);
        if (!root) root = copy;
        const auto& kids = item.original->children();
        // Pushed in reverse because the stack pops the last item first: children A, B go in as B,
        // A, so A and its whole subtree are copied before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, copy});
    }
    // Has to wait for the whole tree, since a field may name an object or component that is copied
    // later than its holder.
    RemapReferences();
    return root;
}

GameObject* TemplateCopier::CopyObject(const GameObject& original, GameObject* parent) {
    GameObject* copy = make_(original, parent);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->SetActive(original.activeSelf());
    copy->SetLocalPosition(original.localPosition());
    copy->SetLocalEulerAngles(original.localEulerAngles());
    copy->SetLocalScale(original.localScale());
    objects_[&original] = copy;
    for (const auto& c : original.components()) {
        const ClassInfoBase& info = ClassOfComponent(*c);
        std::unique_ptr<Component> cc = info.Clone(*c);
        if (!cc) {
            // A skipped component gets no map entry, so fields that refer to it keep their value
            // in the copy.
            if (uncopyable_) uncopyable_(original, info.name());
            continue;
        }
        Component* placed = add_(*copy, std::move(cc));
        // Maps to the pointer the callback returned, not to the clone handed over, because the
        // callback decides where the component ends up living.
        components_[c.get()] = placed;
        copies_.push_back(placed);
    }
    return copy;
}

void TemplateCopier::RemapReferences() const {
    for (Component* c : copies_) {
        for (const FieldInfo& f : ClassOfComponent(*c).fields()) {
            RemapField(f.type, f.address(c), objects_, components_);
        }
    }
}

void TemplateCopier::RemapField(const FieldType& type, void* address,
                                const std::unordered_map<const GameObject*, GameObject*>& objects,
                                const std::unordered_map<const Component*, Component*>& components) {
    switch (type.kind) {
        case FieldKind::Object: {
            auto* ref = static_cast<Ref<GameObject>*>(address);
            auto it = objects.find(ref->get());
            // Written only on a hit, so a reference to something outside the copied tree stays as
            // it was.
            if (it != objects.end()) *ref = Ref<GameObject>(it->second);
            break;
        }
        case FieldKind::Component: {
            if (!type.getRef || !type.setRef) break;
            auto it = components.find(type.getRef(address));
            if (it != components.end()) type.setRef(address, it->second);
            break;
        }
        case FieldKind::List: {
            if (!type.element || !type.listSize || !type.listAt) break;
            const size_t n = type.listSize(address);
            // Recurses with the element's type, so lists of references, and lists nested in lists,
            // are remapped in place.
            for (size_t i = 0; i < n; ++i)
                RemapField(*type.element, type.listAt(address, i), objects, components);
            break;
        }
        default:
            break;
    }
}
