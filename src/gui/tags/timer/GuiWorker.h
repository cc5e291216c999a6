// <Worker>: the shape of a background task (work, progress, results, completion) over one script method.
//
// Nothing runs in the background. Each call is made inside the statement that writes the property, and what the method
// throws reaches that statement.
#pragma once

#include "gui/tags/GuiAbsComp.h"

namespace zun {

class GuiWorker final : public GuiAbsComp {
public:
    static const PropTable& props();

    void trace(Tracer& tracer) override;

private:
    void setRun(bool run);
    void setProgress(const Value& progress);
    void publish(const Value& value);
    Value invokeWorker(const QString& phase, Value value);

    ScriptMethod m_worker;
    Value m_progress = IntNode::create(0);
    Value m_published;
    Value m_returned;
};

} // namespace zun
