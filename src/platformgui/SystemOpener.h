#pragma once
// Hands a document or a web address to the system: the default viewer for a file, the
// browser for an address. Nothing waits for the other program.

#include "platform/Service.h"

#include <QString>
#include <QUrl>

namespace platform
{

class SystemOpener : public Service<SystemOpener>
{
public:
    // Asks the system to open an already checked URL; false when the system refuses.
    virtual bool openUrl(const QUrl &url) = 0;

    // Opens an existing local file with its default application. Anything that is not an
    // existing file is refused without asking the system.
    static bool openFile(const QString &path);
    // Opens an http or https address in the browser. An address written without a scheme
    // ("host/path") is taken as https. Other schemes and empty texts are refused.
    static bool openWebAddress(const QString &address);
    // The URL openWebAddress would hand over, or an invalid URL when it refuses.
    static QUrl webUrl(const QString &address);

    static std::unique_ptr<SystemOpener> makeDefault();
};

} // namespace platform
