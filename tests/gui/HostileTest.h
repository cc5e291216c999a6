// The fixture of the hostile tests: one tag, the subject, shown among others in a scene that can be made anew.
//
// An error is fine; a crash, a hang, runaway memory or a frame left on the stack is not. With ZUNARI_TRACE set, each
// step is printed before it is taken.
#pragma once

#include "gui/GuiTest.h"
#include "gui/tags/TagTable.h"
#include "support/FakeDevices.h"
#include "support/FakePage.h"
#include "support/HostileValues.h"

namespace zun::test {

// The parameter is the subject's tag.
class HostileTest : public GuiTest, public testing::WithParamInterface<QString>, private ErrorDisplay {
public:
    static QStringList tagNames();

protected:
    struct Sample {
        QString name;
        Value value;
        bool holdsNumber = false;
    };

    HostileTest();
    void SetUp() override;
    void TearDown() override;

    // Closes all windows, and shows a new scene.
    void renewScene();

    // Its tags, among them `subject`, `holder`, `other` and `frame`.
    std::vector<Ref<GuiAbsComp>> sceneTags() const;
    GuiAbsComp* sceneTag(const QString& id) const;
    void setSceneField(const QString& name, const Value& value);
    GuiAbsComp& subject() const { return *sceneTag("subject"); }

    // A new tag that belongs to the scene's object, and is shown nowhere.
    Ref<GuiAbsComp> makeTag(const QString& name) const;

    static const PropTable& propsOf(const GuiAbsComp& tag);
    static QStringList propNamesOf(const GuiAbsComp& tag);
    static TypeKind kindOf(const Prop& prop)
    {
        return prop.kind && prop.kind->type ? prop.kind->type->getKind() : TypeKind::Vague;
    }
    static bool takesCollections(const Prop& prop);
    static bool namesMethod(const Prop& prop) { return prop.kind && prop.kind->sort == PropKind::Identifier; }

    Sample sample(int position) const;

    // The sample inside each kind of collection that a property may look into. Maps have it under every known word.
    static std::vector<Sample> wrapped(const Sample& sample);
    static const NodeList& words();

    // The name of the scene's methods, which take any arguments and answer as its fields say.
    static Value methodName();

    // False when the action has reported an error.
    bool attempt(const QString& step, const std::function<void()>& action);
    bool write(GuiAbsComp& tag, const QString& property, const Sample& sample);
    bool changePart(GuiAbsComp& container, bool add, const Sample& part);

    // The printed value; empty when it is not a simple one.
    QString read(GuiAbsComp& tag, const QString& property);

    // Has the scene laid out and painted, maintained, saved, bound and reported.
    void exercise(bool withReport = true);

    // With the tag, most times, in place of the function's component.
    void callAtRandom(const SysFun& fun, GuiAbsComp& tag);

    bool chance(int oneIn) { return m_random() % oneIn == 0; }

    template <class Items>
    typename Items::value_type pick(const Items& items)
    {
        return items[m_random() % items.size()];
    }

    std::vector<const SysFun*> m_funs;
    HostileValues m_values;
    std::mt19937 m_random;

private:
    // The error dialog would cover the scene, and take most of the time.
    void showError(const QString&, const QString&, const QString&) override {}
    void showErrorAlert(const QString&, const QString&, std::function<void()>) override {}
    void alert(const QString&) override {}

    void closeScene();
    static void closeFileDialogs();

    FakeDevices m_devices;
    FakePage m_page;
    ErrorDisplay* m_realDisplay = Service<ErrorDisplay>::get();
    QString m_sceneName;
    Ref<ClassObj> m_scene;
};

} // namespace zun::test
