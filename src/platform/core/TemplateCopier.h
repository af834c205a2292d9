#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Component;
class GameObject;
struct FieldType;

/// Copies a tree of objects (a template, or any object of a scene) with its components, parents before
/// children in the original's order, then points every reference inside the copy at the copy: the one
/// copier of scenes (Instantiate) and of the data loader (template instances).
class TemplateCopier {
public:
    /// Creates the copy of `original` under `parent` (null for the root) with the original's name; the
    /// copier then gives it the original's tag, layer, active flag and local transform.
    using MakeObject = std::function<GameObject*(const GameObject& original, GameObject* parent)>;
    /// Puts a copied component on its object; returns where it now lives.
    using AddComponent = std::function<Component*(GameObject& object, std::unique_ptr<Component> copy)>;
    /// Told about a component whose class cannot copy it; the copy goes on without it.
    using Uncopyable = std::function<void(const GameObject& original, const std::string& className)>;

    TemplateCopier(MakeObject make, AddComponent add, Uncopyable uncopyable);

    /// Copies `original` and everything below it and remaps the copy's references; returns the copy's
    /// root. Object and component references (lists too) that name a part of the original point at the
    /// matching part of the copy; references to anything else stay as they are.
    GameObject* Copy(const GameObject& original, GameObject* parent);

    /// Remaps one field value of a described type (a type without accessors is left alone).
    static void RemapField(const FieldType& type, void* address,
                           const std::unordered_map<const GameObject*, GameObject*>& objects,
                           const std::unordered_map<const Component*, Component*>& components);

private:
    GameObject* CopyObject(const GameObject& original, GameObject* parent);
    void RemapReferences() const;

    MakeObject make_;
    AddComponent add_;
    Uncopyable uncopyable_;
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
    std::vector<Component*> copies_;
};
