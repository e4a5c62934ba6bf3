// The Language page: twelve radio buttons pick the working language, which takes effect when
// the window closes; the test-language box switches the id prefixes at once.

#include "options/KOVRINOptions.h"

#include "app/App.h"
#include "app/Foreign.h"

#include <QButtonGroup>

namespace
{

// The language name of each radio button, by index.
const char *const kLanguageNames[] = {"English",  "French",   "Finnish", "Italian",
                                      "Estonian", "Welsh",    "Spanish", "German",
                                      "Swedish",  "Japanese", "Czech",   "Catalan"};

// A list is trimmed; it splits at commas when it holds one, else at blanks, and each piece is
// read the same way again. Empty pieces name nothing. No platform prefix is looked at: a
// piece "Mac:German" is just a name no radio button carries.
void collectLanguages(const QString &list, QList<int> &indexes)
{
    const QString trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return;
    QChar separator;
    if (trimmed.contains(QLatin1Char(',')))
        separator = QLatin1Char(',');
    else if (trimmed.contains(QLatin1Char(' ')))
        separator = QLatin1Char(' ');
    if (separator.isNull()) {
        indexes.append(KOVRINOptions::GetOptLanguageIndex(trimmed));
        return;
    }
    for (const QString &piece : trimmed.split(separator))
        collectLanguages(piece, indexes);
}

} // namespace

int KOVRINOptions::GetOptLanguageIndex(const QString &name)
{
    for (int i = 0; i < int(std::size(kLanguageNames)); ++i) {
        if (name.compare(QLatin1String(kLanguageNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

QList<int> KOVRINOptions::LanguageIndexesNamed(const QString &list)
{
    QList<int> indexes;
    collectLanguages(list, indexes);
    return indexes;
}

void KOVRINOptions::EnableLanguages(const QString &list)
{
    for (const int index : LanguageIndexesNamed(list))
        moptLanguage.at(index)->setEnabled(true);
}

void KOVRINOptions::BindLanguageEvents()
{
    connect(moptLanguageGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            optLanguage_Action(id);
    });
    connect(mchkTestLanguage, &QCheckBox::toggled, this, &KOVRINOptions::chkTestLanguage_Action);
}

void KOVRINOptions::optLanguage_Action(int index)
{
    useLanguage = QString::fromLatin1(kLanguageNames[index]);
}

// Acts at once, in the language in force: the working language waits for the close.
void KOVRINOptions::chkTestLanguage_Action()
{
    if (mchkTestLanguage->isHidden())
        return;
    App &app = theApp();
    app.numTestLanguage = mchkTestLanguage->isChecked() ? 1 : -1;
    OptionsCaller *caller = calledByForm();
    Foreign::SetLanguage(app.useLanguage, 2, caller ? caller->editorWindow() : nullptr);
}
