// Intrusive, single-threaded reference counting. Since the count lives in the object, a plain pointer converts to a
// Ref at any time (except inside the object's own constructor). A plain pointer or reference is a borrowed one: it is
// good only until script code runs.
#pragma once

#include "misc/Pool.h"

#include <concepts>
#include <cstdint>
#include <utility>

namespace zun {

class Tracer;

class Counted : public Pooled {
public:
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    void retain() const noexcept { ++m_refs; }
    void release() const noexcept
    {
        if (--m_refs == 0)
            destroy();
    }
    uint32_t refCount() const { return m_refs; }
    bool isUnique() const { return m_refs == 1; }

    // Nobody may take a Ref any more: the last one has gone.
    bool isDying() const { return m_refs == 0; }

    bool isHolder() const { return m_holderNumber != 0; }

    // Keeps the object until the process ends, so that plain pointers to it stay good.
    void pin() const;

    // Lists each Ref through which a cycle can run, exactly once. See Collector.h.
    virtual void trace(Tracer&) {}

protected:
    // Marks an object that lives in static storage and is never freed.
    struct Static {};

    Counted() = default;
    constexpr explicit Counted(Static) : m_refs(2) {}

    virtual ~Counted()
    {
        // Only an object that was not freed by its last release is still listed.
        if (m_holderNumber) [[unlikely]]
            untrack();
    }

    // Makes the object a holder, whose trace() the collector calls. Doing it twice is harmless.
    void track();

private:
    friend class Collector;

    void destroy() const noexcept;
    void destroyHolder() const noexcept;
    void untrack() const noexcept;

    mutable uint32_t m_refs = 0;
    mutable uint32_t m_holderNumber = 0; // position in the collector's list, counted from 1
};

// It keeps the pointer as a Counted*, so a header can hold a Ref to a class that it has only declared.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object) { retain(); }
    Ref(const Ref& other) : m_object(other.m_object) { retain(); }
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(Ref<U> other)
    noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    ~Ref()
    {
        if (m_object)
            m_object->release();
    }

    // The old object is released last, when this Ref is already in order.
    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* get() const { return static_cast<T*>(m_object); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return m_object != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return m_object == other.m_object;
    }
    bool operator==(const Counted* other) const { return m_object == other; }

private:
    template <class>
    friend class Ref;
    friend class Tracer;

    void retain() const
    {
        if (m_object)
            m_object->retain();
    }

    Counted* m_object = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args)
{
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Static storage whose content is never destroyed, so that it outlives every Ref to it.
template <class T>
union Immortal {
    template <class... Args>
    constexpr Immortal(Args&&... args) : value(std::forward<Args>(args)...)
    {}
    ~Immortal() {}

    T* operator->() { return &value; }
    T& operator*() { return value; }

    T value;
};

} // namespace zun
