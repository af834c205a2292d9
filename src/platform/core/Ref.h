#pragma once
#include <memory>
#include <type_traits>

/// Gives an object a life token that Ref handles watch; a copied object gets a new life.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;
    /// False once the object has been destroyed by the engine.
    bool alive() const { return token_ != nullptr; }
    /// The token that Ref handles watch.
    std::weak_ptr<char> lifeToken() const { return token_; }

protected:
    /// Ends the object's life: every Ref to it reads as null from now on.
    void EndLife() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

/// A handle to an engine object that reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Lifetime*>(p)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    /// The object, or nullptr when unset or destroyed.
    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    /// The pointer as stored, even when the object is gone (for identity checks only).
    T* raw() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};
