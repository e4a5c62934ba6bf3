#pragma once
// The one menu model every editor window shows: five menus of named QActions, built once.
// Each window's QMenuBar shows these same QMenus, so hiding, enabling, checking and
// captioning an item holds in every window. A choice goes to the front editor window's
// handler of that name, else to the application's handler of that name.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class KOVRINEditor_MenuBar : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Menu, Submenu, Item, Separator, Quit, Hidden };

    // One row of the menu structure, in menu order.
    struct ItemRow {
        const char *name;
        const char *caption;
        const char *shortcut; // as the menus write it: "Cmd+Shift+Z", "F5"; empty for none
        bool autoEnable;
        const char *parent; // empty for a menu head
        Kind kind;
    };
    static const QList<ItemRow> &table();

    // The shared instance, built on first use.
    static KOVRINEditor_MenuBar &instance();
    Q_DISABLE_COPY(KOVRINEditor_MenuBar)

    // The item of that name (a menu's or submenu's own action for its head); null when none.
    QAction *item(const QString &name) const;
    // The menu or submenu of that name; null when none.
    QMenu *menu(const QString &name) const;
    // The five menu heads, File first.
    QList<QMenu *> menus() const { return mMenus; }
    // The free tag of an item: empty as built; a removal list marks an item with "Hide".
    QString tag(const QString &name) const { return mTags.value(name); }
    void setTag(const QString &name, const QString &tag) { mTags.insert(name, tag); }
    // Drops the shared instance, so the next use builds the menus afresh; only while no
    // window shows them.
    static void discardInstance();

    // A menu bar for a window, showing the shared menus.
    QMenuBar *makeMenuBar(QWidget *window) const;

    // Who is asked first when an item is chosen: the front editor window, answering true when
    // it handled the name.
    void setWindowDispatch(std::function<bool(const QString &name)> dispatch);
    // The application's handler of an item, run when no window handled it.
    void setApplicationHandler(const QString &name, std::function<bool()> handler);
    // Runs a choice as the menus do: window first, then the application.
    void choose(const QString &name);

    // The Open shortcut goes only to one visible Open item: two visible actions with one
    // shortcut would fire neither.
    void resolveSharedShortcuts();

    // "Cmd+Shift+=" as Qt's key sequence text ("Ctrl+Shift+=").
    static QString qtShortcut(const QString &menuShortcut);

private:
    KOVRINEditor_MenuBar();
    void build();

    QHash<QString, QAction *> mItems;
    QHash<QString, QMenu *> mMenusByName;
    QHash<QString, QString> mTags;
    QList<QMenu *> mMenus;
    std::function<bool(const QString &)> mWindowDispatch;
    QHash<QString, std::function<bool()>> mApplicationHandlers;
};
