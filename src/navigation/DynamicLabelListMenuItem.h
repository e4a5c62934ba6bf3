#pragma once
// One entry of the label pop-up: a label's name with its colon, jumping to the line that
// defines the label in the editor window it was made for.

#include <QAction>
#include <QPointer>
#include <QString>
#include <QWidget>

class DynamicLabelListMenuItem : public QAction
{
    Q_OBJECT

public:
    // editor: the window whose edit control the jump works on (a LabelStripHost).
    DynamicLabelListMenuItem(QWidget *editor, const QString &text, QObject *parent = nullptr);

    // The label text as given, colon included (the action's text escapes ampersands).
    QString labelText() const { return mText; }

    // The label jump; nothing when the window has gone. Always true.
    bool Event_Action();

private:
    QPointer<QWidget> calledByForm;
    QString mText;
};
