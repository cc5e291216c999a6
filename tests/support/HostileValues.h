// Null, wrong kinds, cycles and extreme numbers, and the means to call the functions of `sys` or `gui` with them.
//
// No text among the values is an absolute path or holds "..", and the only address is a closed port on loopback.
#pragma once

#include "run/sys/SysMember.h"

#include <QStringList>

#include <random>

namespace zun {
class ClassNode;
class Env;
} // namespace zun

namespace zun::test {

class HostileValues {
public:
    using Choice = std::vector<int>; // positions of values

    // The script makes a class of this name. `more` are further expressions.
    explicit HostileValues(QString className, const QStringList& more = {});

    // Run the script, and then call load(). The functions are those that call() will be given.
    QString script(const QString& pseudoClass, const std::vector<const SysFun*>& funs) const;
    void load(Env& env);

    int count() const { return static_cast<int>(m_expressions.size()); }
    const QString& expressionAt(int position) const { return m_expressions[position]; }

    // Made anew each time.
    Value at(int position) const;

    // The same position twice is the same value twice.
    NodeList at(const Choice& choice) const;

    // Most arguments are of their parameter's type, or the call would seldom get past its first.
    Choice randomChoice(const SysFun& fun, int count, std::mt19937& random) const;
    QString describe(const SysFun& fun, const Choice& choice) const;

    // The numbers of arguments that a function takes.
    static std::vector<int> countsOf(const SysFun& fun);

    Value call(const SysFun& fun, const NodeList& args) const;

private:
    QString m_className;
    QStringList m_expressions;
    std::vector<TypeKind> m_kinds;
    Env* m_env = nullptr;
    ClassNode* m_class = nullptr;
};

} // namespace zun::test
