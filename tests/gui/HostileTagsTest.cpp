// Gives every tag hostile values: in each property, from its methods, as parts and through the `gui` functions.
//
// To search further than CI does, set ZUNARI_SESSIONS to the number of random sessions for each tag, and ZUNARI_SEED to
// the number of the first, which leaves out all else. Without it the scene is painted after every value, and
// numbers are also tried in pairs.

#include "gui/HostileTest.h"

#include "gui/tags/TagRoles.h"
#include "misc/ScopedValue.h"
#include "parse/node/type/CollectionTypes.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/ProgramWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>

namespace zun::test {
namespace {

// Applies to samples that hold no number, and only when ZUNARI_SESSIONS is not set.
constexpr int PAINTED_ONE_IN = 8;
constexpr int RANDOM_CALLS = 6;
constexpr int SESSION_STEPS = 40;

// Being set is enough, whatever the value: even 0 switches on the pairs and the full painting.
bool searchesFar()
{
    return qEnvironmentVariableIsSet("ZUNARI_SESSIONS");
}

// Attacks the one tag that the test parameter names. Each attack begins with a new scene, so what
// one has broken doesn't carry over to the next, and subject() has to be asked for again after
// each renewal.
class HostileTags : public HostileTest {
protected:
    // Painting is what takes time, so it is left out after a write that was refused or changed nothing.
    void attackProperty(const QString& name)
    {
        renewScene();
        // The starting value counts as seen. If a property reads 0 and samples bring it to 5, 0
        // and 5 again, only the first is worth painting.
        QSet<QString> seen{read(subject(), name)};
        for (const Sample& sample : samplesFor(*propsOf(subject()).find(name))) {
            const bool accepted = write(subject(), name, sample);
            const QString now = read(subject(), name);
            // An empty reading can't show whether anything changed, so it is never taken for a
            // repeat.
            if (accepted && (now.isEmpty() || !seen.contains(now)) && deservesPaint(sample))
                exercise(!subject().is<GraphRole>()); // its report is a picture of what has been painted
            seen.insert(now);
        }
        exercise();
    }

    // Bounds, sizes and steps are often sound alone and not together.
    void attackPairs()
    {
        // Names and samples are kept here, not references to the tag's properties, because the
        // scene is renewed while the list is in use.
        std::vector<std::pair<QString, Sample>> writes;
        for (const QString& name : propNamesOf(subject())) {
            const TypeKind kind = kindOf(*propsOf(subject()).find(name));
            for (const Sample& sample : samples()) {
                if (sample.holdsNumber && sample.value->getType()->getKind() == kind)
                    writes.emplace_back(name, sample);
            }
        }
        for (const auto& [name, sample] : writes) {
            renewScene();
            for (const auto& [otherName, otherSample] : writes) {
                // Leaves out a property paired with itself and takes each two properties in one
                // order only: "max" then "min", but not "min" then "max".
                if (otherName <= name)
                    continue;
                // Written again for each partner, since the write before may have changed it.
                // Values of earlier partners stay until the next renewal.
                write(subject(), name, sample);
                write(subject(), otherName, otherSample);
                exercise(!subject().is<GraphRole>());
            }
        }
    }

    // The method answers each of its commands in turn, and then all of them, with each value.
    void attackThroughMethod(const QString& name)
    {
        renewScene();
        const auto asked = make<VectorNode>();
        // Naming the method again and then refreshing makes the tag ask it afresh.
        const auto askAgain = [&] {
            write(subject(), name, {"answer", methodName()});
            write(subject(), Globals::REFRESH, {"true", TrueNode::self});
            exercise(false);
        };
        setSceneField("asked", asked);
        askAgain();
        // The list has to be out of the scene before the poisoned rounds, so that it holds just
        // the commands of the first, sound round.
        setSceneField("asked", NullNode::self);
        // The map drops repeats, and whatever is not a symbol becomes the one entry "all" with the
        // value true. Commands $rows, $rows and 3 thus give two entries.
        std::map<QString, Value> commands;
        for (const Value& command : asked->getVector())
            commands[command->is<SymNode>() ? command->getName() : "all"] =
                command->is<SymNode>() ? command : TrueNode::self;
        for (const auto& [commandName, command] : commands) {
            setSceneField("poisoned", command);
            for (const Sample& poison : samples()) {
                // Here the draw leaves out the whole round, not only its painting.
                if (!deservesPaint(poison))
                    continue;
                attempt("answer " + commandName + " with " + poison.name,
                        [&] { setSceneField("poison", poison.value); });
                askAgain();
            }
        }
        setSceneField("poison", NullNode::self);
        exercise();
    }

    void attackParts()
    {
        // The scene is renewed first because relatives() holds tags of the present scene. They
        // include the subject itself and its holder, so adding them tries to make a cycle.
        renewScene();
        std::vector<Sample> parts = relatives();
        std::ranges::copy(samples(), std::back_inserter(parts));
        for (const QString& name : takesParts() ? tagNames() : QStringList())
            parts.push_back({name, makeTag(name)});
        for (const Sample& part : parts) {
            // Each part is removed before it was added, then added, added a second time if the
            // first was accepted, and removed once.
            changePart(subject(), false, part);
            if (changePart(subject(), true, part)) {
                changePart(subject(), true, part);
                exercise();
            }
            changePart(subject(), false, part);
        }
        exercise();
    }

    void attackFunctions()
    {
        renewScene();
        for (const SysFun* fun : m_funs) {
            for (int i = 0; i < RANDOM_CALLS; ++i)
                callAtRandom(*fun, subject());
        }
        exercise();
    }

    // Properties, parts and functions in any order, also from inside the scene's methods, while the user clicks and
    // types.
    void playSession(int seed)
    {
        // All later draws follow from this number, including those that choose the extra tags, so
        // nothing random may come before it.
        m_random.seed(seed);
        // Does nothing but put the session's number among the attempts.
        attempt("session " + QString::number(seed), [] {});
        renewScene();
        std::vector<Ref<GuiAbsComp>> tags = sceneTags();
        // Two tags from outside the scene join in: one of a random kind and one of the subject's
        // own kind. The last place is the one that step 3 below refills.
        tags.push_back(makeTag(pick(tagNames())));
        tags.push_back(makeTag(GetParam()));
        for (const Ref<GuiAbsComp>& tag : tags) {
            // With a handler in place, the user's clicks and keys also run the scene's method.
            if (propsOf(*tag).find(Globals::EVENT))
                write(*tag, Globals::EVENT, {"answer", methodName()});
        }
        for (int step = 0; step < SESSION_STEPS; ++step) {
            // These references keep both tags alive to the end of the step, even when the step
            // itself replaces or drops them.
            const Ref<GuiAbsComp> tag = chance(3) ? pick(tags).get() : &subject();
            const Ref<GuiAbsComp> other = pick(tags);
            const Sample relative{other->tagName() + ' ' + other->getId(), other};
            const QString name = pick(propNamesOf(*tag));
            const ScopedValue inTry(env().inTryBlock, chance(10));
            // Of twelve draws, five write a property, three play the user, and one each goes to
            // parts, functions, planned changes and new tags.
            switch (m_random() % 12) {
            case 0: changePart(*tag, !chance(3), relative); break;
            case 1: callAtRandom(*pick(m_funs), *tag); break;
            case 2: planMeddling(*tag, name, chance(3) ? relative : randomSample(*tag, name)); break;
            case 3:
                // A tag that nothing else holds is freed, wherever it has got to.
                tags.back() = makeTag(chance(2) ? pick(tags)->tagName() : pick(tagNames()));
                Collector::collect();
                exercise();
                break;
            case 4:
            case 5:
            case 6: playUser(); break;
            default: write(*tag, name, chance(12) ? relative : randomSample(*tag, name));
            }
        }
        exercise();
        for (const QString& name : propNamesOf(subject()))
            read(subject(), name);
    }

private:
    std::vector<Sample> relatives() const
    {
        std::vector<Sample> samples;
        for (const char* name : {"subject", "holder", "other", "frame"})
            samples.push_back({name, sceneTag(name)});
        return samples;
    }

    std::vector<Sample> samplesFor(const Prop& prop)
    {
        std::vector<Sample> all = relatives();
        all.push_back({"answer", methodName()});
        std::ranges::copy(samples(), std::back_inserter(all));
        // The size is taken once, before the list grows. Otherwise the wrapped samples would be
        // wrapped in turn and the loop would not end.
        for (size_t i = 0, plain = all.size(); takesCollections(prop) && i < plain; ++i) {
            if (deservesPaint(all[i]))
                std::ranges::copy(wrapped(all[i]), std::back_inserter(all));
        }
        return all;
    }

    const std::vector<Sample>& samples()
    {
        // Starts where the last call stopped, so samples are made once and kept from scene to
        // scene.
        for (int i = static_cast<int>(m_samples.size()); i < m_values.count(); ++i)
            m_samples.push_back(sample(i));
        return m_samples;
    }

    // Extreme numbers are what troubles geometry. The other values take turns.
    bool deservesPaint(const Sample& sample) { return searchesFar() || sample.holdsNumber || chance(PAINTED_ONE_IN); }

    // Finds out by trying to add null. Any answer other than this refusal counts as yes, and err()
    // also clears the stream of the complaint.
    bool takesParts()
    {
        env().catchAll({}, [&] { subject().doPart(env(), {}, true, *NullNode::self); });
        return !err().contains("doesn't allow it");
    }

    // Mostly of the property's kind.
    Sample randomSample(const GuiAbsComp& tag, const QString& name)
    {
        // The name must be one of this tag's properties, as the result of find is used unchecked.
        const Prop& prop = *propsOf(tag).find(name);
        const TypeKind kind = kindOf(prop);
        if (namesMethod(prop))
            return {"answer", methodName()};
        if (kind == TypeKind::Symbol || chance(20)) {
            const Value word = pick(choicesOf(tag.tagName(), name));
            return {'$' + word->getName(), word};
        }
        if ((kind == TypeKind::Int || kind == TypeKind::Real || kind == TypeKind::Vague) && chance(2)) {
            // The varying shift brings small numbers as often as huge ones. Of a 32-bit draw, a
            // shift of 29 leaves 0 to 7, while a shift of 0 can come out negative.
            const int number = static_cast<int>(m_random() >> (chance(2) ? 29 : m_random() % 32));
            return {QString::number(number), IntNode::create(number)};
        }
        if (takesCollections(prop) || (kind == TypeKind::Vague && chance(4)))
            return chance(2) ? pick(wrapped(anySample())) : mixedRecords();
        Sample chosen = anySample();
        // Gives up after 40 redraws, so a kind that few samples have may still get a value of
        // another kind.
        for (int tries = 0; tries < 40 && kind != TypeKind::Vague && chosen.value->getType()->getKind() != kind;
             ++tries)
            chosen = anySample();
        return chosen;
    }

    Sample anySample() { return sample(static_cast<int>(m_random() % m_values.count())); }

    Sample mixedRecords()
    {
        NodeList rows;
        // The four values are drawn once for all three records, so the same value turns up
        // repeatedly, while each word is missing from about half of them.
        const NodeList values{anySample().value, anySample().value, IntNode::create(m_random() % 50),
                              IntNode::create(1)};
        for (int i = 0; i < 3; ++i) {
            const auto record = make<MapNode>(MapTypeNode::defaultType());
            for (const Value& word : words()) {
                if (chance(2))
                    record->put(word, pick(values));
            }
            rows.push_back(record);
        }
        return {"mixed records", make<VectorNode>(rows)};
    }

    // The words that a property takes without complaint; all of them when there is none.
    const NodeList& choicesOf(const QString& tagName, const QString& name)
    {
        // Kept for each tag and property, because finding the accepted words means trying every
        // one. The trial uses a new tag, which leaves the scene alone.
        NodeList& choices = m_choices[tagName + name];
        if (choices.empty() && searchesFar()) {
            const Ref<GuiAbsComp> probe = makeTag(tagName);
            std::ranges::copy_if(words(), std::back_inserter(choices), [&](const Value& word) {
                return kindOf(*propsOf(*probe).find(name)) == TypeKind::Symbol
                       && write(*probe, name, {word->getName(), word});
            });
        }
        // Without a far search nothing is tried and the full list is stored at once, so a seed
        // draws different words in the two modes.
        return choices.empty() ? choices = words() : choices;
    }

    void planMeddling(GuiAbsComp& tag, const QString& property, const Sample& operand)
    {
        // For a tag the change is true or false, as with parts; for other values it is the symbol
        // of the property to write.
        const Value change =
            operand.value->is<GuiAbsComp>() ? Value(AbsNode::asTrueFalse(chance(2))) : SymNode::define(property);
        attempt("plan " + tag.tagName() + ' ' + change->toString() + ' ' + operand.name, [&] {
            setSceneField("victim", &tag);
            setSceneField("change", change);
            setSceneField("operand", operand.value);
            // Nothing changes yet: this only fills the scene's fields, with a count of 1 to 4.
            setSceneField("countdown", IntNode::create(1 + m_random() % 4));
        });
    }

    void playUser()
    {
        static const std::vector keys = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,      Qt::Key_Space,
                                         Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,     Qt::Key_Right,
                                         Qt::Key_Home,   Qt::Key_End,    Qt::Key_PageDown, Qt::Key_Delete,
                                         Qt::Key_F2,     Qt::Key_A,      Qt::Key_9,        Qt::Key_Minus};
        // Half of the entries are empty, so that plain keys and clicks stay common.
        static const std::vector<Qt::KeyboardModifiers> modifiers = {
            {}, {}, {}, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        // The step may have switched this on, but user input doesn't come from inside a script's
        // try block. The old value returns at the end.
        const ScopedValue outsideScripts(env().inTryBlock, false);
        for (int i = 0; i < 4; ++i) {
            // Settling before each gesture lets windows and popups opened by the last one appear
            // before a target is chosen.
            attempt("paint", settle);
            // It leads to any folder of the machine.
            if (shownFileDialog())
                return;
            QWidget* popup = QApplication::activePopupWidget();
            QWidget* target = popup ? popup : topWindow();
            if (!target || !target->window()->windowHandle())
                return;
            QWindow* window = target->window()->windowHandle();
            const auto anywhere = [&] {
                // Half of the points fall in the top left 120 by 90, the rest within 400 by 400.
                // The lower bound of 1 keeps the remainders below from dividing by zero when the
                // target has no size.
                const QSize reach =
                    target->size().boundedTo(chance(2) ? QSize(120, 90) : QSize(400, 400)).expandedTo({1, 1});
                return target->mapTo(target->window(), QPoint(m_random() % reach.width(), m_random() % reach.height()));
            };
            const QPoint at = anywhere();
            const int gesture = m_random() % 8;
            // Gestures 0 to 2 press a key, 3 double-clicks, 4 drags, 5 clicks the right button,
            // and 6 and 7 click the left.
            attempt(QString("user %1 at %2, %3").arg(gesture).arg(at.x()).arg(at.y()), [&, alive = QPointer(window)] {
                if (gesture < 3) {
                    const Qt::Key key = pick(keys);
                    QTest::keyClick(window, key, pick(modifiers));
                } else if (gesture == 3) {
                    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
                } else {
                    // The end is chosen before the press, which may destroy the target.
                    const QPoint end = gesture == 4 ? anywhere() : at;
                    const Qt::MouseButton button = gesture == 5 ? Qt::RightButton : Qt::LeftButton;
                    QTest::mousePress(window, button, pick(modifiers), at);
                    // The press can close its own window. The guarded pointer then turns null, and
                    // the move and release go to the program's main window instead.
                    window = alive ? window : ProgramWindow::instance().windowHandle();
                    QTest::mouseMove(window, end);
                    QTest::mouseRelease(window, button, {}, end);
                }
            });
        }
    }

    std::vector<Sample> m_samples;
    std::map<QString, NodeList> m_choices;
};

TEST_P(HostileTags, NothingBringsTheClientDown)
{
    // A given seed goes straight to the sessions, without the systematic attacks.
    if (!qEnvironmentVariableIsSet("ZUNARI_SEED")) {
        for (const QString& name : propNamesOf(subject())) {
            attackProperty(name);
            if (namesMethod(*propsOf(subject()).find(name)) && name != Globals::EVENT)
                attackThroughMethod(name);
        }
        if (searchesFar())
            attackPairs();
        attackParts();
        attackFunctions();
    }

    // Unset variables read as 0, which gives the single session 0. Seed 10 with 3 sessions plays
    // 10, 11 and 12. To repeat a session from a far search, ZUNARI_SESSIONS must be set too, since
    // it changes which words are drawn.
    const int first = qEnvironmentVariableIntValue("ZUNARI_SEED");
    for (int i = 0; i < std::max(1, qEnvironmentVariableIntValue("ZUNARI_SESSIONS")); ++i)
        playSession(first + i);
}

// Test names may not contain dots, so Field.text becomes Field_text.
INSTANTIATE_TEST_SUITE_P(Tag, HostileTags, testing::ValuesIn(HostileTest::tagNames()),
                         [](const auto& info) { return QString(info.param).replace('.', '_').toStdString(); });

} // namespace
} // namespace zun::test
