/*
 * Decides, after a failed compilation or download, whether the chip type in the settings changes
 * and the work is repeated. Both entry points read a type from text and look in the shared globals
 * for an earlier choice that contradicts it. They then either show a conflict and restore the
 * type, or go through WasError_SilentlyChangeMode. The flags left behind let a later failure in
 * the same command end as a conflict instead of switching back and forth.
 */
#include "programming/ChipTypeChange.h"

#include "app/AllowedKovrin.h"
#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "programming/ChipTypes.h"
#include "programming/DownloadReport.h"
#include "programming/KovrinDriver.h"
#include "programming/KovrinGlobals.h"

namespace Kovrin
{

namespace
{

constexpr int kCaution = 48;
constexpr int kQuestionYesNo = 32 + 4;
constexpr int kAnswerNo = 7;

QString T(int id, const char *english)
{
    return Foreign::Foreign(id, QString::fromLatin1(english));
}

QString paragraph()
{
    return CrossPlatform::lineBreak() + CrossPlatform::lineBreak();
}

// WasError_Type without its trailing blank.
QString sentenceEnd(const QString &type)
{
    return WasError_Type(type).chopped(1);
}

void showDownloadConflict(const QString &programType, const QString &connectedType)
{
    // The pieces have no blanks next to the type because WasError_Type brings its own on both
    // sides: "a" + " KOVRIN-14G2 " + "but a".
    const QString text =
        T(11830, "There is a conflict between the program you are attempting to download and the "
                 "hardware connected.") +
        paragraph() + T(11831, "The program specifies a") + WasError_Type(programType) +
        T(11832, "but a") + WasError_Type(connectedType) + T(11833, "is connected.") + paragraph() +
        T(11834, "Please edit the #kovrin directive or connect a") + sentenceEnd(programType) +
        u'.';
    CrossPlatform::MsgBox(text, kCaution, T(11835, "Download conflict"));
}

void showProgramConflict(const QString &earlierType, const QString &thisType)
{
    const QString text = T(11839, "The program contains conflicting #kovrin directives.") +
                         paragraph() + T(11840, "Please edit the #kovrin") + u' ' +
                         earlierType.toUpper() + u' ' + T(11841, "or #kovrin") + u' ' +
                         thisType.toUpper() + u' ' + T(11842, "directive and try again.");
    CrossPlatform::MsgBox(text, kCaution, T(11843, "Program conflict"));
}

// Call it before the switch: the first sentence reads useKovrinType, which must still hold the old
// mode.
QString changeQuestion(const QString &connectedType)
{
    return T(11836, "The software is in") + WasError_Type(theApp().useKovrinType) +
           T(11837, "mode.") + paragraph() + T(11838, "The hardware connected is a") +
           sentenceEnd(connectedType) + u'.' + paragraph() + T(11827, "Change mode to") +
           WasError_Type(connectedType) + T(11828, "and try again?");
}

// Relies on useWasOriginalKovrinType having been stored before the command first changes the type;
// nothing here sets it.
void restoreType()
{
    theApp().useKovrinType = globals().useWasOriginalKovrinType;
}

bool acceptable(const QString &type)
{
    return IsAllowedKovrin(type) && WasError_ValidKovrinType(type);
}

} // namespace

bool WasError_SilentlyChangeMode(const QString &type, const QString &question, const QString &title)
{
    if (!acceptable(type))
        return false;
    // A single name becomes its pair, so with "28Q2 / 40Q2" in use a request for "40q2" finds no
    // difference below: the result is true and no repeat is asked for.
    const QString normalised = NormalisePairName(type);
    if (!question.isEmpty() && CrossPlatform::MsgBox(question, kQuestionYesNo, title) == kAnswerNo)
        return false;
    if (theApp().useKovrinType.compare(normalised, Qt::CaseInsensitive) != 0) {
        theApp().useKovrinType = normalised.toUpper();
        globals().flgRepeatCompilation = true;
    }
    return true;
}

bool ChangeModeForHashKovrin(const QString &message)
{
    if (!theApp().flgAllowHashKovrinAutoChange)
        return true;
    // A bare "#kovrin" yields an empty name, which the table does not hold, so it counts as an
    // ordinary error.
    const std::optional<QString> directive = DirectiveKovrinType(message);
    if (!directive || !WasError_ValidKovrinType(*directive))
        return true;
    Globals &g = globals();
    // The type in use was taken from the connected hardware earlier, so it stands for the hardware
    // in the message.
    if (g.flgChangedDownloadKovrin) {
        showDownloadConflict(*directive, theApp().useKovrinType);
        restoreType();
        return false;
    }
    if (g.flgHadHashKovrin) {
        showProgramConflict(g.useChangedKovrinTo, *directive);
        restoreType();
        return false;
    }
    // An accepted directive is remembered even when its type was already in use, and under the
    // name the program wrote, for a later conflict message.
    if (WasError_SilentlyChangeMode(*directive, QString(), QString())) {
        g.flgHadHashKovrin = true;
        g.useChangedKovrinTo = *directive;
    }
    return true;
}

bool WasError_SilentlyChangeMode_DownloadKovrin(const QString &report, int mode)
{
    if (!theApp().flgAllowDownloadKovrinAutoChange)
        return false;
    const std::optional<QString> connected = ConnectedKovrinType(report);
    if (!connected)
        return false;
    if (theApp().useKovrinType.compare(*connected, Qt::CaseInsensitive) == 0)
        return false;
    Globals &g = globals();
    // A directive rules out following the hardware, even one that caused no switch;
    // useHashKovrinInSource then supplies the name for the message.
    if (g.flgHadHashKovrin || !g.useHashKovrinInSource.isEmpty()) {
        if (!g.flgHadHashKovrin)
            g.useChangedKovrinTo = g.useHashKovrinInSource;
        showDownloadConflict(g.useChangedKovrinTo, *connected);
        restoreType();
        return true;
    }
    // A chip this edition does not know or allow is not offered: the failure report shows.
    if (!acceptable(*connected))
        return false;
    const bool switched = WasError_SilentlyChangeMode(*connected, changeQuestion(*connected),
                                                      T(11829, "Download Failed"));
    // An accepted switch to another type has just asked for a repeated compilation; a calibration
    // withdraws that and repeats its wizard instead.
    if (mode == ModeAdcCalibration || mode == ModeAdc10Calibration) {
        if (switched)
            g.flgRepeatAdcWizard = true;
        g.flgRepeatCompilation = false;
    } else if (switched) {
        g.flgChangedDownloadKovrin = true;
    }
    return true;
}

} // namespace Kovrin
