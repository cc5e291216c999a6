// A script method that a property names, such as `event`, `result` or `model`.
//
// It is called on the tag's owner, or on the class for a static definition. The overload is chosen once, by the first
// call's arguments, and stays chosen even when the property is written again. Its tag must trace it.
#pragma once

#include "misc/Collector.h"
#include "parse/node/AbsNode.h"

namespace zun {

class GuiAbsComp;
class IdNode;
class MethodCallExprNode;
class MethodNode;

// The declaration that a tag expects of a method: {"list model", "vague", "native list, symbol cmd, int idx"}.
struct Signature {
    const char* subject;
    const char* result;
    const char* parameters;
    bool lastIsFree = false; // the last parameter may have any type
    int unconverted = -1;    // the parameter that gets its argument as it is, whatever its type
    bool analysed = false;   // the call must also pass the checks of one that a script holds

    QString complaintAbout(const QString& method) const;
};

class ScriptMethod {
public:
    explicit operator bool() const { return bool(m_identifier); }
    AbsNode* identifier() const { return m_identifier.get(); }
    void setIdentifier(IdNode& identifier);

    // Has the next call choose again.
    void forgetChoice() { m_call = nullptr; }

    // The null value when no method is named. What the method throws reaches the caller. It may call back in here.
    Value call(GuiAbsComp& tag, NodeList args);

    // The same, but a method of another declaration is reported when it is chosen. It is called all the same.
    Value call(GuiAbsComp& tag, const Signature& expected, NodeList args);

    // The method that such arguments choose; null when none is named or, after a report, none fits.
    MethodNode* resolve(GuiAbsComp& tag, const NodeList& args, bool analysed = false);

    void trace(Tracer& tracer) { tracer(m_call); }

private:
    Value m_identifier;
    Ref<MethodCallExprNode> m_call;
};

} // namespace zun
