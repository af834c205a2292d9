/*
 * Writes JSON field values into component members and connects the references between objects.
 * ApplyFields looks each key up in the class info and hands the member's address to ReadValue,
 * which converts by field kind and calls itself for list items. A reference may name an object
 * that does not exist yet, so ReadValue only queues it in the unit; ResolveRefs has to run once
 * the unit's objects are built, and then finds the same slot again and stores the target. A bad
 * value is recorded as a problem and the work goes on, so one pass can report many.
 */
#include "platform/data/DataLoaderParts.h"

#include "platform/core/TemplateLibrary.h"
#include "platform/data/DataLimits.h"

using namespace loader_detail;

// `info` must describe the class of `comp`, because the address it yields is written through
// without a type check. An unknown key is reported and skipped while the other keys still apply,
// and a field the JSON does not mention keeps its value.
void DataLoader::ApplyFields(Component* comp, const ClassInfoBase& info, const json& fields,
                             const std::string& path, Unit& u) {
    if (!fields.is_object()) {
        Problem(u, path, "expected an object of field values, got " + DescribeJson(fields));
        return;
    }
    for (const auto& [key, value] : fields.items()) {
        const std::string fpath = KeyPath(path, key);
        const FieldInfo* f = info.FindField(key);
        if (!f) {
            std::vector<std::string> names = FieldNames(info);
            Problem(
                u, fpath,
                "expected a field of " + info.name() + ", got " + Quote(key) +
                    (names.empty() ? " (" + info.name() + " has no data fields)" : SuggestName(key, names)));
            continue;
        }
        // A fresh record for each key, so the list positions start out empty. Its text and path
        // are filled in only if a reference turns up.
        PendingRef ref;
        ref.component = comp;
        ref.field = f;
        ReadValue(f->type, f->address(comp), value, fpath, u, ref);
    }
}

// `addr` must point at an object of exactly the type `t` describes, since the casts below trust
// the kind. `ref` says which component, field and list position is being read, so that a reference
// can be found again later.
void DataLoader::ReadValue(const FieldType& t, void* addr, const json& v, const std::string& path, Unit& u,
                           PendingRef& ref) {
    auto wrong = [&] {
        // A number that no float (1e39) or int (3e9) holds is out of range, not of the wrong kind: the
        // field's own range when it has one.
        const std::string bounds = FieldBounds(t);
        if (t.kind == FieldKind::Float && v.is_number())
            return Problem(u, path,
                           "expected a number " +
                               (bounds.empty() ? "a float can hold (at most 3.4e38 either way)" : bounds) +
                               ", got " + v.dump());
        if (t.kind == FieldKind::Int && v.is_number_integer())
            return Problem(u, path,
                           "expected a whole number " +
                               (bounds.empty() ? "from -2147483648 to 2147483647" : bounds) + ", got " +
                               v.dump());
        Problem(u, path, "expected " + DescribeFieldType(t) + ", got " + DescribeJson(v));
    };
    // The range check reads the value back through `addr`, so it may only follow a successful
    // read. The value is already stored by then: a range problem is recorded but does not undo the
    // write.
    auto bounded = [&](bool read) {
        if (!read) return wrong();
        if (std::string range = FieldRangeProblem(t, addr); !range.empty())
            Problem(u, path, std::move(range));
    };
    switch (t.kind) {
        case FieldKind::Bool:
            if (v.is_boolean())
                *static_cast<bool*>(addr) = v.get<bool>();
            else
                wrong();
            return;
        case FieldKind::Int:
            bounded(ReadJsonInt(v, *static_cast<int*>(addr)));
            return;
        case FieldKind::Float:
            bounded(ReadJsonFloat(v, *static_cast<float*>(addr)));
            return;
        case FieldKind::String: {
            if (!v.is_string()) {
                wrong();
                return;
            }
            const std::string& s = v.get_ref<const std::string&>();
            // Only a field tied to an asset kind is checked against the catalog, and an empty
            // string is accepted without a lookup. An unknown name leaves the field as it was.
            if (!t.asset.empty() && !s.empty() && !catalog_.Contains(t.asset, s)) {
                std::string close = ClosestName(s, catalog_.Names(t.asset));
                Problem(u, path,
                        "expected the name of a " + t.asset + ", got " + Quote(s) + " (no " + t.asset +
                            " of that name" + (close.empty() ? "" : "; did you mean " + Quote(close) + "?") +
                            ")");
                return;
            }
            *static_cast<std::string*>(addr) = s;
            return;
        }
        case FieldKind::Vec2:
            bounded(ReadJsonVec2(v, *static_cast<Vec2*>(addr)));
            return;
        case FieldKind::Vec3:
            bounded(ReadJsonVec3(v, *static_cast<Vec3*>(addr)));
            return;
        case FieldKind::Color:
            if (!ReadJsonColor(v, *static_cast<Color*>(addr))) wrong();
            return;
        case FieldKind::Object:
        case FieldKind::Component:
            // Null needs no lookup, so it is stored at once instead of being queued. A component
            // reference has a type known only to its field, hence the setRef callback instead of a
            // cast.
            if (v.is_null()) {
                if (t.kind == FieldKind::Object)
                    *static_cast<Ref<GameObject>*>(addr) = nullptr;
                else if (t.setRef)
                    t.setRef(addr, nullptr);
                return;
            }
            // '#' names an object of the same unit and '@' a template. Text with neither prefix is
            // refused here, before anything is queued.
            if (v.is_string() && !v.get_ref<const std::string&>().empty() &&
                (v.get_ref<const std::string&>()[0] == '#' || v.get_ref<const std::string&>()[0] == '@')) {
                // Queues a copy, because the items of a list share `ref` and go on changing its
                // positions.
                PendingRef r = ref;
                r.text = v.get<std::string>();
                r.path = path;
                u.refs.push_back(std::move(r));
                return;
            }
            wrong();
            return;
        case FieldKind::List: {
            if (!v.is_array() || !t.element) {
                wrong();
                return;
            }
            // The list gets its full length before any item address is taken, as growing it
            // between items could move them. A refused item still keeps its slot, so list and JSON
            // positions agree.
            t.listResize(addr, v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                // Positions stack up through nested lists: item 2 of the list at position 1 is
                // recorded as {1, 2}. The pop restores the stack for the next item.
                ref.index.push_back(i);
                ReadValue(*t.element, t.listAt(addr, i), v[i], path + "/" + std::to_string(i), u, ref);
                ref.index.pop_back();
            }
            return;
        }
    }
}

// Needs `byName` as ResolveRefs fills it. For "Gate/Door" it tries every object named Gate in
// creation order, so a first Gate without a Door does not hide a later one that has it. A plain
// name gives the first object created with it.
GameObject* DataLoader::FindInUnit(const Unit& u, std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    auto it = u.byName.find(first);
    if (it == u.byName.end()) return nullptr;
    for (GameObject* o : it->second) {
        if (slash == std::string_view::npos) return o;
        if (GameObject* child = o->FindChild(path.substr(slash + 1))) return child;
    }
    return nullptr;
}

void DataLoader::ResolveRefs(Unit& u) {
    if (u.refs.empty()) return;
    // The keys are string views that do not own their text, so the index is rebuilt on each call
    // and holds only while the objects keep their names.
    u.byName.clear();
    for (GameObject* o : u.objects) u.byName[o->name].push_back(o);
    const std::string scopeName = u.scene ? "this scene" : "this template";
    for (const PendingRef& r : u.refs) {
        const FieldType* t = &r.field->type;
        // The address is worked out again from the field and the positions, because a list resized
        // after the reference was queued may have moved its items.
        void* addr = r.field->address(r.component);
        for (size_t idx : r.index) {
            // A list can be shorter now than when the reference was queued. With position 2
            // recorded and one item left, 2 >= 1 drops the reference without a problem.
            if (t->kind != FieldKind::List || !t->element || idx >= t->listSize(addr)) {
                addr = nullptr;
                break;
            }
            addr = t->listAt(addr, idx);
            t = t->element.get();
        }
        if (!addr) continue;
        const bool wantsComponent = t->kind == FieldKind::Component;
        // Cutting off one character is valid because ReadValue queues only text that begins with
        // '#' or '@'.
        const std::string_view body = std::string_view(r.text).substr(1);
        GameObject* target = nullptr;
        if (r.text[0] == '#') {
            target = FindInUnit(u, body);
            if (!target) {
                Problem(u, r.path,
                        "expected the name of an object of " + scopeName + ", got " + Quote(r.text) +
                            " (no object of that name or path)");
                continue;
            }
        } else {
            const size_t slash = body.find('/');
            const std::string_view tname = body.substr(0, slash);
            // Contents are asked for only when the reference looks inside the template: "@Orc" in
            // an object field needs just the root, while "@Orc/Hand" or a component field needs
            // what is below or on it.
            GameObject* root = TemplateRoot(tname, wantsComponent || slash != std::string_view::npos);
            if (!root) {
                std::string close = ClosestName(tname, templates_.names());
                Problem(u, r.path,
                        "expected the name of a template, got " + Quote(r.text) +
                            " (no template of that name" +
                            (close.empty() ? "" : "; did you mean " + Quote("@" + close) + "?") + ")");
                continue;
            }
            target = slash == std::string_view::npos ? root : root->FindChild(body.substr(slash + 1));
            if (!target) {
                Problem(u, r.path,
                        "expected a child path of template " + Quote(std::string(tname)) + ", got " +
                            Quote(r.text) + " (no child of that path)");
                continue;
            }
        }
        if (!wantsComponent) {
            *static_cast<Ref<GameObject>*>(addr) = Ref<GameObject>(target);
            continue;
        }
        // Only the field's type knows the component class, so its own callbacks search the target
        // and store the result.
        Component* c = t->findOn ? t->findOn(target) : nullptr;
        if (!c || !t->setRef) {
            const std::string cls = t->refClass ? t->refClass()->name() : "component";
            Problem(u, r.path,
                    "expected an object with a " + cls + " component, got " + Quote(r.text) + " (it has " +
                        ComponentList(*target) + ")");
            continue;
        }
        t->setRef(addr, c);
    }
}
