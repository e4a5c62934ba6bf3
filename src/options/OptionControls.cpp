#include "options/OptionControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

PopupMenu::PopupMenu(QWidget *parent) : QComboBox(parent)
{
}

void PopupMenu::AddRow(const QString &text)
{
    const int selected = currentIndex();
    const QSignalBlocker quiet(this);
    addItem(text);
    // QComboBox selects the first row added to an empty box; the pop-up keeps what it had.
    setCurrentIndex(selected);
}

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    installEventFilter(this);
}

namespace
{

// Refuses a typed change whose result does not match, except one that shortens a text the
// limit never allowed (a longer name set from code). Text set from code always passes, so
// the field stays valid and every later keystroke is judged.
class TypingLimit : public QValidator
{
public:
    TypingLimit(const QRegularExpression &allowed, TextField *field)
        : QValidator(field), allowed(QRegularExpression::anchoredPattern(allowed.pattern()),
                                     allowed.patternOptions()),
          field(field)
    {
        remember(field->text());
        connect(field, &QLineEdit::textChanged, this, &TypingLimit::remember);
    }

    State validate(QString &input, int &) const override
    {
        if (field->settingText() || allowed.match(input).hasMatch())
            return Acceptable;
        if (!lastAllowed && input.size() < lastLength)
            return Acceptable;
        return Invalid;
    }

private:
    void remember(const QString &text)
    {
        lastLength = text.size();
        lastAllowed = allowed.match(text).hasMatch();
    }

    QRegularExpression allowed;
    TextField *field;
    qsizetype lastLength = 0;
    bool lastAllowed = true;
};

} // namespace

void TextField::setTypingLimit(const QRegularExpression &allowed)
{
    setValidator(new TypingLimit(allowed, this));
}

void TextField::setText(const QString &text)
{
    mSettingText = true;
    QLineEdit::setText(text);
    mSettingText = false;
}

QString TextField::keyText(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (key == Qt::Key_Enter || (key == Qt::Key_Return && modifiers.testFlag(Qt::KeypadModifier)))
        return QString(QChar(3));
    if (key == Qt::Key_Return)
        return QString(QChar(13));
    return text;
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyPress && KeyDown) {
        const auto *key = static_cast<QKeyEvent *>(event);
        KeyDown(keyText(key->key(), key->modifiers(), key->text()));
    }
    return QLineEdit::eventFilter(watched, event);
}

OptionsTabPanel::OptionsTabPanel(QWidget *parent) : QTabWidget(parent)
{
}

void OptionsTabPanel::layOutPages()
{
    ensurePolished();
    // The same rectangle QTabWidget gives its page stack when it is shown.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    if (auto *stack = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        stack->setGeometry(contents);
    for (int i = 0; i < count(); ++i)
        widget(i)->setGeometry(0, 0, contents.width(), contents.height());
}

QFont OptionControls::smallSystemFont()
{
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() - 2);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() - 2);
    return font;
}
