#pragma once
// Ref<T>: a non-owning reference to a scene object or component that knows when its target
// has been destroyed. Dereferencing a dead or empty Ref throws NullReference, which the frame
// loop catches at the call boundary and logs: a dead reference ends that call, not the frame.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace platform {

class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The readable name of a C++ type ("Animator" for platform::Animator), for messages.
std::string ReadableTypeName(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    static Ref FromAliased(const std::shared_ptr<U>& owner, T* p) {
        Ref r;
        if (owner && p) r.ptr_ = std::shared_ptr<T>(owner, p);
        return r;
    }

    Ref(const Ref&) = default;
    Ref(Ref&&) noexcept = default;
    // A reference named after its field keeps that name whatever it is set to.
    Ref& operator=(const Ref& o) {
        ptr_ = o.ptr_;
        if (!field_) field_ = o.field_;
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        ptr_ = std::move(o.ptr_);
        if (!field_) field_ = o.field_;
        return *this;
    }

    T* get() const { return ptr_.lock().get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool alive() const { return !ptr_.expired(); }
    T* operator->() const {
        T* p = get();
        if (!p) throw NullReference(failure());
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    std::shared_ptr<T> lock() const { return ptr_.lock(); }
    void reset() { ptr_.reset(); }

    // Names the field this reference is held in ("ButtonManager.vilaPlay"), for the message when
    // it is used empty; the registry names every registered field's reference. The text must
    // outlive the reference (the registry's names live for the whole run).
    void Describe(const char* field) { field_ = field; }
    const char* field() const { return field_; }

private:
    std::string failure() const {
        // A weak reference that never had a target shares no owner with an empty one.
        const bool neverSet = !ptr_.owner_before(std::weak_ptr<T>{}) && !std::weak_ptr<T>{}.owner_before(ptr_);
        std::string s = field_ ? std::string(field_) + ": the reference" : std::string("a reference");
        s += " to a " + ReadableTypeName(typeid(T));
        return s + (neverSet ? " is not set" : " points to a destroyed object");
    }
    std::weak_ptr<T> ptr_;
    const char* field_ = nullptr;
};

}  // namespace platform
