#pragma once
// The platform's colour chooser: shown modally with a starting colour and a prompt. The
// answer is the chosen colour, or an invalid colour when the user cancelled. Tests replace
// it with scripted answers.

#include "platform/Service.h"

#include <QColor>
#include <QString>

namespace platform
{

class ColorChooser : public Service<ColorChooser>
{
public:
    virtual QColor chooseColor(const QColor &start, const QString &prompt) = 0;

    static std::unique_ptr<ColorChooser> makeDefault();
};

} // namespace platform
