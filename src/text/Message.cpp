/*
 * Reads typed values back out of a message, prints them for diagnostics and takes a dying sender
 * off the bus. The typed getters do not convert: a stored true gives 0 from toInt. ToString walks
 * the info map and lets each value print itself through text.
 */
#include "text/Message.h"

#include "text/MessageCenter.h"

int MessageValue::toInt() const
{
    if (auto v = std::get_if<int>(&mValue))
        return *v;
    return 0;
}

bool MessageValue::toBool() const
{
    if (auto v = std::get_if<bool>(&mValue))
        return *v;
    return false;
}

QString MessageValue::toString() const
{
    if (auto v = std::get_if<QString>(&mValue))
        return *v;
    return QString();
}

QString MessageValue::text() const
{
    struct Text {
        QString operator()(std::monostate) const { return QString(); }
        QString operator()(int v) const { return QString::number(v); }
        QString operator()(bool v) const
        {
            return v ? QStringLiteral("True") : QStringLiteral("False");
        }
        QString operator()(const QString &v) const { return v; }
        QString operator()(const TextLineSet &v) const
        {
            return QStringLiteral("<%1 lines>").arg(v.size());
        }
        // std::any can be built from the other kinds too, so a kind without its own overload above
        // would compile and print as an object.
        QString operator()(const std::any &) const { return QStringLiteral("<object>"); }
    };
    return std::visit(Text{}, mValue);
}

Message Message::make(const MessageSender *sender, int kind)
{
    Message m(sender, sender);
    m.addInfo(1, kind);
    return m;
}

const MessageValue &Message::Info(int key) const
{
    static const MessageValue none;
    auto it = mInfo.find(key);
    return it == mInfo.end() ? none : it->second;
}

QString Message::ToString() const
{
    const QString endOfLine = QStringLiteral("\n");
    QString out = QStringLiteral("Type: ") +
                  QString::asprintf("%p", static_cast<const void *>(mType)) + endOfLine;
    for (const auto &[key, value] : mInfo)
        out += QString::number(key) + QStringLiteral(": ") + value.text() + endOfLine;
    return out;
}

MessageSender::~MessageSender()
{
    // The derived parts are already destroyed here, so the bus may use the pointer only as a key.
    MessageCenter::senderGone(this);
}
