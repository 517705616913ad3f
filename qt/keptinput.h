// Holds a field to what it keeps before an edit lands, so that the edit is the
// field's own and undo and redo take it as any other: a key's text, a paste
// (by its shortcut or from the context menu), a drop and an input method's
// commit that hold something the field does not keep are made here, with what
// it keeps. The field's validator stays for whatever comes another way.
#pragma once

#include <QObject>

class QAction;
class QLineEdit;

class KeptInput : public QObject
{
    Q_OBJECT

  public:
    // Filters `field`'s events for the life of the field.
    explicit KeptInput(QLineEdit* field);

    // Whether `action` is the Paste of a line edit's standard context menu:
    // by its name where Qt gives one ("edit-paste"), else by its shortcut.
    static bool IsPasteAction(const QAction* action);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Pastes the clipboard's text as the field keeps it; false when the field
    // keeps all of it, for the field's own paste.
    bool pasteKept();
    // Replaces the selection with `text` as one undo step of its own, as a
    // paste is.
    void insertAlone(const QString& text);

    QLineEdit* field;
};
