#pragma once
// A weak reference to an object that is not held by shared ownership (the edit control): the
// object carries a token that dies with it, and WeakRef reads null once it has.

#include <memory>

class WeakTarget
{
public:
    WeakTarget() = default;
    // A copy is another object with a token of its own.
    WeakTarget(const WeakTarget &) {}
    WeakTarget &operator=(const WeakTarget &) { return *this; }
    std::weak_ptr<const void> weakToken() const { return mToken; }

protected:
    ~WeakTarget() = default;

private:
    std::shared_ptr<const char> mToken = std::make_shared<const char>('\0');
};

template <class T> class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(T *target) : mTarget(target)
    {
        if (target)
            mToken = target->weakToken();
    }
    // The target, or null once it is gone.
    T *get() const { return mToken.expired() ? nullptr : mTarget; }

private:
    T *mTarget = nullptr;
    std::weak_ptr<const void> mToken;
};
