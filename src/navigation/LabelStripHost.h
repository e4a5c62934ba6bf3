#pragma once
// What the label strip and its pop-up entries need of the editor window that owns them: the
// window's label list and the edit control a label jump works on. The editor window
// implements it; the strip finds it behind its calledByForm window.

#include <QString>

#include <map>
#include <memory>

class CodeEditField;

// The 1-based line that defines a label to the label's name with its colon, in ascending
// lines (position 0 is the first label of the program). Null: no compile has made one yet.
using LabelDict = std::shared_ptr<std::map<int, QString>>;

class LabelStripHost
{
public:
    virtual ~LabelStripHost() = default;

    virtual LabelDict labelDict() const = 0;
    // The window's edit control; null when it has none (any more).
    virtual CodeEditField *labelJumpField() const = 0;
};
