/*
 * Owns template objects in two containers: roots by name, which makes them findable, and
 * descendants in a plain list, attached to their parents by pointer.
 */
#include "platform/core/TemplateLibrary.h"

TemplateLibrary::~TemplateLibrary() {
    Clear();
}

GameObject* TemplateLibrary::Create(const std::string& name) {
    auto obj = std::make_unique<GameObject>();
    obj->name = name;
    GameObject* raw = obj.get();
    // Reusing a name destroys the earlier root, so pointers to it must not be kept across this
    // call.
    roots_[name] = std::move(obj);
    return raw;
}

GameObject* TemplateLibrary::CreateChild(GameObject* parent, const std::string& name) {
    auto obj = std::make_unique<GameObject>();
    obj->name = name;
    GameObject* raw = obj.get();
    owned_.push_back(std::move(obj));
    raw->SetParent(parent, false);
    return raw;
}

GameObject* TemplateLibrary::Find(std::string_view name) const {
    auto it = roots_.find(name);
    return it == roots_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TemplateLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, obj] : roots_) out.push_back(name);
    return out;
}

void TemplateLibrary::Clear() {
    roots_.clear();
    owned_.clear();
}
