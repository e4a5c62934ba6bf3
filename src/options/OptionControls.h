#pragma once
// Small adapters that give the options window's Qt controls the behaviour its handlers rely
// on: a change from code raises the same signal as the user's change, rows added to a pop-up
// leave the selection alone, typing limits never cut or pad text set from code, and a text
// field reports each key before it acts on it.

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>

class QRegularExpression;

// A pop-up menu. Rows are added with signals blocked, keeping the selection (none in a new
// pop-up), so that selecting any row from code afterwards raises currentIndexChanged.
class PopupMenu : public QComboBox
{
    Q_OBJECT

public:
    explicit PopupMenu(QWidget *parent = nullptr);

    void AddRow(const QString &text);
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }
};

// A text field. KeyDown sees every key before the field acts on it and never eats it; the
// key is the text it types, "\r" for Return and "\x03" for the keypad's Enter.
class TextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextField(QWidget *parent = nullptr);

    // Typing (and pasting) is held to texts that match; setText is never cut or padded. A
    // longer text set from code stays whole and may be shortened, never lengthened, by typing.
    void setTypingLimit(const QRegularExpression &allowed);

    // Hides QLineEdit::setText so that the typing limit knows the text comes from code.
    void setText(const QString &text);
    bool settingText() const { return mSettingText; }

    std::function<bool(const QString &key)> KeyDown;

    static QString keyText(int key, Qt::KeyboardModifiers modifiers, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mSettingText = false;
};

// The tab panel. Lays its pages out on request, so that controls can be placed on them
// before the window is first shown.
class OptionsTabPanel : public QTabWidget
{
    Q_OBJECT

public:
    explicit OptionsTabPanel(QWidget *parent = nullptr);

    // Gives every page the rectangle the tab panel shows it in.
    void layOutPages();
};

namespace OptionControls
{

// The control's own flags, whatever its parents and whether the window is shown.
inline bool ownVisible(const QWidget *control)
{
    return !control->isHidden();
}
inline bool ownEnabled(const QWidget *control)
{
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

// "SmallSystem": the application's font two points smaller.
QFont smallSystemFont();

} // namespace OptionControls
