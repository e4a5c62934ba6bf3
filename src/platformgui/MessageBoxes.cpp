/*
 * Turns a classic message box code into a Qt message box and the button pressed back into a
 * classic answer number. show() decodes the code, adds one button for each answer in order, runs
 * the box and looks the clicked button up in that list. showDialog() has its own captions and
 * reduces the outcome to Ok or Cancel. Both put the arrow pointer up while the box runs.
 */
#include "platformgui/MessageBoxes.h"

#include "platformgui/MouseCursor.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform
{

MessageBoxCode MessageBoxCode::decode(int code)
{
    MessageBoxCode decoded;
    // The fields are cut out by bit masks. Code 292 is 256 + 32 + 4: icon 32, buttons 4 (Yes and
    // No) and default 1, which is No. An icon value outside the four known ones, such as 80,
    // becomes 64.
    const int icon = code & 0x70;
    decoded.icon = (icon == 16 || icon == 32 || icon == 48) ? icon : 64;
    decoded.buttons = code & 0x07;
    switch (decoded.buttons) {
    case 1:
        decoded.answers = {MessageBoxes::Ok, MessageBoxes::Cancel};
        break;
    case 2:
        decoded.answers = {MessageBoxes::Abort, MessageBoxes::Retry, MessageBoxes::Ignore};
        break;
    case 3:
        decoded.answers = {MessageBoxes::Yes, MessageBoxes::No, MessageBoxes::Cancel};
        break;
    case 4:
        decoded.answers = {MessageBoxes::Yes, MessageBoxes::No};
        break;
    case 5:
        decoded.answers = {MessageBoxes::Retry, MessageBoxes::Cancel};
        break;
    default:
        // Button values 6 and 7 land here as well as 0, so the stored value is reset to match the
        // single OK button.
        decoded.buttons = 0;
        decoded.answers = {MessageBoxes::Ok};
        break;
    }
    const int wanted = (code & 0x300) >> 8;
    // A default beyond the last button falls back to the first: 513 asks for the third of two
    // buttons and gets OK. This keeps the index valid for show(), which uses it unchecked.
    decoded.defaultButton = wanted < decoded.answers.size() ? wanted : 0;
    return decoded;
}

int MessageBoxCode::defaultAnswer() const
{
    // A MessageBoxCode that was never decoded has no answers; it gives Ok.
    return answers.value(defaultButton, MessageBoxes::Ok);
}

namespace
{

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case MessageBoxes::Cancel:
        return QMessageBox::Cancel;
    case MessageBoxes::Abort:
        return QMessageBox::Abort;
    case MessageBoxes::Retry:
        return QMessageBox::Retry;
    case MessageBoxes::Ignore:
        return QMessageBox::Ignore;
    case MessageBoxes::Yes:
        return QMessageBox::Yes;
    case MessageBoxes::No:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon boxIcon(int icon)
{
    switch (icon) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    default:
        return QMessageBox::Information;
    }
}

class QtMessageBoxes final : public MessageBoxes
{
public:
    int show(const QString &text, int code, const QString &title) override
    {
        const MessageBoxCode decoded = MessageBoxCode::decode(code);
        QMessageBox box(boxIcon(decoded.icon), title, text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        // Texts come from files and compiler output: never let them be read as markup.
        box.setTextFormat(Qt::PlainText);
        // Pairs each button with its answer in the order of decoded.answers, so that defaultButton
        // indexes both lists alike.
        QList<QPair<QAbstractButton *, int>> buttons;
        for (int answer : decoded.answers)
            buttons.append({box.addButton(standardButton(answer)), answer});
        box.setDefaultButton(qobject_cast<QPushButton *>(buttons[decoded.defaultButton].first));
        if (decoded.answers.contains(Cancel))
            box.setEscapeButton(box.button(QMessageBox::Cancel));

        // Lives until the function returns, so the earlier cursor comes back only after the box
        // has closed.
        ArrowWhileShown arrow;
        box.exec();
        for (const auto &[button, answer] : buttons)
            if (box.clickedButton() == button)
                return answer;
        // Reached when none of the added buttons was clicked. Without a Cancel button the last
        // answer stands in: No for Yes/No, Ignore for Abort/Retry/Ignore.
        return decoded.answers.contains(Cancel) ? int(Cancel) : decoded.answers.last();
    }

    int showDialog(const QString &message, const QString &explanation,
                   const QString &actionCaption, const QString &cancelCaption) override
    {
        QMessageBox box(QMessageBox::NoIcon, QString(), message, QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(explanation);
        QPushButton *action = box.addButton(actionCaption, QMessageBox::AcceptRole);
        QPushButton *cancel = box.addButton(cancelCaption, QMessageBox::RejectRole);
        box.setDefaultButton(action);
        box.setEscapeButton(cancel);

        ArrowWhileShown arrow;
        box.exec();
        // Anything but the action button counts as Cancel, closing the box included.
        return box.clickedButton() == action ? int(Ok) : int(Cancel);
    }
};

} // namespace

int MessageBoxes::showDialog(const QString &message, const QString &explanation,
                             const QString &, const QString &)
{
    // Code 1 is OK/Cancel with OK as the default. The captions go unused because show() has no
    // place for them.
    return show(message + QStringLiteral("\n\n") + explanation, 1, QString()) == Ok ? int(Ok)
                                                                                   : int(Cancel);
}

std::unique_ptr<MessageBoxes> MessageBoxes::makeDefault()
{
    return std::make_unique<QtMessageBoxes>();
}

} // namespace platform
