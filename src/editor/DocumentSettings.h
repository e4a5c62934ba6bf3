#pragma once
// The edit-control settings a window takes from App: one write per row, in a fixed order,
// each value already read from its settings text and kept within what the control can show.
// The list is made apart from the control, so the order and the values can be looked at.

#include <QColor>
#include <QList>
#include <QString>

#include <memory>
#include <variant>

class App;
class CodeEditField;
class HighlightDefinition;

namespace DocumentSettings
{

using Value = std::variant<QColor, QString, int, bool, std::shared_ptr<HighlightDefinition>>;

struct Write {
    // The edit-control property written: "TextColor", "TabWidth", ...
    QString property;
    Value value;
};

// The 29 writes, in order.
QList<Write> From(const App &app);
// Gives the control one write.
void Apply(CodeEditField &field, const Write &write);

// The whole number a settings text begins with ("12.7pt" gives 12), 0 when it begins with
// none; a number beyond the range of int gives its nearest end.
int NumberOfText(const QString &text);

} // namespace DocumentSettings
