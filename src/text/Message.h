#pragma once
// One message of the bus: who sent it, the type that selects its receivers, and its info:
// integer keys with typed values. Key 1 holds the kind, keys 2 and 3 the arguments or the
// answer of a request.

#include <QString>

#include <any>
#include <concepts>
#include <map>
#include <memory>
#include <unordered_set>
#include <variant>

class TextLine;
class MessageSender;

// The lines of a symbol removal; shared, so a queued message never points at a freed line.
using TextLineSet = std::unordered_set<std::shared_ptr<TextLine>>;

// A value stored under one info key. Null when nothing was stored.
class MessageValue
{
public:
    MessageValue() = default;
    MessageValue(bool value) : mValue(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) MessageValue(T value) : mValue(static_cast<int>(value)) {}
    MessageValue(const QString &value) : mValue(value) {}
    MessageValue(const char *value) : mValue(QString::fromUtf8(value)) {}
    MessageValue(TextLineSet value) : mValue(std::move(value)) {}
    // Any other object, held by shared ownership.
    template <class T> static MessageValue object(std::shared_ptr<T> value)
    {
        MessageValue v;
        if (value)
            v.mValue = std::any(std::move(value));
        return v;
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(mValue); }
    bool isInt() const { return std::holds_alternative<int>(mValue); }
    bool isBool() const { return std::holds_alternative<bool>(mValue); }
    bool isString() const { return std::holds_alternative<QString>(mValue); }
    // 0, false, "" or no lines when the value is of another kind.
    int toInt() const;
    bool toBool() const;
    QString toString() const;
    const TextLineSet *lines() const { return std::get_if<TextLineSet>(&mValue); }
    template <class T> std::shared_ptr<T> toObject() const
    {
        if (auto a = std::get_if<std::any>(&mValue))
            if (auto p = std::any_cast<std::shared_ptr<T>>(a))
                return *p;
        return nullptr;
    }
    // The text form of the diagnostics dump.
    QString text() const;

private:
    std::variant<std::monostate, int, bool, QString, TextLineSet, std::any> mValue;
};

class Message
{
public:
    // Every sender of the program passes itself as both type and sender.
    Message(const MessageSender *type, const MessageSender *sender)
        : mType(type), mMessageSender(sender)
    {
    }
    // Shorthand for a message of a sender with its kind under key 1.
    static Message make(const MessageSender *sender, int kind);

    void addInfo(int key, MessageValue value) { mInfo[key] = std::move(value); }
    // The value under key; a null value when there is none.
    const MessageValue &Info(int key) const;
    int InfoCount() const { return static_cast<int>(mInfo.size()); }
    const MessageSender *MessageType() const { return mType; }
    const MessageSender *Sender() const { return mMessageSender; }
    // The kind under key 1.
    int Kind() const { return Info(1).toInt(); }
    // "Type: <type>" and then one "key: value" line per info entry, in key order.
    QString ToString() const;

private:
    const MessageSender *mType;
    const MessageSender *mMessageSender;
    std::map<int, MessageValue> mInfo;
};

// Base of every object that sends on the bus. When a sender goes, its waiting messages and the
// registrations for it go too, so nothing is ever delivered for an object that no longer
// exists.
class MessageSender
{
protected:
    MessageSender() = default;
    MessageSender(const MessageSender &) {}
    MessageSender &operator=(const MessageSender &) { return *this; }
    ~MessageSender();
};
