#pragma once
// Failures show text lists as text.

#include <QStringList>

#include <ostream>

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{' << texts.join(QStringLiteral(" | ")).toStdString() << '}';
}
