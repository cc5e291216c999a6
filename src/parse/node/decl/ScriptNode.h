// One script file: the <zun> element with its <load> elements, classes and literals. Analysing it loads the scripts
// that it names; evaluating it initialises its classes. A script is pinned as it is made.
#pragma once

#include "parse/node/decl/TagNode.h"

#include <optional>

namespace zun {

class ClassNode;
class ClassTable;
class LoadNode;
class ZunStream;

class ScriptNode final : public TagNode {
public:
    // The path is relative and has no extension. The source of the built-in class has none.
    ScriptNode(Location location, std::optional<QString> path);

    const std::optional<QString>& getPath() const { return m_path; }

    // With backslashes; empty without a domain.
    QString getDomain() const;
    void translateDomain();

    const NodeList& getParts() const { return m_parts; }
    void addPart(Ref<AbsNode> part);

    // By full name, in which "/" may stand for the backslash.
    ClassNode* findClass(QString name) const;

    // A tagless script is a single literal: a data file.
    void setTagless(bool tagless) { m_tagless = tagless; }
    void setAutoCallMain(bool autoCallMain) { m_autoCallMain = autoCallMain; }

    // The stream to which the remote calls of its classes go, or null.
    ZunStream* getSource() const;
    void setSource(ZunStream* source);

    // Whether this script declares the class, or directly loads the script that does.
    bool classVisibleInScript(const ClassNode& klass) const;

    // Analyses one of its classes that is needed out of turn.
    void analyzeClass(Parser& parser, ClassNode& klass);

    void analyze(Parser& parser) override;
    Value eval(Env& env) override;
    PrintFlags adjustFlags(PrintFlags flags) const override { return flags; }
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    enum class Stage { NotAnalyzed, Loading, Loaded };

    void analyzeProp(Parser& parser, const NamedValue& property);
    void analyzeLoads(Parser& parser);
    void analyzeOtherParts(Parser& parser);
    void addLoadedClasses(Parser& parser, ClassTable& table, bool onlyIfNew) const;
    void addAllClasses(Parser& parser, ClassTable& table, bool onlyIfNew) const;
    void ppPropValue(Env& env, const NamedValue& property, StrBuffer& buffer, PrintFlags flags) const override;

    std::optional<QString> m_path;
    NodeList m_parts;
    std::vector<LoadNode*> m_loads;
    QHash<QString, ClassNode*> m_classesByName;
    Ref<ZunStream> m_source;
    Stage m_stage = Stage::NotAnalyzed;
    bool m_tagless = false;
    bool m_autoCallMain = false;
};

} // namespace zun
