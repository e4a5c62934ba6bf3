/*
 * Keeps the chip-type names and turns the selected one into the compiler's file name and
 * description. Comparisons ignore letter case, and the 28/40-pin Q series are handled as pairs.
 * SetCompiler leaves its results in the shared globals, where the download stage picks up the
 * description and port.
 */
#include "programming/ChipTypes.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "programming/KovrinGlobals.h"

namespace Kovrin
{

const QStringList &AcceptedKovrinTypes()
{
    static const QStringList names = {
        "08",  "08G", "08G2", "08G2LP", "14G", "14G2", "18",  "18E",  "18G",
        "18G2", "18Q", "20G", "20G2", "20Q2", "28",  "28E",  "28Q", "28Q1",
        "28Q2", "40Q", "40Q1", "40Q2", "28Q / 40Q", "28Q1 / 40Q1", "28Q2 / 40Q2"};
    return names;
}

const QStringList &OfferedKovrinTypes()
{
    // The six single names of the Q pairs are left out here, though they are accepted: 25 - 6 =
    // 19.
    static const QStringList names = {
        "08",  "08G",  "08G2", "08G2LP", "14G", "14G2", "18",        "18E",         "18G",
        "18G2", "18Q", "20G",  "20G2",   "20Q2", "28",  "28E", "28Q / 40Q", "28Q1 / 40Q1",
        "28Q2 / 40Q2"};
    return names;
}

bool WasError_ValidKovrinType(const QString &type)
{
    for (const QString &name : AcceptedKovrinTypes())
        if (type.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString WasError_Type(const QString &type)
{
    return QStringLiteral(" KOVRIN-") + type.toUpper() + u' ';
}

QString NormalisePairName(const QString &type)
{
    static const QStringList series = {"28Q / 40Q", "28Q1 / 40Q1", "28Q2 / 40Q2"};
    // "40q2" matches the second half of the last pair and gives "28Q2 / 40Q2". A full pair name
    // matches neither half and falls through unchanged.
    for (const QString &pair : series) {
        const QStringList singles = pair.split(QStringLiteral(" / "));
        for (const QString &single : singles)
            if (type.compare(single, Qt::CaseInsensitive) == 0)
                return pair;
    }
    return type;
}

void SetCompiler(KovrinEditorHost *editor)
{
    Globals &g = globals();
    if (editor) {
        g.compilerPortName = theApp().usePortName;
        g.compilerKovrinType = theApp().useKovrinType;
        g.compilerKovrinRun = QStringLiteral("Default");
    }
    QString name = g.compilerKovrinType;
    // One compiler serves both chips of a pair, named after the first: "28Q2 / 40Q2" is cut to
    // "28Q2", giving "kovrin28Q2" before any extension. The description below keeps the full pair.
    if (name.contains(u' '))
        name = name.left(name.indexOf(u' ')).trimmed();
    if (name.contains(u'/'))
        name = name.left(name.indexOf(u'/')).trimmed();
    g.compilerExeName = CrossPlatform::AddExeExtension(QStringLiteral("kovrin") + name);
    g.compilerDesc = QStringLiteral("KOVRIN-") + g.compilerKovrinType.toUpper();
}

} // namespace Kovrin
