// A <load> element. Its scripts are loaded, and so run, while it is analysed.
#pragma once

#include "parse/node/decl/NameNode.h"
#include "parse/node/decl/TagNode.h"

namespace zun {

class ScriptNode;
class ZunStream;

class LoadNode final : public TagNode {
public:
    using TagNode::TagNode;

    // Reports a path that is listed already or names the script itself, and leaves it out.
    void addFile(Parser& parser, const ScriptNode& script, Ref<NameNode> file);

    // Those that have been loaded so far.
    std::vector<ScriptNode*> getLoadedScripts() const;

    // May be entered again by a script that it is loading, and then loads what is left.
    void analyze(Parser& parser) override;
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    struct File {
        Ref<NameNode> path;
        ScriptNode* script = nullptr;
        bool tried = false;
    };

    void analyzeProp(Parser& parser, const NamedValue& property);
    Ref<ZunStream> evalSource(Env& env);

    std::vector<File> m_files;
    QSet<QString> m_paths;
    Ref<ZunStream> m_source;
    bool m_checked = false;
};

} // namespace zun
