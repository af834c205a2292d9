#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

/// The stored objects that scenes copy at run time. Templates live for the whole run and are in no scene.
class TemplateLibrary {
public:
    TemplateLibrary() = default;
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    /// Creates an empty template root under that name (replacing any earlier one of the same name).
    GameObject* Create(const std::string& name);
    /// Creates an object inside a template (for its children).
    GameObject* CreateChild(GameObject* parent, const std::string& name);
    /// The template of that name, or null.
    GameObject* Find(std::string_view name) const;
    /// Every template name, sorted.
    std::vector<std::string> names() const;
    /// Removes every template.
    void Clear();

private:
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> roots_;
    std::vector<std::unique_ptr<GameObject>> owned_;
};
