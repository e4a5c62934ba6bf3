/*
 * Keeps the terminal's menu entries as one flat list of shared actions and lays that list out on a
 * window's menu bar. The Untitled steps fill the list through AddEntry, where an item carries the
 * name of the menu it belongs to. Child searches the list by object name, and ShowIn walks it
 * once, front to back, to fill a bar.
 */
#include "serial/KOVRINTerminal_MenuBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

KOVRINTerminal_MenuBar &KOVRINTerminal_MenuBar::shared()
{
    // A child of the application, so its actions go before the application does.
    static QPointer<KOVRINTerminal_MenuBar> instance;
    // The QPointer turns null when the application deletes its child, so a later call builds a new
    // object instead of returning a dangling one.
    if (!instance)
        instance = new KOVRINTerminal_MenuBar(QCoreApplication::instance());
    return *instance;
}

KOVRINTerminal_MenuBar::KOVRINTerminal_MenuBar(QObject *parent) : QObject(parent)
{
    Constructor();
}

void KOVRINTerminal_MenuBar::Constructor()
{
    // The order of these calls is the order on the bar: File, Edit, Refresh, Options.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

void KOVRINTerminal_MenuBar::Untitled0()
{
    AddEntry(QStringLiteral("FileMenu"), QStringLiteral("&File"), {});
    AddEntry(QStringLiteral("FileClose"), QStringLiteral("Close"), QStringLiteral("FileMenu"));
}

void KOVRINTerminal_MenuBar::Untitled1()
{
    const QString menu = QStringLiteral("EditMenu");
    AddEntry(menu, QStringLiteral("&Edit"), {});
    AddEntry(QStringLiteral("EditClearInputBuffer"), QStringLiteral("Clear Input Buffer"), menu);
    // A separator: a caption would show beside its line.
    AddEntry(QStringLiteral("UntitledMenu0"), QString(), menu)->setSeparator(true);
    AddEntry(QStringLiteral("EditCopyInputBuffer"), QStringLiteral("Copy Input Buffer"), menu);
}

void KOVRINTerminal_MenuBar::Untitled2()
{
    AddEntry(QStringLiteral("RefreshMenu"), QStringLiteral("Refresh"), {});
}

void KOVRINTerminal_MenuBar::Untitled3()
{
    const QString menu = QStringLiteral("OptionsMenu");
    AddEntry(menu, QStringLiteral("Options"), {});
    AddEntry(QStringLiteral("OptionsAdd5msDelay"),
             QStringLiteral("Add 5ms delay between sent bytes"), menu)
        ->setCheckable(true);
    AddEntry(QStringLiteral("OptionsAddCrOnSend"), QStringLiteral("Add <CR> on send"), menu)
        ->setCheckable(true);
}

QAction *KOVRINTerminal_MenuBar::AddEntry(const QString &name, const QString &caption,
                                          const QString &menuName)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(QKeySequence());
    // A menu's own entry has to be added before its items, because ShowIn puts an item into the
    // menu it opened last and does not compare menuName with that menu.
    entries.push_back({action, menuName});
    return action;
}

QAction *KOVRINTerminal_MenuBar::Child(const QString &name) const
{
    for (const Entry &entry : entries) {
        if (entry.action->objectName() == name)
            return entry.action;
    }
    return nullptr;
}

void KOVRINTerminal_MenuBar::ShowIn(QMenuBar *bar, const std::function<void()> &beforeShow) const
{
    QMenu *menu = nullptr;
    for (const Entry &entry : entries) {
        if (!entry.menuName.isEmpty()) {
            // An item that follows no open menu is left out of the bar.
            if (menu)
                menu->addAction(entry.action);
            continue;
        }
        // An entry is a menu when another entry names it: FileClose names "FileMenu", so that
        // becomes a menu, while nothing names "RefreshMenu", so that becomes a command.
        const bool hasItems = std::any_of(entries.begin(), entries.end(), [&](const Entry &e) {
            return e.menuName == entry.action->objectName();
        });
        if (!hasItems) {
            // A top-level command: choosing the entry itself runs it.
            bar->addAction(entry.action);
            menu = nullptr;
            continue;
        }
        // The bar's own menu shows the shared entry's caption, now and after every change.
        QAction *title = entry.action;
        menu = bar->addMenu(title->text());
        menu->setObjectName(title->objectName());
        // With the menu as context object the connection ends when the window's menu is destroyed,
        // although the shared action lives on.
        QObject::connect(title, &QAction::changed, menu,
                         [menu, title] { menu->setTitle(title->text()); });
        QObject::connect(menu, &QMenu::aboutToShow, menu, beforeShow);
    }
}
