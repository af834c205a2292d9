#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

/// The component classes that data may name, by class name. Each folder's Register.cpp fills it.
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

private:
    std::map<std::string, const ClassInfoBase*, std::less<>> classes_;
};
