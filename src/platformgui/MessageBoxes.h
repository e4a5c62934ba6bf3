#pragma once
// Modal message boxes and questions, addressed by the classic button-and-icon codes.
//
// Code = icon + buttons + default button:
//   icon     16 stop, 32 question, 48 caution, 64 note (0 counts as 64)
//   buttons  0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel
//   default  +256 second button, +512 third button (else the first)
// Answers: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.

#include "platform/Service.h"

#include <QList>
#include <QString>

namespace platform
{

// What one code asks for, decoded.
struct MessageBoxCode {
    int icon = 64;         // 16, 32, 48 or 64
    int buttons = 0;       // 0..5 as above
    int defaultButton = 0; // index into answers()
    QList<int> answers;    // answer codes of the buttons, first to last

    static MessageBoxCode decode(int code);
    // The answer the default button gives (what Return would press).
    int defaultAnswer() const;
};

class MessageBoxes : public Service<MessageBoxes>
{
public:
    enum Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

    // Shows the text (always as plain text) and returns the answer code of the button pressed.
    virtual int show(const QString &text, int code, const QString &title) = 0;
    // A dialog with a message, an explanation below it and two buttons: the action button
    // (the default) answers Ok, the cancel button answers Cancel. Plain text, no icon. A
    // service that has no such dialog asks an OK/Cancel question of message and explanation.
    virtual int showDialog(const QString &message, const QString &explanation,
                           const QString &actionCaption, const QString &cancelCaption);

    static std::unique_ptr<MessageBoxes> makeDefault();
};

} // namespace platform
