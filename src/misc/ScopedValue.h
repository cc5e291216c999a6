// Gives a variable a value until the end of the scope, however the scope is left.
#pragma once

#include <type_traits>
#include <utility>

namespace zun {

template <class T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : m_variable(variable), m_previous(std::exchange(variable, std::move(value)))
    {}
    ScopedValue(const ScopedValue&) = delete;
    ~ScopedValue() { m_variable = std::move(m_previous); }

private:
    T& m_variable;
    T m_previous;
};

} // namespace zun
