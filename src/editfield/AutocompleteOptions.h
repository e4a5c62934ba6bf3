#pragma once
// The answer to one autocomplete question of the edit control: the candidate completions of a
// prefix and what they have in common. The host makes one per question; the control and its
// suggestion list share it through a shared_ptr and never copy it.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class AutocompleteOptions
{
public:
    AutocompleteOptions() = default;
    Q_DISABLE_COPY(AutocompleteOptions)

    // The part of Prefix after its last "." (the component being completed); the control
    // fills it once the answer has an option.
    QString CurrentPathComponent;
    // The longest text with which every option begins; filled by the host.
    QString LongestCommonPrefix;
    // The candidate words, in the host's order.
    QStringList Options;
    // The text asked about.
    QString Prefix;

    // The component of prefix being completed: all of it without a ".", empty when it ends
    // with one.
    static QString pathComponentOf(const QString &prefix);
};
