// Dates: an instant to the microsecond, shown in local time. Unlike the other atomic values a date can change in
// place, and every holder then sees it move.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class DateNode final : public AbsNode {
public:
    static constexpr Kinds<DateNode> kinds{NodeKind::Date};

    // Raises an internal error for NaN. `nanos` counts the microseconds within the millisecond.
    explicit DateNode(double milliseconds, int nanos = 0);

    double getTime() const { return m_time; }
    int getNanos() const { return m_nanos; }

    // A day is always 24 hours. A date that is not moved in place loses its microseconds.
    Ref<DateNode> add(double days, bool inPlace);

    // The whole days from the other date to this one.
    Value subtractDate(const DateNode& other) const;

    bool isAtomic() const override { return true; }
    bool validKey() const override { return true; }
    TypeNode* getType() const override;
    bool equals(const AbsNode& other) const override;
    int compareTo(const AbsNode& other) const override;
    double longValue(Env&, Location) const override { return m_time; }
    double realValue(Env&, Location) const override { return m_time + m_nanos / 1000.0; }
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    double m_time;
    int m_nanos;
};

} // namespace zun
