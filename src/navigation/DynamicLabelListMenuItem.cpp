#include "navigation/DynamicLabelListMenuItem.h"

#include "navigation/CodeEditFieldSearch.h"
#include "navigation/LabelStripHost.h"
#include "navigation/Search.h"

DynamicLabelListMenuItem::DynamicLabelListMenuItem(QWidget *editor, const QString &text,
                                                   QObject *parent)
    : QAction(parent), calledByForm(editor), mText(text)
{
    // A label is shown as it is: an ampersand is no mnemonic mark.
    setText(QString(text).replace(QLatin1Char('&'), QLatin1String("&&")));
    setEnabled(true);
}

bool DynamicLabelListMenuItem::Event_Action()
{
    auto *host = dynamic_cast<LabelStripHost *>(calledByForm.data());
    CodeEditField *field = host ? host->labelJumpField() : nullptr;
    if (!field)
        return true;
    CodeEditFieldSearch editor(*field);
    // Forced: the window's text is scanned afresh for the defining line every time.
    Search::FindFirstFromCodeExplorer(editor, nullptr, 0, QStringLiteral("Label"),
                                      mText.chopped(mText.isEmpty() ? 0 : 1),
                                      QStringLiteral(":"), true);
    return true;
}
