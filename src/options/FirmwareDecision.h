#pragma once
// What the Mode page does with the answer of a firmware check: nothing, show it, or ask
// whether to switch the chip pop-up to the row of the chip that answered.

#include <QString>
#include <QStringList>

struct FirmwareDecision {
    enum Kind { Nothing, Show, Ask };
    Kind kind = Nothing;
    // The row asked about (Ask only).
    int row = -1;

    bool operator==(const FirmwareDecision &) const = default;
};

// report: the firmware check's answer, empty when it has already told the user what went
// wrong. autoChange: whether the settings allow offering the change. rows: the chip pop-up's
// rows ("KOVRIN-" + chip type); currentRow: the selected one, -1 for none.
//
// The answer is recognised by the words it was composed with (the translated "Found" and
// " KOVRIN-"), so a translated answer is offered the change as an English one is. Its chip
// ends at the first blank; a single chip of a 28/40 pair stands for the pair's row. Only the
// first row of that chip is asked about; the selected chip and a chip without a row are shown.
FirmwareDecision DecideFirmwareReport(const QString &report, bool autoChange,
                                      const QStringList &rows, int currentRow);
