// The accelerators of the shared menu model in every language: within one menu (the menu bar
// included), two items never share an accelerator letter unless their English captions do.
#include "EditorFixture.h"

#include "app/Foreign.h"
#include "app/LanguageTables.h"
#include "editor/KOVRINEditorCaptions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <map>
#include <optional>
#include <vector>

namespace
{

// The text id of each captioned item of the menu model, from the window's caption table.
const std::map<QString, int> &itemIds()
{
    static const std::map<QString, int> ids = [] {
        std::map<QString, int> byName;
        for (const KOVRINEditorCaptions::Caption &c : KOVRINEditorCaptions::menuItems())
            byName[QLatin1String(c.name)] = c.id;
        return byName;
    }();
    return ids;
}

struct Sibling {
    QString name;
    QString english;
    QString shown;
};

QString mnemonic(const QString &caption)
{
    return QKeySequence::mnemonic(caption).toString().toLower();
}

// The captioned items of one menu level: heads of the menu bar, or the items of one menu.
void collect(QMenu *menu, std::vector<std::vector<Sibling>> &levels, std::vector<Sibling> &heads)
{
    const auto named = [](QAction *a) -> std::optional<Sibling> {
        const auto found = itemIds().find(a->objectName());
        if (found == itemIds().end())
            return std::nullopt;
        const QString english = a->menu() ? a->menu()->title() : a->text();
        return Sibling{a->objectName(), english, Foreign::Foreign(found->second, english)};
    };
    if (auto head = named(menu->menuAction()))
        heads.push_back(*head);
    std::vector<Sibling> items;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            std::vector<Sibling> ignored;
            collect(a->menu(), levels, ignored);
            if (auto sub = named(a->menu()->menuAction()))
                items.push_back(*sub);
        } else if (auto item = named(a)) {
            items.push_back(*item);
        }
    }
    levels.push_back(items);
}

class MenuAcceleratorsTest : public EditorFixture
{
};

} // namespace

TEST_F(MenuAcceleratorsTest, NoTwoSiblingsShareAnAcceleratorTheEnglishDoesNotShare)
{
    const char *languages[] = {"English",  "French", "Finnish", "Italian",  "Welsh",
                               "Spanish",  "German", "Swedish", "Estonian", "Portuguese",
                               "Japanese", "Czech",  "Catalan"};
    for (const char *language : languages) {
        Foreign::SetLanguage(QLatin1String(language), 0, nullptr);
        std::vector<std::vector<Sibling>> levels;
        std::vector<Sibling> heads;
        for (QMenu *menu : KOVRINEditor_MenuBar::instance().menus())
            collect(menu, levels, heads);
        levels.push_back(heads);
        int captioned = 0;
        for (const auto &level : levels) {
            captioned += int(level.size());
            for (size_t i = 0; i < level.size(); ++i)
                for (size_t j = i + 1; j < level.size(); ++j) {
                    const QString a = mnemonic(level[i].shown);
                    if (a.isEmpty() || a != mnemonic(level[j].shown))
                        continue;
                    const QString ea = mnemonic(level[i].english);
                    if (!ea.isEmpty() && ea == mnemonic(level[j].english))
                        continue;
                    ADD_FAILURE() << language << ": " << level[i].name.toStdString() << " \""
                                  << level[i].shown.toStdString() << "\" and "
                                  << level[j].name.toStdString() << " \""
                                  << level[j].shown.toStdString() << "\" share " << a.toStdString();
                }
        }
        // Every item of the id table was found, so a renamed item cannot slip out of the check.
        EXPECT_EQ(captioned, int(itemIds().size())) << language;
        if (QLatin1String(language) == QLatin1String("Japanese")) {
            for (const auto &level : levels)
                for (const Sibling &s : level) {
                    EXPECT_FALSE(s.shown.contains(u'&') && s.shown != s.english)
                        << s.name.toStdString();
                }
        }
    }
    Foreign::SetLanguage(QStringLiteral("English"), 0, nullptr);
}

// Where a translated caption keeps a mark, it stands on a letter of the caption.
TEST_F(MenuAcceleratorsTest, GermanAndCatalanMenusMarkWhereTheEnglishDoes)
{
    for (const char *language : {"German", "Catalan", "French", "Spanish"}) {
        Foreign::SetLanguage(QLatin1String(language), 0, nullptr);
        for (const auto &[name, id] : itemIds()) {
            QAction *a = KOVRINEditor_MenuBar::instance().item(name);
            ASSERT_TRUE(a) << name.toStdString();
            const QString english = a->menu() ? a->menu()->title() : a->text();
            const QString held = Foreign::Foreign(id, english, true);
            if (held.isEmpty())
                continue;
            EXPECT_EQ(mnemonic(held).isEmpty(), mnemonic(english).isEmpty())
                << language << " " << name.toStdString() << " \"" << held.toStdString() << "\"";
        }
    }
    Foreign::SetLanguage(QStringLiteral("English"), 0, nullptr);
}
