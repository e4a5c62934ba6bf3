#pragma once
// The replaceable platform services. Each service is an abstract interface with one
// process-wide current instance: the Qt implementation until someone (a test) sets another.
//
//   class MessageBoxes : public platform::Service<MessageBoxes> { ... };
//   platform::MessageBoxes::current().show(...);
//   platform::MessageBoxes::set(std::make_unique<MyDouble>());
//
// The interface supplies `static std::unique_ptr<T> makeDefault()`, the Qt implementation.

#include <memory>
#include <utility>

namespace platform
{

template <class T> class Service
{
public:
    virtual ~Service() = default;

    // The current instance; the default implementation is made on first use.
    static T &current()
    {
        auto &instance = slot();
        if (!instance)
            instance = T::makeDefault();
        return *instance;
    }

    // Replaces the current instance; a null pointer brings back the default on next use.
    static void set(std::unique_ptr<T> instance) { slot() = std::move(instance); }

    // Replaces the current instance and hands back the one it replaced (null when none was
    // made yet), so a scope can put it back.
    static std::unique_ptr<T> exchange(std::unique_ptr<T> instance)
    {
        std::swap(slot(), instance);
        return instance;
    }

private:
    static std::unique_ptr<T> &slot()
    {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

} // namespace platform
