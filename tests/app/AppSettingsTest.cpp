#include "app/AppSettings.h"

#include "AppTestSupport.h"

#include <QSet>

#include <variant>

namespace
{

using namespace ostrel::test;

// A value unlike the row's default, different for every row.
AppSetting::Value distinctValue(const AppSetting &row, int index)
{
    return std::visit(
        [&](auto member) -> AppSetting::Value {
            using T = std::remove_reference_t<decltype(App().*member)>;
            if constexpr (std::is_same_v<T, QString>) {
                // A language the translation knows, so reading it back keeps it.
                if (qstrcmp(row.key, "Language") == 0)
                    return QStringLiteral("German");
                return QStringLiteral("v%1 %2").arg(index).arg(QLatin1String(row.key));
            } else if constexpr (std::is_same_v<T, bool>) {
                const auto *fixed = std::get_if<AppSetting::Value>(&row.defaultValue);
                return fixed ? !std::get<bool>(*fixed) : true;
            } else if constexpr (std::is_same_v<T, int>) {
                // The left margin is kept within the options slider's 0 to 100.
                if (qstrcmp(row.key, "LeftMargin") == 0)
                    return 50 + index % 40;
                return 1000 + index;
            } else {
                return QColor::fromRgb(0x010203 * (index + 1) & 0xFFFFFF);
            }
        },
        row.member);
}

void assign(App &app, const AppSetting &row, const AppSetting::Value &value)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(app.*member)>;
            app.*member = std::get<T>(value);
        },
        row.member);
}

AppSetting::Value valueIn(const App &app, const AppSetting &row)
{
    return std::visit([&](auto member) { return AppSetting::Value(app.*member); }, row.member);
}

TEST_F(AppStart, EveryRowOfTheSettingsTableHasItsOwnKey)
{
    QSet<QString> keys;
    for (const AppSetting &row : appSettings()) {
        const QString where = QLatin1String(row.section) +
                              (row.forMac ? QLatin1String(" for Mac") : QLatin1String()) +
                              QLatin1Char('/') + QLatin1String(row.key);
        EXPECT_FALSE(keys.contains(where)) << where.toStdString();
        keys.insert(where);
    }
}

// Each row of the table written with a value of its own comes back in that row's member, and
// the file holds it under the row's section and key.
TEST_F(AppStart, EveryRowOfTheSettingsTableRoundTripsThroughTheFile)
{
    app->LoadOptions();
    const auto rows = appSettings();
    for (int i = 0; i < int(rows.size()); ++i)
        if (!rows[size_t(i)].written)
            assign(*app, rows[size_t(i)], distinctValue(rows[size_t(i)], i));
    ASSERT_TRUE(app->SaveOptions());
    const QString written = QString::fromUtf8(readFile(preferences("ostrel.ini")));

    App reloaded;
    Settings::Reset();
    readAppSettings(reloaded);
    for (int i = 0; i < int(rows.size()); ++i) {
        const AppSetting &row = rows[size_t(i)];
        SCOPED_TRACE(row.key);
        const QString section = QStringLiteral("[%1%2]").arg(
            QLatin1String(row.section), row.forMac ? QStringLiteral(" for Mac") : QString());
        const qsizetype start = written.indexOf(section + QLatin1Char('\n'));
        ASSERT_GE(start, 0) << section.toStdString();
        const qsizetype end = written.indexOf(QLatin1String("\n["), start + 1);
        const QString body = written.mid(start, end < 0 ? -1 : end - start);
        EXPECT_TRUE(body.contains(QLatin1Char('\n') + QLatin1String(row.key) + QLatin1Char('=')))
            << body.toStdString();
        if (!row.written) {
            EXPECT_TRUE(valueIn(reloaded, row) == valueIn(*app, row));
        }
    }
}

// Numbers that the options window cannot set (a damaged or hand-edited file) give way to
// their defaults, so the text stays on screen and the explorer in the window; the largest
// values the options can set are kept.
TEST_F(AppStart, NumbersOutsideWhatTheOptionsCanSetTakeTheirDefaults)
{
    const struct {
        const char *fixture;
        int leftMargin;
        const char *explorerWidth, *fontSize;
    } cases[] = {
        {"damaged-values.ini", 5, "142", ""},
        {"edge-values.ini", 100, "999", "72"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        restartWith(readFile(QStringLiteral(OSTREL_FIXTURES "/ini/") + QLatin1String(c.fixture)));
        EXPECT_EQ(app->numLeftMargin, c.leftMargin);
        EXPECT_EQ(app->useCodeExplorerWidth, c.explorerWidth);
        EXPECT_EQ(app->useFontSize, c.fontSize);
        EXPECT_EQ(app->useTabWidth, "8");
    }
}

} // namespace
