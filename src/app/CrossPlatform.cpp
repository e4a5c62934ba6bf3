// Line breaks, text utilities and keyboard queries of CrossPlatform.
#include "app/CrossPlatform.h"

#include "platformgui/Keyboard.h"

#include <algorithm>

namespace CrossPlatform
{

QString vbCr()
{
    return QStringLiteral("\r");
}
QString vbLf()
{
    return QStringLiteral("\n");
}
// LF alone, not CR LF: stored texts and reports rely on single-LF line breaks.
QString lineBreak()
{
    return vbLf();
}
QString vbTab()
{
    return QStringLiteral("\t");
}

bool AlphaNumeric(const QString &ch)
{
    if (ch.isEmpty() || ch == u"\\" || ch == u"/" || ch == u":")
        return false;
    const auto between = [&ch](QLatin1String low, QLatin1String high) {
        return QString::compare(ch, low, Qt::CaseInsensitive) >= 0 &&
               QString::compare(ch, high, Qt::CaseInsensitive) <= 0;
    };
    if (between(QLatin1String("a"), QLatin1String("z")) ||
        between(QLatin1String("0"), QLatin1String("9")))
        return true;
    return QStringLiteral("_-.").contains(ch, Qt::CaseInsensitive);
}

bool CharIsAlphaNumeric(const QString &ch, const QString &extra)
{
    if (ch.isEmpty())
        return false;
    return (QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz") + extra)
        .contains(ch, Qt::CaseInsensitive);
}

bool IsSameFilename(const QString &a, const QString &b)
{
    return a == b;
}

namespace
{
bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 32;
}
} // namespace

QString LTrimCrLf(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlankOrControl(text[start]))
        ++start;
    return text.mid(start);
}

QString TrimCrLf(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlankOrControl(text[end - 1]))
        --end;
    return LTrimCrLf(text.left(end));
}

void SetMid(QString &text, int position, const QString &replacement)
{
    const qsizetype length = text.size();
    const qsizetype at = std::clamp<qsizetype>(position, 1, length + 1);
    const qsizetype kept = length - at - replacement.size() + 1;
    text = text.left(at - 1) + replacement + (kept > 0 ? text.right(kept) : QString());
}

QString Substitute(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return text;
    QString result = text;
    return result.replace(find, replacement, Qt::CaseInsensitive);
}

QString SubstituteAll(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return text;
    // A replacement that holds find would match again in every pass and grow without end.
    const bool onePass = replacement.contains(find, Qt::CaseInsensitive);
    // Other replacements can still cascade for ever (ab -> bbaa in aab); one that shrinks the
    // text needs at most as many passes as the text has characters.
    qsizetype passesLeft = text.size() + 1;
    QString current = text;
    while (passesLeft-- > 0 && current.contains(find, Qt::CaseInsensitive)) {
        QString next = Substitute(current, find, replacement);
        if (next == current)
            break;
        current = std::move(next);
        if (onePass)
            break;
    }
    return current;
}

QString ConvertUnixToWindowsCrLf(const QString &text)
{
    QString result;
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            result += u"\r\n";
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            result += u"\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

namespace
{

// The control character the key types, for the keys whose typed character can stand in for
// the key state; 0 for every other key.
int typedCodeOf(int keyCode)
{
    switch (keyCode) {
    case 115: // Home
        return 1;
    case 116: // Page Up
        return 11;
    case 117: // forward Delete
        return 127;
    case 119: // End
        return 4;
    case 121: // Page Down
        return 12;
    case 123: // Left
        return 28;
    case 124: // Right
        return 29;
    case 125: // Down
        return 31;
    case 126: // Up
        return 30;
    default:
        return 0;
    }
}

} // namespace

bool AsyncKeyDown(const QString &key, int keyCode)
{
    if (platform::Keyboard::current().isKeyDown(keyCode))
        return true;
    const int typed = typedCodeOf(keyCode);
    return typed != 0 && !key.isEmpty() && key.front().unicode() == typed;
}

bool ControlKeyHeld()
{
    return platform::Keyboard::current().modifiers().testFlag(Qt::ControlModifier);
}

void VelmarRegistryLoad() {}

} // namespace CrossPlatform
