// <FileChooser> and <ColorChooser>. Reading `show` opens the system's dialog and answers at once; the choice reaches
// the `result` method later. An open dialog keeps its chooser alive.
#pragma once

#include "gui/tags/GuiComp.h"

namespace zun {

class GuiAbsChooser : public GuiAbsComp {
public:
    static const PropTable& props();

    void trace(Tracer& tracer) override;

protected:
    // For a dialog's signal: hands a value to the result method, under the guard.
    std::function<void(Value)> resultHandler();

    Ref<GuiComp> m_owner;
    std::optional<QString> m_title;

private:
    void setOwner(const PropWrite& write);

    ScriptMethod m_result;
};

// It asks for existing files whatever `kind`, `file` and `dir` say. They, `desc`, `label` and `format` are only kept.
class GuiFileChooser final : public GuiAbsChooser {
public:
    static const PropTable& props();

    void trace(Tracer& tracer) override;

private:
    void init(Env& env) override;
    void setKind(const PropWrite& write);
    void setExt(const PropWrite& write);
    Value showDialog();

    QString m_kind = Globals::OPEN;
    std::optional<QString> m_initialPath;
    Value m_ext;
    QStringList m_patterns;
    QString m_desc;
    std::optional<QString> m_butnLabel;
    bool m_multiSelect = false;
    bool m_allowFiles = true;
    bool m_allowDirs = false;
    bool m_dosFormat = false;
};

class GuiColorChooser final : public GuiAbsChooser {
public:
    static const PropTable& props();

private:
    void setColor(const PropWrite& write);
    Value showDialog();

    std::optional<QColor> m_initColor;
};

} // namespace zun
