/*
 * Opens dialogs for files and colours and passes the choice to a script method. Property writes
 * only fill fields; showDialog() takes them up when `show` is read, so a title or colour written
 * later does not reach a dialog that is already open. resultHandler() gives each dialog a callback
 * that holds a reference to the chooser, and the dialog's signal turns the choice into a script
 * value before calling it.
 */
#include "gui/tags/chooser/ChooserTags.h"

#include "gui/GuiUtil.h"
#include "gui/dialog/FileDialog.h"
#include "gui/util/ML.h"
#include "parse/node/type/CollectionTypes.h"
#include "platform/window/ProgramWindow.h"

#include <QColorDialog>
#include <QScreen>
#include <QStandardPaths>

namespace zun {

namespace {

// A setter that stores a string's text or a symbol's name.
template <class Tag, class Text>
auto toName(Text Tag::*member)
{
    return [member](Tag& tag, const Value& value) { tag.*member = value->getName(); };
}

Value pathValue(const QString& path)
{
    return make<StrNode>(QDir::toNativeSeparators(path));
}

Value pathsValue(const QStringList& paths)
{
    NodeList values;
    std::ranges::transform(paths, std::back_inserter(values), pathValue);
    return make<VectorNode>(std::move(values), VectorTypeNode::strVecType());
}

void centreOver(QDialog& dialog, const QWidget& owner)
{
    // The dialog has not been shown yet, so its size hint stands in for its size. With a hint of
    // 200 by 100 and an owner of 400 by 300 at (100, 100) on the screen, it goes to (200, 200),
    // unless it has to be pulled into the screen's free area.
    QRect bounds({}, dialog.sizeHint());
    bounds.moveCenter(owner.mapToGlobal(owner.rect().center()));
    dialog.move(GuiUtil::pullInRect(owner.screen()->availableGeometry(), bounds).topLeft());
}

} // namespace

const PropTable& GuiAbsChooser::props()
{
    // clang-format off
    static const auto table = extend<GuiAbsChooser>(GuiAbsComp::props(), {
        {Globals::TITLE, Kind::String, &GuiAbsChooser::m_title, toName(&GuiAbsChooser::m_title)},
        {Globals::OWNER, Kind::Native, &GuiAbsChooser::m_owner, &GuiAbsChooser::setOwner},
        {Globals::RESULT, Kind::Identifier, &GuiAbsChooser::m_result},
    });
    // clang-format on
    return table;
}

void GuiAbsChooser::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    tracer(m_owner);
    m_result.trace(tracer);
}

std::function<void(Value)> GuiAbsChooser::resultHandler()
{
    // The reference sits in the callback, so it lasts as long as the connection that holds the
    // callback.
    return [self = Ref<GuiAbsChooser>(this)](Value choice) {
        self->guarded([&] { self->m_result.call(*self, {choice}); });
    };
}

void GuiAbsChooser::setOwner(const PropWrite& write)
{
    AbsNode& value = derefVal(write.value);
    // A null passes without a report and leaves the owner that was set before.
    if (auto* owner = value.as<GuiComp>())
        m_owner = owner;
    else if (!value.isNull())
        write.error("owner is not a GUI component: " + value.toString());
}

// Files

const PropTable& GuiFileChooser::props()
{
    using namespace Globals;
    using Self = GuiFileChooser;
    const auto format = [](Self& self) { return self.m_dosFormat ? DOS : UNIX; };
    const auto setFormat = [](Self& self, const Value& value) { self.m_dosFormat = value->getName() == DOS; };
    // clang-format off
    static const auto table = extend<Self>(GuiAbsChooser::props(), {
        {MULTI_SELECT, Kind::Boolean, &Self::m_multiSelect},
        {Globals::FILE, Kind::Boolean, &Self::m_allowFiles},
        {Globals::DIR, Kind::Boolean, &Self::m_allowDirs},
        {KIND, Kind::Symbol, &Self::m_kind, &Self::setKind},
        {PATH, Kind::String, &Self::m_initialPath, toName(&Self::m_initialPath)},
        {EXT, Kind::Vague, &Self::m_ext, &Self::setExt},
        {DESC, Kind::String, &Self::m_desc, toName(&Self::m_desc)},
        {LABEL, Kind::String, &Self::m_butnLabel, toName(&Self::m_butnLabel)},
        {FORMAT, Kind::Symbol, format, setFormat},
        {SHOW, Kind::Vague, &Self::showDialog, Refuse{"can't set FileChooser show property"}},
    });
    // clang-format on
    return table;
}

void GuiFileChooser::trace(Tracer& tracer)
{
    GuiAbsChooser::trace(tracer);
    tracer(m_ext);
}

void GuiFileChooser::init(Env&)
{
    m_title = ML::get("Select File");
    m_desc = ML::get("Filtered Files");
}

void GuiFileChooser::setKind(const PropWrite& write)
{
    const QString name = write.value.getName();
    if (name == Globals::OPEN || name == Globals::SAVE)
        m_kind = name;
    else
        write.error("invalid FileChooser kind: " + write.value.toString());
}

void GuiFileChooser::setExt(const PropWrite& write)
{
    // A single string is treated as a vector of one. The type is checked before m_patterns is
    // cleared, so a write of the wrong type loses nothing.
    const auto* several = write.value.as<VectorNode>();
    if (!several && !write.value.is<StrNode>())
        return write.error("ext must be a string or vector of strings: " + write.value.toString());
    m_patterns.clear();
    for (const Value& ext : several ? several->getVector() : NodeList{&write.value}) {
        // The list ends at the first element that is not a string: "txt", 5, "csv" yields only
        // *.txt.
        if (!ext->is<StrNode>()) {
            write.error("ext vector elements must be strings: " + ext->toString());
            break;
        }
        m_patterns += "*." + ext->toString();
    }
    // Kept as written, so that reading `ext` gives back the string or the vector rather than the
    // patterns.
    m_ext = &write.value;
}

// Only the dialog for several files starts in `path`.
Value GuiFileChooser::showDialog()
{
    const QString pattern = m_patterns.join(';');
    // For "txt" and "csv" the pattern is *.txt;*.csv and the filter is named Filter (*.txt;*.csv);
    // without patterns the dialog gets no filter from here.
    QFileDialog& dialog = pattern.isEmpty() ? newFileDialog() : newFileDialog({{"Filter (" + pattern + ')', pattern}});
    // init() has given the title a value, so it needs no test here as it does for colours.
    dialog.setWindowTitle(*m_title);
    if (m_multiSelect) {
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setDirectory(
            m_initialPath.value_or(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    }
    QObject::connect(&dialog, &QFileDialog::filesSelected, &dialog,
                     [fire = resultHandler(), several = m_multiSelect](const QStringList& paths) {
                         // The setting at opening time decides whether the method gets a vector or
                         // one path; an empty selection calls nothing.
                         if (!paths.isEmpty())
                             fire(several ? pathsValue(paths) : pathValue(paths.first()));
                     });
    dialog.open();
    return NullNode::self;
}

// Colours

const PropTable& GuiColorChooser::props()
{
    // clang-format off
    static const auto table = extend<GuiColorChooser>(GuiAbsChooser::props(), {
        {Globals::COLOR, Kind::String, &GuiColorChooser::m_initColor, &GuiColorChooser::setColor},
        {Globals::SHOW, Kind::Int, &GuiColorChooser::showDialog, Refuse{"can't set ColorChooser show property"}},
    });
    // clang-format on
    return table;
}

void GuiColorChooser::setColor(const PropWrite& write)
{
    if (!write.isNull())
        m_initColor = QColor(write.colour().rgb()); // without its opacity
}

Value GuiColorChooser::showDialog()
{
    auto* dialog = new QColorDialog(m_initColor.value_or(Qt::white), &ProgramWindow::instance());
    // Closing deletes the dialog, and with it the connection and the callback's hold on the
    // chooser.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (m_title)
        dialog->setWindowTitle(*m_title);
    // An owner that is missing or hidden gives no place to centre on, so the dialog is then left
    // to its default position.
    if (const QWidget* owner = m_owner ? m_owner->getComp() : nullptr; owner && owner->isVisible())
        centreOver(*dialog, *owner);
    QObject::connect(dialog, &QColorDialog::colorSelected, dialog, [fire = resultHandler()](const QColor& colour) {
        fire(colour.isValid() ? Value(make<StrNode>(GuiUtil::mkColorString(colour))) : NullNode::self);
    });
    dialog->open();
    return NullNode::self;
}

} // namespace zun
