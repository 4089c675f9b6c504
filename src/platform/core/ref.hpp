#pragma once
// Ref<T>: a non-owning reference to a scene object or component that knows when its target
// has been destroyed. Dereferencing a dead or empty Ref throws NullReference, which the frame
// loop catches at the call boundary and logs: a dead reference ends that call, not the frame.
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

    T* get() const { return ptr_.lock().get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool alive() const { return !ptr_.expired(); }
    T* operator->() const {
        T* p = get();
        if (!p) throw NullReference(std::string("reference not set or destroyed"));
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    std::shared_ptr<T> lock() const { return ptr_.lock(); }
    void reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace platform
