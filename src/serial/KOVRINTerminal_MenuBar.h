#pragma once
// The terminal's menus: File (Close), Edit (Clear Input Buffer, a separator, Copy Input
// Buffer), the top-level command Refresh, and Options (the two sending options). One object
// holds the named actions for the whole run, so captions, check marks and enabled states are
// shared by every terminal window; each window's own QMenuBar shows these same actions. No
// entry has a keyboard shortcut.

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenuBar;

class KOVRINTerminal_MenuBar : public QObject
{
    Q_OBJECT
public:
    // The one instance, built on first use and kept until the application goes.
    static KOVRINTerminal_MenuBar &shared();

    // The entry of that name (a menu, an item, the separator or Refresh), or null.
    QAction *Child(const QString &name) const;

    // Fills bar with the four entries in order. beforeShow runs each time one of the bar's
    // menus is about to open.
    void ShowIn(QMenuBar *bar, const std::function<void()> &beforeShow) const;

private:
    explicit KOVRINTerminal_MenuBar(QObject *parent);
    void Constructor();
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();

    // Creates an entry with its name, caption and an empty shortcut; menuName names the menu
    // it belongs to (empty for a top-level entry).
    QAction *AddEntry(const QString &name, const QString &caption, const QString &menuName);

    struct Entry {
        QAction *action;
        QString menuName;
    };
    std::vector<Entry> entries; // in menu order
};
