/*
 * Holds the run-time side of the class tables that the ClassInfo templates fill: adding and
 * looking up fields, handlers and routines, and creating or cloning components through stored
 * function pointers. Fields are searched by name in a list, while handlers and routines sit in
 * vectors indexed directly by message id.
 */
#include "platform/core/ClassInfo.h"

#include <algorithm>

#include "platform/core/Component.h"

bool ClassInfoBase::IsA(const ClassInfoBase* other) const {
    for (const ClassInfoBase* c = this; c; c = c->base_) {
        if (c == other) return true;
    }
    return false;
}

const FieldInfo* ClassInfoBase::FindField(std::string_view name) const {
    for (const auto& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// A name described again replaces the earlier entry in its old position, which lets a derived
// class override a base field without reordering. A new name may reallocate the vector, so
// pointers from FindField don't outlive the next addition.
void ClassInfoBase::AddField(FieldInfo f) {
    for (auto& existing : fields_) {
        if (existing.name == f.name) {
            existing = std::move(f);
            return;
        }
    }
    fields_.push_back(std::move(f));
}

void ClassInfoBase::AddHandler(uint32_t id, const MessageHandler& h) {
    // Grows the table to reach the id: id 7 in an empty table makes 8 slots. The gaps keep a null
    // invoke, which FindHandler reports as absent.
    if (handlers_.size() <= id) handlers_.resize(id + 1);
    handlers_[id] = h;
}

void ClassInfoBase::AddRoutine(uint32_t id, const RoutineEntry& r) {
    if (routines_.size() <= id) routines_.resize(id + 1);
    routines_[id] = r;
}

std::vector<std::string> ClassInfoBase::MethodNames() const {
    std::vector<std::string> out;
    for (uint32_t id = 0; id < handlers_.size(); ++id) {
        if (handlers_[id].invoke) out.push_back(Msg::NameOf(id));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::unique_ptr<Component> ClassInfoBase::Create() const {
    return create_ ? create_() : nullptr;
}

std::unique_ptr<Component> ClassInfoBase::Clone(const Component& c) const {
    return clone_ ? clone_(c) : nullptr;
}

void ClampFieldToRange(Component& c, void* field) {
    for (const FieldInfo& f : c.Info().fields()) {
        // Fields are matched by address, so a pointer to a list element matches nothing and is
        // left unchanged.
        if (f.address(&c) != field) continue;
        const FieldRange r{f.type.minValue, f.type.maxValue};
        switch (f.type.kind) {
            case FieldKind::Int:
                *static_cast<int*>(field) = r.Clamp(*static_cast<int*>(field));
                return;
            case FieldKind::Float:
                *static_cast<float*>(field) = r.Clamp(*static_cast<float*>(field));
                return;
            case FieldKind::Vec2: {
                Vec2& v = *static_cast<Vec2*>(field);
                v = {r.Clamp(v.x), r.Clamp(v.y)};
                return;
            }
            case FieldKind::Vec3: {
                Vec3& v = *static_cast<Vec3*>(field);
                v = {r.Clamp(v.x), r.Clamp(v.y), r.Clamp(v.z)};
                return;
            }
            default:
                return;
        }
    }
}
