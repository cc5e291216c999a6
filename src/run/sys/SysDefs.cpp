/*
 * Holds the one `sys` table: its attributes, its functions and the built-in Exception class. The
 * table and its attributes come into being on first use, while start() adds the functions, family
 * by family. The accessors below read and write the same attributes that scripts see, so a stream
 * or flag set here takes effect at the next look. start() has to run before exceptionClass() gives
 * anything but null.
 */
#include "run/sys/SysDefs.h"

#include "Globals.h"
#include "io/ZunStream.h"
#include "parse/Parser.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/decl/ScriptNode.h"
#include "run/sys/SysFamilies.h"

namespace zun::SysDefs {

namespace {

// Source in the script language, parsed when the runtime starts. An exception made without a
// message answers getMessage() with the text of its class.
constexpr const char* EXCEPTION_SOURCE = R"(<zun>
class Exception {
    protected string message;
    protected native location;

    public Exception() {}
    public Exception(string msg) { message = msg; }

    public string getMessage() { return message == null ? this.class@string : message; }
    public string getLocation() { return ""; }
}
</zun>)";

// The table, with the attributes that the runtime reaches by name.
struct Sys {
    using enum TypeKind;
    using enum SysAttr::Access;

    Sys()
    {
        // These run after the member initialisers below, so the attributes kept as members are
        // entered first.
        add("config", Map, WRITABLE);
        add("handy", Vague, WRITABLE);
        add("debug", Boolean, READ_ONLY);
        add("logfile", String, READ_ONLY);
        add("tz", String, READ_ONLY);
        add("xfr", Map, READ_ONLY);
        add("async", Boolean, READ_ONLY, TrueNode::self);
        add("flash", Boolean, READ_ONLY, TrueNode::self);
    }

    // Returns the table's own attribute, not a copy, and the members below keep that reference.
    // The table must therefore leave its attributes in place as more are added.
    SysAttr& add(const char* name, SysType type, SysAttr::Access access, Value value = NullNode::self)
    {
        SysAttr& attr = table.addAttr({name, std::move(type), access});
        attr.setValue(std::move(value));
        return attr;
    }

    // Must stay the first member: the initialisers that follow run in order of declaration, and
    // their add() calls write into it.
    PseudoClass table{Globals::SYS};
    SysAttr& in = add("in", Stream, READ_ONLY);
    SysAttr& out = add("out", Stream, READ_ONLY);
    SysAttr& err = add("err", Stream, READ_ONLY);
    SysAttr& root = add("root", String, READ_ONLY, make<StrNode>(""));
    SysAttr& airRoot = add("airRoot", String, READ_ONLY, make<StrNode>(""));
    SysAttr& host = add("host", String, READ_ONLY);
    SysAttr& ssl = add("ssl", String, READ_ONLY);
    SysAttr& boot = add("boot", String, READ_ONLY);
    SysAttr& verbose = add("verbose", Boolean, WRITABLE, FalseNode::self);
    SysAttr& warning = add("warning", Boolean, WRITABLE, TrueNode::self);
    SysAttr& stage = add("stage", Symbol, READ_ONLY, SymNode::define(Globals::DEFAULT_STAGE));
    SysAttr& loader = add("loader", Stream, READ_ONLY);
    SysAttr& air = add("air", Boolean, READ_ONLY, FalseNode::self);
    ClassNode* exceptionClass = nullptr;
};

Sys& sys()
{
    // Built at the first call, and just once even if threads race for it. Attributes can thus be
    // set before the functions are added, as start() does with airRoot.
    static Immortal<Sys> instance;
    return *instance;
}

ClassNode* makeExceptionClass()
{
    StrBuffer source(EXCEPTION_SOURCE);
    Parser parser(Env::getDefaultEnv(), source);
    parser.reset();
    const Ref<ScriptNode> script = parser.parseScript(std::nullopt);
    // Analysis comes before the class is looked up and marked as built in, so what is handed out
    // is ready for use.
    script->analyze(parser);
    ClassNode* klass = script->findClass("Exception");
    klass->setBuiltIn();
    return klass;
}

void addRefusedFunctions(PseudoClass& table)
{
    using enum TypeKind;
    const std::pair<const char*, SysType> refused[] = {
        {"xmlExport", Native},    {"xmlImport", Native},
        {"appServer", Void},      {"proxyServer", Void},
        {"client", Stream},       {"jload", Void},
        {"buildPartition", Void}, {"email", Void},
        {"timezone", String},     {"htmlRefs", VectorTypeNode::strVecType()},
        {"sleep", Void},
    };
    // Enters the name and result type with a null function, so the entry exists but has nothing to
    // run.
    for (const auto& [name, type] : refused)
        table.addFuns({{name, type, SysFun::UNCHECKED, nullptr}});
}

} // namespace

void start(const QString& storageFolder)
{
    // Stands before the test below so that a further start() still changes the folder, while the
    // functions are not entered twice. The exception class doubles as the mark of a finished
    // start.
    airRootAttr().setValue(make<StrNode>(storageFolder));
    if (exceptionClass())
        return;
    // Happens on the first start alone, so a later setAir(false) survives another start().
    setAir(true);

    // It is the type of sys.getAsyncErr, so it comes first.
    sys().exceptionClass = makeExceptionClass();
    for (const auto addFamily :
         {addStreamFunctions, addFileFunctions, addLoadingFunctions, addTransferFunctions, addNumberFunctions,
          addDateFunctions, addStringFunctions, addPatternFunctions, addPathFunctions, addCollectionFunctions,
          addObjectFunctions, addCallFunctions, addControlFunctions, addBridgeFunctions, addRefusedFunctions})
        addFamily(table());
}

PseudoClass& table()
{
    return sys().table;
}

ClassNode* exceptionClass()
{
    return sys().exceptionClass;
}

SysAttr& rootAttr()
{
    return sys().root;
}

SysAttr& airRootAttr()
{
    return sys().airRoot;
}

SysAttr& hostAttr()
{
    return sys().host;
}

SysAttr& sslAttr()
{
    return sys().ssl;
}

SysAttr& bootAttr()
{
    return sys().boot;
}

SysAttr& verboseAttr()
{
    return sys().verbose;
}

SysAttr& stageAttr()
{
    return sys().stage;
}

SysAttr& loaderAttr()
{
    return sys().loader;
}

bool verbose()
{
    // Reads the attribute each time, because scripts may write it; a value other than true counts
    // as false.
    return sys().verbose.getValue()->isTrue();
}

bool warning()
{
    return sys().warning.getValue()->isTrue();
}

bool air()
{
    return sys().air.getValue()->isTrue();
}

void setVerbose(bool flag)
{
    sys().verbose.setValue(AbsNode::asTrueFalse(flag));
}

void setWarning(bool flag)
{
    sys().warning.setValue(AbsNode::asTrueFalse(flag));
}

void setAir(bool flag)
{
    sys().air.setValue(AbsNode::asTrueFalse(flag));
}

ZunStream* getInStream()
{
    return sys().in.getValue()->as<ZunStream>();
}

ZunStream* getOutStream()
{
    // Null as long as the attribute holds no stream, which is how it begins, so callers such as
    // print test for it.
    return sys().out.getValue()->as<ZunStream>();
}

ZunStream* getErrStream()
{
    return sys().err.getValue()->as<ZunStream>();
}

ZunStream* getLoaderStream()
{
    return sys().loader.getValue()->as<ZunStream>();
}

void setInStream(ZunStream& stream)
{
    sys().in.setValue(&stream);
}

void setOutStream(ZunStream& stream)
{
    // The attribute is declared READ_ONLY, but native code replaces its value directly. Print
    // calls that name no stream go to the new one from then on.
    sys().out.setValue(&stream);
}

void setErrStream(ZunStream& stream)
{
    sys().err.setValue(&stream);
}

} // namespace zun::SysDefs
