#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

/// The component classes that data may name, by class name. Each folder's Register.cpp fills it.
///
/// Beside the classes it keeps the behaviour tables the folders register with them (one table per
/// type, for example the enemies' fighter kinds): they belong to the engine that owns the registry, so
/// two engines never share what was registered in one of them.
class ComponentRegistry {
public:
    /// Makes class T known under its class name.
    template <class T>
    void Add() {
        const ClassInfoBase& info = ClassOf<T>();
        classes_[info.name()] = &info;
    }
    /// The class of that name, or null.
    const ClassInfoBase* Find(std::string_view name) const {
        auto it = classes_.find(name);
        return it == classes_.end() ? nullptr : it->second;
    }
    /// Every registered class name, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, info] : classes_) out.push_back(name);
        return out;
    }

    /// This registry's table of type T, made empty on first use.
    template <class T>
    T& Table() {
        std::shared_ptr<void>& slot = tables_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    std::map<std::string, const ClassInfoBase*, std::less<>> classes_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> tables_;
};
