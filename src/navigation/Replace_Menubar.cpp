/*
 * Builds one Edit menu whose three actions look up the focused line edit when they are triggered,
 * not when they are made, so the same menu serves whichever field is active. With no line edit in
 * focus a command does nothing. The menu has no parent widget, so the destructor deletes it, and
 * its actions go with it.
 */
#include "navigation/Replace_Menubar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace
{

QLineEdit *focusedLineEdit()
{
    QWidget *focus = QApplication::focusWidget();
    // An editable combo box holds the focus on behalf of its inner line edit; one that is not
    // editable gives null.
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(focus);
}

template <class Command>
QAction *editAction(QMenu *menu, const char *name, const QString &caption,
                    const QKeySequence &shortcut, Command command)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, menu, [command] {
        if (QLineEdit *edit = focusedLineEdit())
            (edit->*command)();
    });
    return action;
}

} // namespace

Replace_Menubar &Replace_Menubar::shared()
{
    // The pointer turns null when the application object deletes the instance.
    static QPointer<Replace_Menubar> instance;
    if (!instance)
        instance = new Replace_Menubar(QCoreApplication::instance());
    return *instance;
}

Replace_Menubar::Replace_Menubar(QObject *parent)
    : QObject(parent), EditMenu(new QMenu(QStringLiteral("&Edit"))),
      EditCut(editAction(EditMenu, "EditCut", QStringLiteral("Cu&t"),
                         QKeySequence(Qt::CTRL | Qt::Key_X), &QLineEdit::cut)),
      EditCopy(editAction(EditMenu, "EditCopy", QStringLiteral("&Copy"),
                          QKeySequence(Qt::CTRL | Qt::Key_C), &QLineEdit::copy)),
      EditPaste(editAction(EditMenu, "EditPaste", QStringLiteral("&Paste"),
                           QKeySequence(Qt::CTRL | Qt::Key_V), &QLineEdit::paste))
{
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
}

Replace_Menubar::~Replace_Menubar()
{
    delete EditMenu;
}
