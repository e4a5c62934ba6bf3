#pragma once
// A named thing found in one line (a label, a constant): its text, where its match starts in
// the line (character offset) and the kind that the syntax definition gives it.

#include <QString>

struct DocumentSymbol {
    DocumentSymbol() = default;
    DocumentSymbol(QString name, int offset, QString type)
        : Name(std::move(name)), Offset(offset), Type(std::move(type))
    {
    }

    QString Name;
    int Offset = 0;
    QString Type;

    bool operator==(const DocumentSymbol &) const = default;
};
