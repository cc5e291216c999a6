// <Alert> and <Alert.ync>: a message box that READING `show` opens, a new one each time. The read gives null at once;
// the number of the pressed button goes to the `result` method later.
#pragma once

#include "gui/tags/GuiComp.h"
#include "platform/window/MessageBox.h"

namespace zun {

class GuiAlert : public GuiAbsComp {
public:
    static const PropTable& props();

    // The message kinds as scripts name them.
    static const Choices<MessageKind>& messageKinds();

    void trace(Tracer& tracer) override;

protected:
    void preset(MessageKind kind, const QStringList& labels);

private:
    Value showDialog();
    void fireResult(MessageBox::Answer answer);

    void setOwner(const PropWrite& write);
    void setKind(const PropWrite& write);
    void setOptions(const PropWrite& write);
    void setEnter(const PropWrite& write);

    std::optional<QString> m_title;
    std::optional<QString> m_message;
    Ref<GuiComp> m_owner;
    std::optional<MessageKind> m_kind;
    Ref<VectorNode> m_options;
    QStringList m_labels;
    int m_enter = 0;
    ScriptMethod m_result;
};

class GuiAlert_ync final : public GuiAlert {
public:
    static const PropTable& props();

private:
    void init(Env& env) override;
};

} // namespace zun
