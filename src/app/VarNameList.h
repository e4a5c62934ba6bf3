#pragma once
// The user's names for the chip's variables, as the compiler's symbol report gives them:
// chip variable ("b1", "w0", "s_w1") to the name the program declares for it. Keys ignore
// letter case, so a key stored as "B1" is found as "b1". One list is shared by the editor
// window that filled it and the debug window that shows the names.

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class VarNameList
{
public:
    void insert(const QString &variable, const QString &name);
    bool contains(const QString &variable) const;
    // The name stored for the variable; empty when there is none.
    QString value(const QString &variable) const;
    void clear() { names_.clear(); }
    qsizetype size() const { return names_.size(); }
    bool isEmpty() const { return names_.isEmpty(); }
    // The keys in lower case.
    QStringList keys() const { return names_.keys(); }

private:
    static QString key(const QString &variable) { return variable.toLower(); }

    QHash<QString, QString> names_;
};

using VarNameListPtr = std::shared_ptr<VarNameList>;
