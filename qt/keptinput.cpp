#include "keptinput.h"

#include "cp1251.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <optional>

namespace {

// What the field keeps of `text` with a caret at `caret`, and where that
// caret goes; nothing when it keeps every unit.
std::optional<cp1251::FieldEdit> Kept(const QString& text, qsizetype caret = 0)
{
    const auto position = static_cast<std::size_t>(caret);
    return cp1251::KeepInField(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                   static_cast<std::size_t>(text.size())),
                               position, position);
}

QString ToQString(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool KeptInput::IsPasteAction(const QAction* action)
{
    if (!action->objectName().isEmpty())
        return action->objectName() == QLatin1String("edit-paste");
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    return !shortcut.isEmpty() && action->text().endsWith(u'\t' + shortcut);
}

KeptInput::KeptInput(QLineEdit* field) : QObject(field), field(field)
{
    field->installEventFilter(this);
}

// A change of the caret's position ends the field's current undo step (and
// setting a selection does not), so the caret steps aside and back before and
// after the insertion.
void KeptInput::insertAlone(const QString& text)
{
    const bool selected = field->hasSelectedText();
    const int start = selected ? field->selectionStart() : field->cursorPosition();
    const int length = selected ? static_cast<int>(field->selectedText().size()) : 0;
    auto stepAside = [this](int back) {
        field->setCursorPosition(back == 0 ? static_cast<int>(field->text().size()) : 0);
        field->setCursorPosition(back);
    };
    stepAside(start);
    if (selected)
        field->setSelection(start, length);
    field->insert(text);
    stepAside(field->cursorPosition());
}

bool KeptInput::pasteKept()
{
    const auto kept = Kept(QApplication::clipboard()->text());
    if (!kept)
        return false;
    if (!kept->text.empty() || field->hasSelectedText())
        insertAlone(ToQString(kept->text));
    return true;
}

bool KeptInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field || field->isReadOnly())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste))
            return pasteKept();
        // A key that types text: what is kept of it is typed, as any key is.
        // Enter's line break inserts nothing in a line edit and stays its own.
        const QString text = key->text();
        if (text.isEmpty() || text.contains(u'\r') || text.contains(u'\n'))
            break;
        if (const auto kept = Kept(text)) {
            if (!kept->text.empty())
                field->insert(ToQString(kept->text));
            return true;
        }
        break;
    }
    case QEvent::ContextMenu: {
        // The field's own menu, its Paste pasting what the field keeps.
        QMenu* menu = field->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            if (IsPasteAction(action)) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, field, [this] {
                    if (!pasteKept())
                        field->paste();
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == field || !drop->mimeData()->hasText())
            break; // a move within the field holds only what it kept
        const auto kept = Kept(drop->mimeData()->text());
        if (!kept)
            break;
        // As the field's own drop: the caret to the drop, then the text.
        field->setCursorPosition(field->cursorPositionAt(drop->position().toPoint()));
        field->insert(ToQString(kept->text));
        drop->acceptProposedAction();
        field->setFocus(Qt::MouseFocusReason);
        return true;
    }
    case QEvent::InputMethod: {
        // The commit as the field keeps it. A selection the input method sets
        // is a position in the text after the commit: one inside the commit
        // moves back over what was taken out before it, one past it over all
        // that was taken out.
        const auto* input = static_cast<QInputMethodEvent*>(event);
        const QString commit = input->commitString();
        const auto kept = Kept(commit);
        if (!kept)
            break;
        const int at =
            (field->hasSelectedText() ? field->selectionStart() : field->cursorPosition()) +
            input->replacementStart();
        QList<QInputMethodEvent::Attribute> attributes = input->attributes();
        for (QInputMethodEvent::Attribute& attribute : attributes) {
            if (attribute.type != QInputMethodEvent::Selection)
                continue;
            const qsizetype inside = attribute.start - at;
            if (inside > commit.size())
                attribute.start -=
                    static_cast<int>(commit.size()) - static_cast<int>(kept->text.size());
            else if (inside > 0)
                attribute.start = at + static_cast<int>(Kept(commit, inside)->selectionStart);
        }
        QInputMethodEvent filtered(input->preeditString(), attributes);
        filtered.setCommitString(ToQString(kept->text), input->replacementStart(),
                                 input->replacementLength());
        QCoreApplication::sendEvent(field, &filtered);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
