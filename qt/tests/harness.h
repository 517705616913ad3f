// What the window tests share: a fresh main window for every test, made the
// active one, and with it a fresh trace window; their controls found by
// name; a search started from the main window; the trace window made the
// active one; and what the accessibility interfaces say of a widget and of
// the trace window's buttons.
#pragma once

#include "cp1251.h"
#include "main.h"
#include "traceform.h"
#include "utf8.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <utility>

class WindowFixture : public QObject
{
    Q_OBJECT

  private slots:
    void init()
    {
        window = std::make_unique<TForm1>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

  protected:
    template <typename T> T* control(QWidget* in, const char* name) const
    {
        T* found = in->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    template <typename T> T* form(const char* name) const { return control<T>(window.get(), name); }
    template <typename T> T* traced(const char* name) const { return control<T>(trace(), name); }
    TTraceForm* trace() const { return window->findChild<TTraceForm*>(); }
    QString label(const char* name) const { return traced<QLabel>(name)->text(); }
    void search(const QString& source, const QString& pattern, const char* buttonName)
    {
        form<QLineEdit>("edtStart")->setText(source);
        form<QLineEdit>("edtPoisk")->setText(pattern);
        QTest::mouseClick(form<QPushButton>(buttonName), Qt::LeftButton);
    }
    void press(const char* name) { QTest::mouseClick(traced<QPushButton>(name), Qt::LeftButton); }
    // The trace window made the active one, as F6 in the form makes it.
    bool inTrace()
    {
        if (QApplication::activeWindow() != trace())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == trace(); });
    }

    // The trace window's push buttons, each by its object name and caption,
    // as a screen reader meets them: buttons named by their captions, that
    // can be pressed.
    void pressableButtons(const QList<std::pair<const char*, QString>>& buttons) const
    {
        for (const auto& [id, caption] : buttons) {
            QAccessibleInterface* button =
                QAccessible::queryAccessibleInterface(traced<QPushButton>(id));
            QCOMPARE(button->role(), QAccessible::Button);
            QCOMPARE(button->text(QAccessible::Name), caption);
            QVERIFY(button->actionInterface());
            QVERIFY(button->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        }
    }

    std::unique_ptr<TForm1> window;
};

// A text as the code page has it.
inline std::string Cp(const QString& text)
{
    return cp1251::Encode(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                              static_cast<std::size_t>(text.size())));
}

inline QString Accessible(QWidget* widget, QAccessible::Text text)
{
    return QAccessible::queryAccessibleInterface(widget)->text(text);
}

inline QString Name(QWidget* widget)
{
    return Accessible(widget, QAccessible::Name);
}

inline bool Unavailable(QWidget* button)
{
    return QAccessible::queryAccessibleInterface(button)->state().disabled;
}
