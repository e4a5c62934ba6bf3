#include "platformgui/SystemOpener.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace platform
{

namespace
{

class QtSystemOpener final : public SystemOpener
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

bool SystemOpener::openFile(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    return current().openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

namespace
{

// true when the text begins with a URL scheme of its own ("https:", "mailto:"). A host with
// a port ("example.org:8080/x") is no scheme: digits follow its colon.
bool hasScheme(const QString &text)
{
    const int colon = int(text.indexOf(u':'));
    if (colon <= 0)
        return false;
    for (int i = 0; i < colon; ++i) {
        const char16_t c = text[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool later = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!letter && !(i > 0 && later))
            return false;
    }
    return !(colon + 1 < text.size() && text[colon + 1].isDigit());
}

} // namespace

QUrl SystemOpener::webUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    // An address written as host and path is taken as a secure web page.
    const QUrl url = hasScheme(trimmed)
                         ? QUrl(trimmed, QUrl::StrictMode)
                         : QUrl(QStringLiteral("https://") + trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

bool SystemOpener::openWebAddress(const QString &address)
{
    const QUrl url = webUrl(address);
    return url.isValid() && current().openUrl(url);
}

std::unique_ptr<SystemOpener> SystemOpener::makeDefault()
{
    return std::make_unique<QtSystemOpener>();
}

} // namespace platform
