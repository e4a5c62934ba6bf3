#pragma once
// The one failure the text model raises itself: an access at a position outside the text.

#include <QString>

#include <stdexcept>

class OutOfBoundsException : public std::out_of_range
{
public:
    explicit OutOfBoundsException(const QString &message)
        : std::out_of_range(message.toStdString()), mMessage(message)
    {
    }
    const QString &Message() const { return mMessage; }

private:
    QString mMessage;
};
