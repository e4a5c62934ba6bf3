// Reading and writing syntax files.

#include "FileSizeLimit.h"
#include "HighlightTestHelpers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace syntaxtest;

namespace
{

// A file around one contexts element (or other root children), for the small cases.
QString definitionXml(const QString &rootChildren, const QString &rootAttributes = {})
{
    // Both values go in through one arg() call, which fills %1 and %2 in a single pass. Two
    // chained calls would replace a "%2" or similar that happened to stand inside the first value.
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\n<highlightDefinition%1>%2</highlightDefinition>")
        .arg(rootAttributes, rootChildren);
}

QString oneContext(const QString &attributes, const QString &children = {})
{
    // The attributes must bring their own leading blank, because %1 directly follows the closing
    // quote of the name. With empty attributes and children this is still a complete context, just
    // one without patterns.
    return QStringLiteral(
               "<contexts><highlightContext name=\"C\"%1>%2</highlightContext></contexts>")
        .arg(attributes, children);
}

std::shared_ptr<HighlightContext> firstContext(const HighlightDefinition &definition)
{
    // Gives null for a definition without contexts. Tests that dereference the result at once
    // therefore depend on XML that contains at least one context.
    const auto contexts = definition.Contexts();
    return contexts.isEmpty() ? nullptr : contexts.first();
}

QStringList names(const QList<std::shared_ptr<HighlightContext>> &contexts)
{
    // Comparing the plain list of names checks the number, the order and the identity of the
    // contexts in one step, and a failure prints readable text.
    QStringList result;
    for (const auto &c : contexts)
        result.append(c->Name());
    return result;
}

TEST(SyntaxFile, ReadsTheContextTree)
{
    const auto basic = loadFixture(QStringLiteral("Basic.xml"));
    // An ASSERT rather than an EXPECT, since the lines below dereference the pointer and a failed
    // load has to end the test here.
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->Name(), QStringLiteral("Basic"));
    EXPECT_EQ(basic->DefaultColor(), 0);
    EXPECT_FALSE(basic->CaseSensitive());
    EXPECT_TRUE(basic->SupportsCodeBlocks());
    ASSERT_EQ(basic->Symbols().size(), 1);
    EXPECT_EQ(basic->Symbols().first()->Type(), QStringLiteral("Label"));

    // The placeholder context is a top-level context and, since it came first, the last
    // sub-context of every context after it, down to their whitespace contexts.
    const auto contexts = basic->Contexts();
    // The fatal form guards first(), at(1) and at(2) below, which would be out of range in a
    // shorter list.
    ASSERT_EQ(names(contexts), (QStringList{"Placeholders", "Comment", "Keyword"}));
    const auto placeholder = basic->PlaceholderContextDef();
    EXPECT_EQ(contexts.first(), placeholder);
    EXPECT_TRUE(placeholder->isPlaceholder);
    // Colours are plain integers in RRGGBB order, so 0xFF is pure blue and 0xE0E0FF a light blue.
    EXPECT_EQ(placeholder->HighlightColor(), 0xFF);
    EXPECT_EQ(placeholder->BackgroundColor(), 0xE0E0FF);
    EXPECT_TRUE(placeholder->Bold());

    const auto comment = contexts.at(1);
    EXPECT_EQ(comment->HighlightColor(), 0x7F0000);
    EXPECT_TRUE(comment->Italic());
    EXPECT_FALSE(comment->Bold());
    EXPECT_EQ(comment->StartRegEx(), QStringLiteral("/\\*"));
    EXPECT_EQ(comment->EndRegEx(), QStringLiteral("\\*/"));
    // The whitespace context comes first and the placeholder last. The size is asserted so that
    // first() and last() are known to be two different entries.
    ASSERT_EQ(comment->subContexts().size(), 2);
    EXPECT_EQ(comment->subContexts().first()->Name(), QStringLiteral("fieldwhitespace"));
    EXPECT_EQ(comment->subContexts().last(), placeholder);
    EXPECT_EQ(comment->subContexts().first()->subContexts().last(), placeholder);
    // Contexts() leaves out the fieldwhitespace context that subContexts() holds, so of the two
    // entries checked above just the placeholder remains.
    EXPECT_EQ(comment->Contexts(), (QList<std::shared_ptr<HighlightContext>>{placeholder}));

    const auto keyword = contexts.at(2);
    EXPECT_EQ(keyword->keywords(), (QStringList{"if", "then"}));
    // The keywords are joined into one alternation between word boundaries. Its parentheses are
    // the inner group that the group numbers below have to allow for.
    EXPECT_EQ(keyword->ContextRegEx(), QStringLiteral("\\b(if|then)\\b"));

    // Whitespace, placeholders (one inner group), comment, keywords (one inner group).
    EXPECT_EQ(basic->subExpressionIndex(), (QList<int>{1, 3, 5, 6}));
    EXPECT_EQ(basic->subExpressionCount(), 7);
}

TEST(SyntaxFile, WritesTheLayoutItReads)
{
    // Basic.xml is in the writer's own layout, so reading and writing it gives its bytes.
    const QString text = readFile(fixturePath(QStringLiteral("Basic.xml")));
    // Loaded from the very string that is compared below, so both sides stem from one read of the
    // file.
    const auto basic = loadText(text);
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->ToXML(), text);
}

TEST(SyntaxFile, WriteReadWriteGivesTheSameBytes)
{
    // Lines.xml has comments, nested contexts, entities and its placeholders last; the first
    // write normalises all that, and from then on the text stays the same.
    const auto lines = loadFixture(QStringLiteral("Lines.xml"));
    ASSERT_TRUE(lines);
    const QString first = lines->ToXML();
    EXPECT_FALSE(first.contains(QStringLiteral("<!--")));
    EXPECT_LT(first.indexOf(QStringLiteral("<placeholders")),
              first.indexOf(QStringLiteral("<contexts")));
    // The angle brackets of the pattern must be escaped again on writing. The three tabs stand for
    // the three enclosing elements: definition, contexts and context.
    EXPECT_TRUE(first.contains(QStringLiteral("\t\t\t<startRegEx>&lt;&lt;</startRegEx>\n")));
    // A nested context gets one tab more than its parent, and its colour is written without
    // leading zeros, as #BB and not #0000BB.
    EXPECT_TRUE(first.contains(
        QStringLiteral("\t\t\t<highlightContext name=\"Inner\" highlightColor=\"#BB\">\n")));
    const auto again = loadText(first);
    ASSERT_TRUE(again);
    // The comparison is with the first write and not with the fixture, whose layout differs from
    // the writer's.
    EXPECT_EQ(again->ToXML(), first);
}

TEST(SyntaxFile, CharactersThatReadingNormalisesSurviveWriteAndRead)
{
    // A CR in a pattern or name, and a tab or line break in an attribute, would come back as
    // LF or a blank if written as they are: they are written as character references.
    const auto original = loadFixture(QStringLiteral("LineBreaks.xml"));
    ASSERT_TRUE(original);
    // A lone CR and a CR LF pair are both checked, because XML line-end handling turns each of
    // them into a single LF when they stand unescaped in the text.
    EXPECT_EQ(original->Name(), QStringLiteral("Line\rbreaks\r\nkept"));
    const auto context = firstContext(*original);
    ASSERT_TRUE(context);
    // In an attribute value an unescaped tab or line break is read as a blank, so this name would
    // come back without its tab and its line break.
    EXPECT_EQ(context->Name(), QStringLiteral("Tab\tand\r\nbreak"));
    EXPECT_EQ(context->EndRegEx(), QStringLiteral("\\*/|\r"));

    const QString first = original->ToXML();
    // The whole text is streamed into the message, so a failure shows what was written in place of
    // the reference.
    EXPECT_TRUE(first.contains(QStringLiteral("<endRegEx>\\*/|&#13;</endRegEx>")))
        << first.toStdString();
    const auto again = loadText(first);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Name(), original->Name());
    EXPECT_EQ(firstContext(*again)->Name(), context->Name());
    EXPECT_EQ(firstContext(*again)->EndRegEx(), context->EndRegEx());
    EXPECT_EQ(again->ToXML(), first);
    // The comment ends at the line's own CR, before and after the round trip.
    EXPECT_EQ(highlightLine(*again, QStringLiteral("/* a\r")).runs,
              highlightLine(*original, QStringLiteral("/* a\r")).runs);
}

TEST(SyntaxFile, PlaceholdersApplyWhereverTheyStand)
{
    // Lines.xml names its placeholders after its contexts; the writer puts them first. Both
    // highlight alike: inside a comment the placeholder is found either way.
    const auto lines = loadFixture(QStringLiteral("Lines.xml"));
    ASSERT_TRUE(lines);
    const auto again = loadText(lines->ToXML());
    ASSERT_TRUE(again);
    // The first placeholder stands inside a comment and the second outside, so one line covers a
    // nested and a top-level match.
    const QString line = QStringLiteral("/*${x}*/ ${y}");
    const auto before = highlightLine(*lines, line);
    // Checked on the original first, since two results that both missed the placeholders would
    // also have equal runs.
    EXPECT_EQ(before.placeholders.size(), 2);
    EXPECT_EQ(highlightLine(*again, line).runs, before.runs);

    // Of two placeholders elements the last one counts, and only it is a context.
    const auto twice = loadText(definitionXml(
        QStringLiteral("<placeholders highlightColor=\"#1\">\\$\\{(\\w*)\\}</placeholders>"
                       "<contexts><highlightContext name=\"C\"><startRegEx>/\\*</startRegEx>"
                       "<endRegEx>\\*/</endRegEx></highlightContext></contexts>"
                       "<placeholders highlightColor=\"#2\">&lt;(\\w*)&gt;</placeholders>")));
    ASSERT_TRUE(twice);
    ASSERT_TRUE(twice->PlaceholderContextDef());
    // Colour 2 belongs to the second element; a 1 here would mean that the first had been kept.
    EXPECT_EQ(twice->PlaceholderContextDef()->HighlightColor(), 2);
    // Counting shows that the replaced placeholder has also left the list of contexts, which
    // PlaceholderContextDef() alone could not reveal.
    int placeholderContexts = 0;
    for (const auto &c : twice->Contexts())
        placeholderContexts += c->isPlaceholder ? 1 : 0;
    EXPECT_EQ(placeholderContexts, 1);
    const auto reread = loadText(twice->ToXML());
    ASSERT_TRUE(reread);
    // With the kept pattern <b> and <c> are placeholders, the latter inside a comment, while ${a}
    // fits just the dropped pattern. The written definition must treat the three alike.
    const QString text = QStringLiteral("${a} <b> /*<c>*/");
    EXPECT_EQ(highlightLine(*reread, text).runs, highlightLine(*twice, text).runs);
}

TEST(SyntaxFile, EmptyDefinitionLayout)
{
    HighlightDefinition empty;
    // This spells out the defaults of a new definition: colour 0, not case sensitive, no
    // placeholders and no markers. The empty name, symbols and contexts elements are written all
    // the same.
    EXPECT_EQ(empty.ToXML(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<highlightDefinition version=\"1.2\">\n"
                             "\t<name></name>\n"
                             "\t<symbols>\n"
                             "\t</symbols>\n"
                             "\t<contexts defaultColor=\"#0\" caseSensitive=\"no\">\n"
                             "\t</contexts>\n"
                             "</highlightDefinition>\n"));
    // A definition without a name loads again, still without one.
    const auto again = loadText(empty.ToXML());
    ASSERT_TRUE(again);
    // QString compares a null and an empty string as equal, so this holds for either form.
    EXPECT_EQ(again->Name(), QString());
    EXPECT_EQ(again->ToXML(), empty.ToXML());
}

TEST(SyntaxFile, AcceptsAndRefusesTheseFiles)
{
    const QString body = QStringLiteral("<name>N</name><contexts/>");
    // Each row pairs a file text with whether it should load. Version 1.20 counts as 1.2 and a
    // missing version is accepted, while 1.21 and 2 are too high. The root name is matched without
    // regard to case. An XML declaration may precede the root, but a comment, a processing
    // instruction or a DOCTYPE there makes the load fail.
    const struct {
        QString xml;
        bool loads;
    } cases[] = {
        {definitionXml(body, QStringLiteral(" version=\"1.2\"")), true},
        {definitionXml(body, QStringLiteral(" version=\"1.20\"")), true},
        {definitionXml(body), true},
        {definitionXml(body, QStringLiteral(" version=\"1.0beta\"")), true},
        {definitionXml(body, QStringLiteral(" version=\"1.21\"")), false},
        {definitionXml(body, QStringLiteral(" version=\"2\"")), false},
        {QStringLiteral("<HIGHLIGHTDEFINITION><Name>N</Name></HIGHLIGHTDEFINITION>"), true},
        {QStringLiteral("<!-- x --><highlightDefinition/>"), false},
        {QStringLiteral("<?xml version=\"1.0\"?><?note x?><highlightDefinition/>"), false},
        {QStringLiteral("<!DOCTYPE highlightDefinition><highlightDefinition/>"), false},
        {QStringLiteral("<otherDefinition/>"), false},
        {QStringLiteral("<highlightDefinition><name>N</name>"), false},
        {QStringLiteral("<highlightDefinition>&undefined;</highlightDefinition>"), false},
        {QString(), false},
        // An element whose text is the pattern must have text.
        {definitionXml(oneContext({}, QStringLiteral("<startRegEx/>"))), false},
        {definitionXml(QStringLiteral("<blockStartMarker indent=\"1\"></blockStartMarker>")),
         false},
        {definitionXml(QStringLiteral("<placeholders/>")), false},
        {definitionXml(
             QStringLiteral("<symbols><symbol type=\"L\"><entryRegEx/></symbol></symbols>")),
         false},
        // Patterns that do not compile: keyword, regex, entry, end, marker, symbol.
        {definitionXml(oneContext({}, QStringLiteral("<keywords><string>a(</string></keywords>"))),
         false},
        {definitionXml(oneContext({}, QStringLiteral("<regExes><string>[a</string></regExes>"))),
         false},
        {definitionXml(oneContext({}, QStringLiteral("<entryRegEx>a)</entryRegEx>"))), false},
        {definitionXml(
             oneContext({}, QStringLiteral("<startRegEx>a</startRegEx><endRegEx>(?</endRegEx>"))),
         false},
        {definitionXml(oneContext(
             {},
             QStringLiteral("<highlightContext><entryRegEx>*</entryRegEx></highlightContext>"))),
         false},
        {definitionXml(QStringLiteral("<blockStartMarker indent=\"1\">(</blockStartMarker>")),
         false},
        {definitionXml(
             QStringLiteral("<blockStartMarker "
                            "indent=\"1\">a</blockStartMarker><blockEndMarker>[</blockEndMarker>")),
         false},
        {definitionXml(QStringLiteral(
             "<symbols><symbol type=\"L\"><entryRegEx>(?&lt;</entryRegEx></symbol></symbols>")),
         false},
    };
    // A non-fatal check lets the remaining rows run after a failure, and the XML in the message
    // tells which row it was.
    for (const auto &c : cases)
        EXPECT_EQ(loadText(c.xml) != nullptr, c.loads) << qPrintable(c.xml);

    // Contexts nested without end, and elements nested without end, are refused.
    const auto nested = [](const QString &name, int depth) {
        return QStringLiteral("<%1>").arg(name).repeated(depth) +
               QStringLiteral("</%1>").arg(name).repeated(depth);
    };
    // Ten levels load and a hundred do not, so the accepted depth lies somewhere between. Moving
    // the limit out of that span breaks one of the two checks.
    EXPECT_TRUE(loadText(definitionXml(QStringLiteral("<contexts>%1</contexts>")
                                           .arg(nested(QStringLiteral("highlightContext"), 10)))));
    EXPECT_FALSE(
        loadText(definitionXml(QStringLiteral("<contexts>%1</contexts>")
                                   .arg(nested(QStringLiteral("highlightContext"), 100)))));
    // These elements are not contexts, so a limit that counted just contexts would miss them. A
    // reader that calls itself once per level could run out of stack at this depth.
    EXPECT_FALSE(loadText(definitionXml(nested(QStringLiteral("x"), 100000))));
}

TEST(SyntaxFile, EmptyEntriesAndCommentsAreSkipped)
{
    // An empty string element and a comment stand between the two keywords. If either became an
    // entry, the joined pattern would gain an empty alternative, and that matches at any position.
    const auto definition = loadText(definitionXml(oneContext(
        {}, QStringLiteral("<keywords><string>if</string><string/><!-- no --><string>then</string>"
                           "</keywords><regExes><!-- none --><string></string></regExes>"))));
    ASSERT_TRUE(definition);
    const auto context = firstContext(*definition);
    EXPECT_EQ(context->keywords(), (QStringList{"if", "then"}));
    EXPECT_TRUE(context->regexes().isEmpty());
}

TEST(SyntaxFile, ReadsTheValueForms)
{
    // Bold is set by "true" in any case, but not by "yes" or "1". Colours are hexadecimal with an
    // optional #, read up to the first character that is no hex digit: #12zz gives 0x12 and a lone
    // # gives 0. A background of 0 counts as having none.
    const struct {
        QString attributes;
        bool bold;
        int color;
        int background;
        bool hasBackground;
    } cases[] = {
        {QStringLiteral(" bold=\"TRUE\" highlightColor=\"#FF0000\""), true, 0xFF0000, 0, false},
        {QStringLiteral(" bold=\"yes\" highlightColor=\"FF\""), false, 0xFF, 0, false},
        {QStringLiteral(" bold=\"1\" highlightColor=\"#\""), false, 0, 0, false},
        {QStringLiteral(" bold=\"\" highlightColor=\"#12zz\""), false, 0x12, 0, false},
        {QStringLiteral(" backgroundColor=\"#112233\""), false, 0, 0x112233, true},
        {QStringLiteral(" backgroundColor=\"#0\""), false, 0, 0, false},
    };
    for (const auto &c : cases) {
        const auto definition = loadText(definitionXml(oneContext(c.attributes)));
        ASSERT_TRUE(definition) << qPrintable(c.attributes);
        const auto context = firstContext(*definition);
        EXPECT_EQ(context->Bold(), c.bold) << qPrintable(c.attributes);
        EXPECT_EQ(context->HighlightColor(), c.color) << qPrintable(c.attributes);
        EXPECT_EQ(context->BackgroundColor(), c.background) << qPrintable(c.attributes);
        EXPECT_EQ(context->HasBackgroundColor(), c.hasBackground) << qPrintable(c.attributes);
        // The writer follows HasBackgroundColor(), so the row with #0 loses its attribute when
        // written.
        EXPECT_EQ(definition->ToXML().contains(QStringLiteral("backgroundColor")), c.hasBackground);
    }

    // This attribute does take "yes", here with a capital letter, unlike bold above, where "yes"
    // leaves the flag off.
    const auto yes = loadText(definitionXml(QStringLiteral("<contexts caseSensitive=\"Yes\"/>")));
    ASSERT_TRUE(yes);
    EXPECT_TRUE(yes->CaseSensitive());
    const auto absent =
        loadText(definitionXml(QStringLiteral("<contexts defaultColor=\"#FF\"/><contexts/>")));
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->CaseSensitive());
    // The second contexts element has no defaultColor: black.
    EXPECT_EQ(absent->DefaultColor(), 0);
}

TEST(SyntaxFile, OnlyTheFirstBlockMarkersAreUsedAndWritten)
{
    // The first and third start markers share a pattern. The third replaces the indent of the
    // first but keeps its place, which leaves two markers: "if" with 3, then "do" with 1.
    const auto definition = loadText(
        definitionXml(QStringLiteral("<blockStartMarker indent=\"2\">^\\s*if</blockStartMarker>"
                                     "<blockStartMarker indent=\"1\">^\\s*do</blockStartMarker>"
                                     "<blockStartMarker indent=\"3\">^\\s*if</blockStartMarker>"
                                     "<blockEndMarker>^\\s*endif</blockEndMarker>"
                                     "<blockEndMarker>^\\s*loop</blockEndMarker>")));
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->blockStartMarkers().size(), 2);
    // The result is the indent of the matching marker: 3 from the repeated element, not the 2 read
    // first.
    EXPECT_EQ(definition->IsBlockStart(QStringLiteral("  if x")), 3);
    // Zero stands for no block start. The "do" marker is kept in the list, yet it takes no part in
    // the match.
    EXPECT_EQ(definition->IsBlockStart(QStringLiteral("do")), 0);
    EXPECT_TRUE(definition->IsBlockEnd(QStringLiteral("endif")));
    EXPECT_FALSE(definition->IsBlockEnd(QStringLiteral("loop")));
    const QString xml = definition->ToXML();
    EXPECT_TRUE(
        xml.contains(QStringLiteral("\t<blockStartMarker indent=\"3\">^\\s*if</blockStartMarker>\n"
                                    "\t<blockEndMarker>^\\s*endif</blockEndMarker>\n")));
    // One start and one end element are written, each with an opening and a closing tag, so the
    // word occurs 2 x 2 = 4 times. A second marker of either kind would raise the count.
    EXPECT_EQ(xml.count(QStringLiteral("Marker")), 4);
}

TEST(SyntaxFile, StartMarkerWithoutEndMarkerWritesNoEndMarker)
{
    const auto definition = loadText(
        definitionXml(QStringLiteral("<blockStartMarker indent=\"-1\">begin</blockStartMarker>")));
    ASSERT_TRUE(definition);
    // A start marker alone is not enough for code blocks, although IsBlockStart() still answers
    // for it below.
    EXPECT_FALSE(definition->SupportsCodeBlocks());
    const QString xml = definition->ToXML();
    EXPECT_FALSE(xml.contains(QStringLiteral("blockEndMarker")));
    const auto again = loadText(xml);
    ASSERT_TRUE(again);
    // A negative indent has to keep its sign through writing and reading.
    EXPECT_EQ(again->IsBlockStart(QStringLiteral("begin")), -1);
    EXPECT_TRUE(again->blockEndMarkers().isEmpty());
}

TEST(SyntaxFile, PlaceholderBackgroundIsWrittenOnlyWhenSet)
{
    for (const bool withBackground : {true, false}) {
        const QString attributes =
            withBackground ? QStringLiteral(" backgroundColor=\"#ABC\"") : QString();
        const auto definition = loadText(definitionXml(
            QStringLiteral("<placeholders highlightColor=\"#1\"%1>\\$\\{(\\w*)\\}</placeholders>")
                .arg(attributes)));
        ASSERT_TRUE(definition);
        const QString xml = definition->ToXML();
        // Comparing with the flag checks both directions: the attribute is present in the first
        // round and absent in the second.
        EXPECT_EQ(xml.contains(QStringLiteral(
                      "\t<placeholders highlightColor=\"#1\" backgroundColor=\"#ABC\">")),
                  withBackground);
        const auto again = loadText(xml);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->PlaceholderContextDef()->HasBackgroundColor(), withBackground);
    }
}

TEST(SyntaxFile, FileForms)
{
    // The folder and its contents are deleted when this object goes out of scope, so the test
    // leaves nothing behind.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto basic = loadFixture(QStringLiteral("Basic.xml"));
    ASSERT_TRUE(basic);

    // The blank and the parentheses in the file name check that the path is used as it is.
    const QFileInfo target(folder.filePath(QStringLiteral("Basic (Modified).xml")));
    ASSERT_TRUE(basic->SaveAsXml(target));
    EXPECT_EQ(readFile(target.filePath()), basic->ToXML());
    HighlightDefinition reread;
    EXPECT_TRUE(reread.LoadFromXml(target));

    // A name XML cannot hold: no text, and the file written before stays as it was.
    const QString before = readFile(target.filePath());
    // XML 1.0 has no way to hold U+0001, not even as a character reference, so the writer has to
    // give up rather than escape it.
    basic->setName(QStringLiteral("Bad") + QChar(1));
    EXPECT_TRUE(basic->ToXML().isEmpty());
    EXPECT_FALSE(basic->SaveAsXml(target));
    EXPECT_EQ(readFile(target.filePath()), before);
    // The valid name must be back before the next step; otherwise that save would fail because of
    // the name and not because of the size limit.
    basic->setName(QStringLiteral("Basic"));

    // A write that fails partway (a full disk) reports failure and keeps the old file.
    {
        // The XML declaration and the root tag alone come to 74 bytes, so a limit of 64 stops the
        // write before it is complete. The inner scope ends the limit before the much larger file
        // below is written.
        ostrel::test::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(basic->SaveAsXml(target));
    }
    EXPECT_EQ(readFile(target.filePath()), before);

    // Saving does not create a missing folder.
    EXPECT_FALSE(basic->SaveAsXml(QFileInfo(folder.filePath(QStringLiteral("missing/x.xml")))));
    EXPECT_FALSE(basic->SaveAsXml(QFileInfo()));
    EXPECT_FALSE(HighlightDefinition().LoadFromXml(QFileInfo()));
    // The path of an existing folder is refused like that of a missing file.
    EXPECT_FALSE(HighlightDefinition().LoadFromXml(QFileInfo(folder.path())));
    EXPECT_FALSE(
        HighlightDefinition().LoadFromXml(QFileInfo(folder.filePath(QStringLiteral("none.xml")))));

    // A file far larger than any definition is refused unread.
    QFile big(folder.filePath(QStringLiteral("big.xml")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("<highlightDefinition>");
    // The blanks alone make up MaxFileSize bytes, so the two tags push the file over the limit
    // while it remains well-formed XML.
    big.write(QByteArray(HighlightDefinition::MaxFileSize, ' '));
    big.write("</highlightDefinition>");
    // Closing flushes the buffered bytes, so the size on disk is complete when the loader looks at
    // it.
    big.close();
    EXPECT_FALSE(HighlightDefinition().LoadFromXml(QFileInfo(big.fileName())));
}

TEST(SyntaxFile, ContextsInOtherContainersAreElementsOnly)
{
    // Text and comments between the contexts and between the symbol kinds make nothing.
    const auto definition = loadText(definitionXml(QStringLiteral(
        "<symbols><!-- c --><symbol type=\"L\"><entryRegEx>x</entryRegEx></symbol>text</symbols>"
        "<contexts><!-- c -->text<anyName name=\"A\"/></contexts>")));
    ASSERT_TRUE(definition);
    EXPECT_EQ(names(definition->Contexts()), QStringList{"A"});
    EXPECT_EQ(definition->Symbols().size(), 1);
}

} // namespace
