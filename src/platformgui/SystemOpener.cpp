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

QUrl SystemOpener::webUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url(trimmed, QUrl::StrictMode);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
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
