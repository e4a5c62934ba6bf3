#include "platformgui/PageSetupDefaults.h"

#include <QLocale>
#include <QPageSize>
#include <QSize>

namespace platform
{

namespace
{

// Letter where the locale measures in inches, A4 elsewhere: the paper a printer of that
// locale defaults to.
class LocalePaper final : public PageSetupDefaults
{
public:
    int Width() const override
    {
        const bool imperial = QLocale().measurementSystem() != QLocale::MetricSystem;
        const QPageSize paper(imperial ? QPageSize::Letter : QPageSize::A4);
        return paper.sizePoints().width();
    }
};

} // namespace

std::unique_ptr<PageSetupDefaults> PageSetupDefaults::makeDefault()
{
    return std::make_unique<LocalePaper>();
}

} // namespace platform
