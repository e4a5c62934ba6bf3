/*
 * Runs the start-up notice about the edition against different edition records and remembered
 * lengths, and compares the message boxes it shows and the length it leaves in the app. Each
 * announcement reads the remembered length and may change it, so the steps within a test depend on
 * their order. The shown boxes pile up in a log that has to be emptied between announcements.
 */
#include "AppTestSupport.h"

#include "app/Special_Edition.h"
#include "app/CrossPlatform.h"

namespace
{

using namespace ostrel::test;

class EditionNotice : public AppStart
{
protected:
    void build(const Special_Edition::Edition &e) { Special_Edition::overrideEdition(&e); }
    // (code, title) of each box shown since the last call.
    QList<QPair<int, QString>> boxes()
    {
        QList<QPair<int, QString>> list;
        for (const ShownMessage &m : shownMessages())
            list.append({m.code, m.title});
        clearMessages();
        return list;
    }
};

TEST_F(EditionNotice, StandardEdition)
{
    // 0 means nothing was announced before, so no box appears. 5 and -1 stand for an earlier
    // special edition and give one box; both end at 0, which keeps the second call silent.
    for (int stored : {0, 5, -1}) {
        SCOPED_TRACE(stored);
        app->numSpecialEditionLen = stored;
        CrossPlatform::AnnounceSpecialEdition();
        const auto shown = boxes();
        if (stored == 0) {
            EXPECT_TRUE(shown.isEmpty());
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.at(0), qMakePair(64, QStringLiteral("Standard Edition")));
        }
        EXPECT_EQ(app->numSpecialEditionLen, 0);
        CrossPlatform::AnnounceSpecialEdition();
        EXPECT_TRUE(boxes().isEmpty());
    }
}

TEST_F(EditionNotice, SpecialEditionQuestion)
{
    Special_Edition::Edition e;
    e.text = QStringLiteral("Lab Edition 1"); // 13 characters
    build(e);
    scriptAnswers({6});
    CrossPlatform::AnnounceSpecialEdition();
    // The log is read directly here because boxes() would drop the text and empty it.
    ASSERT_EQ(shownMessages().size(), 1);
    const ShownMessage question = shownMessages().at(0);
    EXPECT_EQ(question.code, 324);
    EXPECT_EQ(question.title, "Special Edition");
    EXPECT_EQ(question.text,
              "You are  running a Special Edition of " + CrossPlatform::ApplicationName() +
                  "\n\nLab Edition 1\n\nDo you wish to see this message in future ?");
    EXPECT_EQ(app->numSpecialEditionLen, 0); // Yes stores nothing
    clearMessages();

    // Answer 7 stores the length of the text, 13, and that match silences the next call.
    scriptAnswers({7});
    CrossPlatform::AnnounceSpecialEdition();
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(app->numSpecialEditionLen, 13);
    CrossPlatform::AnnounceSpecialEdition();
    EXPECT_TRUE(boxes().isEmpty());

    // Another edition text of the same length is not announced again.
    e.text = QStringLiteral("Kit Edition 2");
    build(e);
    CrossPlatform::AnnounceSpecialEdition();
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(EditionNotice, Warnings)
{
    struct Case {
        bool forMac;
        QString required;
        QList<QPair<int, QString>> expected;
    };
    const QString title = QStringLiteral("Special Edition");
    // The upper-case tool version raises no warning, so the comparison ignores case. With a
    // warning, box 64 replaces question 324.
    const Case cases[] = {
        {false, {}, {{16, title}, {64, title}}},
        {true, Special_Edition::buildToolVersion().toUpper(), {{324, title}}},
        {false, QStringLiteral("another tool 0.1"), {{16, title}, {16, title}, {64, title}}},
    };
    for (const Case &c : cases) {
        Special_Edition::Edition e;
        e.text = QStringLiteral("Lab Edition 1");
        e.forMac = c.forMac;
        e.requiredBuildVersion = c.required;
        build(e);
        app->numSpecialEditionLen = 0;
        scriptAnswers({6});
        CrossPlatform::AnnounceSpecialEdition();
        // Must come before boxes(), which clears the log. The tool warning is the second box, at
        // index 1.
        if (c.expected.size() == 3) {
            EXPECT_EQ(shownMessages().at(1).text,
                      "This Special Edition should have been compiled with another tool 0.1\n\n"
                      "It was actually compiled with " +
                          Special_Edition::buildToolVersion());
        }
        const auto shown = boxes();
        EXPECT_EQ(shown, c.expected) << c.required.toStdString();
        // After a warning -1 is stored, which no text length can equal.
        EXPECT_EQ(app->numSpecialEditionLen, c.expected.size() > 1 ? -1 : 0);
    }
}

} // namespace
