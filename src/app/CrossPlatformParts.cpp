// Chip part names of CrossPlatform.
#include "app/CrossPlatform.h"

#include "app/Foreign.h"

#include <QStringList>

#include <array>

namespace CrossPlatform
{

namespace
{

// One row of the table: the name looked up, its part lines, and the note for a part no longer
// made. The note is read only when noteId is not 0, so rows with 0 may leave it null.
struct PartEntry {
    const char *chipType;
    QStringList parts;
    int noteId; // 0: still made
    const char *note;
};

// The part lines keep their exact blanks: the options window shows them as they stand.
const std::array<PartEntry, 19> &partTable()
{
    // Built on the first call and kept, so the returned reference stays valid. The count must
    // match the rows: too many rows will not compile, and too few leave trailing entries with a
    // null chipType.
    static const std::array<PartEntry, 19> table{{
        {"08", {"PIC12F629"}, 11816, "Discontinued part - use 08G2 in new designs"},
        {"08G", {"PIC12F683"}, 11816, "Discontinued part - use 08G2 in new designs"},
        {"08G2", {"KOVRIN-08G2+"}, 0, nullptr},
        {"08G2LP", {"KOVRIN-08G2"}, 0, nullptr},
        {"14G", {"PIC16F684"}, 11817, "Discontinued part - use 14G2 in new designs"},
        {"14G2", {"KOVRIN-14G2"}, 0, nullptr},
        {"18", {"PIC16F627"}, 11818, "Discontinued part - use 18G2 in new designs"},
        {"18E", {"PIC16F819"}, 11818, "Discontinued part - use 18G2 in new designs"},
        {"18G", {"PIC16F819"}, 11818, "Discontinued part - use 18G2 in new designs"},
        {"18G2", {"KOVRIN-18G2"}, 0, nullptr},
        {"18Q", {"PIC16F88"}, 11818, "Discontinued part - use 18G2 in new designs"},
        {"20G", {"PIC16F677"}, 11819, "Discontinued part - use 20G2 in new designs"},
        {"20G2", {"KOVRIN-20G2"}, 0, nullptr},
        {"20Q2", {"PIC18F14K22"}, 0, nullptr},
        {"28", {"PIC16F872"}, 11820, "Discontinued part - use 28Q1 in new designs"},
        {"28E", {"PIC16F872"}, 11820, "Discontinued part - use 28Q1 in new designs"},
        {"28Q / 40Q",
         {"PIC16F873A ( 28Q )", "PIC16F874A ( 40Q )"},
         11821,
         "Discontinued parts - use 28Q1/40Q1 in new designs"},
        {"28Q1 / 40Q1", {"PIC16F886 ( 28Q1 )", "PIC16F887 ( 40Q1 )"}, 0, nullptr},
        {"28Q2 / 40Q2",
         {"PIC18F25K22 ( 28Q2 )", "PIC18F45K22 ( 40Q2 )", "PIC18F2520   ( 28Q2-5V )",
          "PIC18F4520   ( 40Q2-5V )", "PIC18F25K20 ( 28Q2-3V )", "PIC18F45K20 ( 40Q2-3V )"},
         0,
         nullptr},
    }};
    return table;
}

} // namespace

QString GetPicMicroName(const QString &chipType)
{
    for (const PartEntry &entry : partTable()) {
        // The whole name must match, case aside: "08g2" finds "08G2", while the paired rows answer
        // only to their full text, such as "28Q / 40Q".
        if (chipType.compare(QLatin1String(entry.chipType), Qt::CaseInsensitive) != 0)
            continue;
        // For "08" this builds PIC12F629, an empty line and note 11816, whose English text is
        // handed in as the fallback; "08G2" gives its one part line alone.
        QString text = entry.parts.join(lineBreak());
        if (entry.noteId != 0)
            text +=
                lineBreak() + lineBreak() + Foreign::Foreign(entry.noteId, QString::fromUtf8(entry.note));
        return text;
    }
    return Foreign::Foreign(11583, QStringLiteral("Unknown"));
}

} // namespace CrossPlatform
