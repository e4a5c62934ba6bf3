/*
 * Generates KOVRIN source text and wraps three edit widgets in views that share one interface: a
 * constructor taking a line count or a text, then scrollTo, fullRepaint and oneLineRepaint, so a
 * benchmark template can drive them alike. The constructors run the event loop until the widget
 * has shown itself and had time to style its text, which keeps setup out of the timed part. view()
 * builds a widget on first request and keeps it, and registers its removal with teardown(), whose
 * steps the executable has to run while its QApplication still exists. Timings are differences of
 * cpuSeconds(), and note() stores them in the map behind figures().
 */
#pragma once
// What the edit control's benchmarks share: the KOVRIN program and viewport they run on, the
// edit control set up as the editor does, the two peer widgets (QPlainTextEdit with a
// QSyntaxHighlighter of comparable rules, QsciScintilla with a lexer of the same rules), and
// the CPU-time figures a run collects. Each benchmark is one executable including this once.

#include "document/LineManager.h"
#include "editfield/CodeEditField.h"
#include "syntax/HighlightDefinition.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#ifdef OSTREL_BENCH_SCINTILLA
#include <Qsci/qscilexercustom.h>
#include <Qsci/qsciscintilla.h>
#endif

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace benchviews
{

// All three views take this size, so a full repaint covers the same area in each.
inline constexpr int Width = 1280;
inline constexpr int Height = 800;
inline const QString FontName = QStringLiteral("DejaVu Sans Mono");
inline constexpr int FontPixels = 14;

inline QString program(int lines)
{
    QString t;
    for (int i = 0; i < lines; ++i) {
        switch (i % 10) {
        case 0:
            t += QStringLiteral("label_%1:\n").arg(i);
            break;
        case 1:
            t += QStringLiteral("\tfor b0 = 1 to %1 ' count up\n").arg(i % 100);
            break;
        case 2:
            t += QStringLiteral("\t\thigh B.%1\n").arg(i % 8);
            break;
        case 3:
            t += QStringLiteral("\t\tpause %1\n").arg(i % 1000);
            break;
        case 4:
            t += QStringLiteral("\t\tlet b1 = b1 + %1 ; next step\n").arg(i % 17);
            break;
        case 5:
            t += QStringLiteral("\tnext b0\n");
            break;
        case 6:
            t += QStringLiteral("\tif pinC.3 = 1 then\n");
            break;
        case 7:
            t += QStringLiteral("\t\tsertxd (\"value \", #b1, 13, 10)\n");
            break;
        case 8:
            t += QStringLiteral("\tendif\n");
            break;
        default:
            t += QStringLiteral("\tgoto label_%1\n").arg(i - 9);
            break;
        }
    }
    return t;
}

// The time is a minimum: a handler still running when the timer expires has to return before the
// loop can quit.
inline void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The condition is tested before any events run, so one that already holds costs nothing. A
// timeout returns just as success does; a caller that needs to know tests the condition again.
inline void runEventsUntil(const std::function<bool()> &done, int maxMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done() && std::chrono::steady_clock::now() < end)
        runEvents(5);
}

inline QFont benchFont()
{
    QFont f(FontName);
    // A size in pixels, unlike one in points, does not change with the screen's resolution
    // setting.
    f.setPixelSize(FontPixels);
    return f;
}

// ---- Ostrel -------------------------------------------------------------------------------

struct OstrelView {
    explicit OstrelView(int lines) : OstrelView(program(lines)) {}
    explicit OstrelView(const QString &text)
    {
        window.resize(Width, Height);
        // The window is the parent and deletes the field, so the raw pointer needs no delete.
        field = new CodeEditField(&window);
        field->setGeometry(0, 0, Width, Height);
        // Connected for the view's lifetime: every later run reports here too.
        QObject::connect(field->events(), &CodeEditFieldEvents::HighlightingComplete,
                         &window, [this] { highlightingDone = true; });
        field->open();
        field->setTextFont(FontName);
        field->setTextSize(FontPixels);
        field->setBackColor(Qt::white);
        field->setGutterBackgroundColor(QColor(0xC0, 0xC0, 0xC0));
        field->setLineNumbersColor(Qt::black);
        field->setLeftMarginOffset(10);
        field->setDisplayLineNumbers(true);
        field->setText(text);
        auto definition = std::make_shared<HighlightDefinition>();
        // The path is joined to OSTREL_SOURCE_DIR at compile time, so that source tree must be
        // present at run time.
        definition->LoadFromXml(
            QFileInfo(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml")));
        window.show();
        field->setSyntaxDefinition(definition);
        // Waits at most two minutes for the flag the connection above sets, then carries on either
        // way.
        runEventsUntil([this] { return highlightingDone; }, 120000);
        // Installed last, so the lines drawn during setup are not in the count.
        field->lineDrawnObserver = [this](int) { ++drawn; };
    }
    void scrollTo(int line)
    {
        field->changeScrollValues(0, line);
        fullRepaint();
    }
    // Redraw paints into the back buffer and asks for the changed part of the screen; the
    // posted update request is then handled at once, as the peers' repaint is.
    void fullRepaint()
    {
        field->InvalidateAllLines();
        field->Redraw(false);
        // Only update requests for this window are delivered; other posted events stay queued and
        // out of the measured time.
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    }
    void oneLineRepaint(int line)
    {
        field->InvalidateLine(line);
        field->Redraw(false);
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    }

    QWidget window;
    CodeEditField *field = nullptr;
    // Nothing here clears it after the first run, so code waiting for a later run must set it to
    // false first.
    bool highlightingDone = false;
    // A running total; take the difference around the work being measured.
    long drawn = 0;
};

// ---- QPlainTextEdit + QSyntaxHighlighter -------------------------------------------------

class KovrinRules : public QSyntaxHighlighter
{
public:
    // Qt queues the first highlighting pass to the event loop, so the formats filled in below are
    // ready before any block is styled.
    explicit KovrinRules(QTextDocument *document) : QSyntaxHighlighter(document)
    {
        keyword.setForeground(QColor(0x00, 0x00, 0xC0));
        keyword.setFontWeight(QFont::Bold);
        comment.setForeground(QColor(0x00, 0x80, 0x00));
        comment.setFontItalic(true);
        number.setForeground(QColor(0xC0, 0x60, 0x00));
        text.setForeground(QColor(0x80, 0x00, 0x00));
        label.setForeground(QColor(0x80, 0x40, 0x00));
        label.setFontWeight(QFont::Bold);
    }
    // A colour change as a QSyntaxHighlighter user makes it: the whole document again.
    void setKeywordColor(const QColor &color)
    {
        keyword.setForeground(color);
        // The blocks hold copies of the format, so changing the member alone would leave the text
        // in its old colour.
        rehighlight();
    }

protected:
    void highlightBlock(const QString &line) override
    {
        static const QRegularExpression keywords(
            QStringLiteral("\\b(?:for|to|next|if|then|endif|high|low|pause|let|goto|gosub|"
                           "return|sertxd|symbol|do|loop|select|case|endselect)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        // The word boundaries keep the 1 of b1 unstyled, while the 3 of pinC.3 matches because the
        // dot is a boundary.
        static const QRegularExpression numbers(QStringLiteral("\\b[0-9]+\\b"));
        static const QRegularExpression strings(QStringLiteral("\"[^\"]*\""));
        static const QRegularExpression labels(QStringLiteral("^[ \\t]*[A-Za-z_]\\w*:"));
        static const QRegularExpression comments(QStringLiteral("(?:'|;).*$"));
        // The order matters, because setFormat replaces what an earlier rule set. In "let b1 = b1
        // + 4 ; next step" the word next first becomes a bold keyword, then the comment rule,
        // coming last, covers it from the semicolon to the line's end.
        for (const auto &[re, format] :
             {std::pair{&keywords, &keyword}, std::pair{&numbers, &number},
              std::pair{&strings, &text}, std::pair{&labels, &label},
              std::pair{&comments, &comment}}) {
            auto it = re->globalMatch(line);
            while (it.hasNext()) {
                const auto m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), *format);
            }
        }
    }

private:
    QTextCharFormat keyword, comment, number, text, label;
};

// Replaces every match of word in document, left to right, each through a cursor as a
// QPlainTextEdit user's Replace All does; callers open one edit block around it.
inline void replaceEach(QTextDocument *document, const QString &word, const QString &by)
{
    QTextCursor found = document->find(word, 0, QTextDocument::FindCaseSensitively);
    while (!found.isNull()) {
        // insertText replaces the selected match and leaves the cursor behind the new text. The
        // next search starts there, so a replacement that contains the word is not matched again.
        found.insertText(by);
        found = document->find(word, found, QTextDocument::FindCaseSensitively);
    }
}

struct PlainView {
    explicit PlainView(int lines) : PlainView(program(lines)) {}
    explicit PlainView(const QString &text)
    {
        edit.resize(Width, Height);
        edit.setFont(benchFont());
        // Without wrapping, one block is one line on screen, so scrollTo can pass a line number to
        // the scroll bar, which counts lines.
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.setPlainText(text);
        rules = std::make_unique<KovrinRules>(edit.document());
        edit.show();
        // Lets the queued highlighting pass run. It is a single handler, so a long text is styled
        // to its end even if that takes more than 50 ms.
        runEvents(50);
    }
    void scrollTo(int line)
    {
        edit.verticalScrollBar()->setValue(line);
        fullRepaint();
    }
    // repaint paints before it returns, where update would leave the painting to the event loop
    // and outside the timing.
    void fullRepaint() { edit.viewport()->repaint(); }
    void oneLineRepaint(int line)
    {
        const QTextBlock block = edit.document()->findBlockByNumber(line);
        // The cursor's rectangle is only a caret wide; 2000 pixels on either side stretch it past
        // the 1280 of the viewport, and Qt clips the excess. The line must be scrolled into view
        // to be painted.
        edit.viewport()->repaint(edit.cursorRect(QTextCursor(block)).adjusted(-2000, 0, 2000, 0));
    }

    QPlainTextEdit edit;
    // Declared after edit so that it is destroyed first. The highlighter is also a child of the
    // document, which would otherwise delete it before this pointer did.
    std::unique_ptr<KovrinRules> rules;
};

#ifdef OSTREL_BENCH_SCINTILLA
// The same rules as a Scintilla lexer, styling only what Scintilla asks for.
class KovrinLexer : public QsciLexerCustom
{
public:
    KovrinLexer()
    {
        setDefaultFont(benchFont());
        // Style -1 means every style, so this has to come before the bold font of style 1 or it
        // would overwrite it.
        setFont(benchFont(), -1);
        setColor(QColor(0x00, 0x00, 0xC0), 1);
        QFont bold = benchFont();
        bold.setBold(true);
        setFont(bold, 1);
        setColor(QColor(0x00, 0x80, 0x00), 2);
        setColor(QColor(0xC0, 0x60, 0x00), 3);
    }
    const char *language() const override { return "KOVRIN"; }
    // QScintilla takes an empty description to mean that a style does not exist, so each number
    // gets some text.
    QString description(int style) const override { return QString::number(style); }
    void styleText(int start, int end) override
    {
        if (!editor())
            return;
        // One byte more than the range, for the terminating zero that SCI_GETTEXTRANGE writes.
        QByteArray bytes(end - start + 1, '\0');
        editor()->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, start, end, bytes.data());
        const QString text = QString::fromUtf8(bytes.constData(), end - start);
        // Comments come first among the alternatives and consume the rest of their line, so
        // keywords and numbers inside them are never tried. They stop at \n because the requested
        // range can span several lines.
        static const QRegularExpression token(
            QStringLiteral(
                "(?<c>(?:'|;)[^\\n]*)|(?<k>\\b(?:for|to|next|if|then|endif|high|low|pause|let|goto|"
                "gosub|return|sertxd|symbol|do|loop|select|case|endselect)\\b)|(?<n>\\b[0-9]+\\b)"),
            QRegularExpression::CaseInsensitiveOption);
        // Each setStyling call continues where the last one ended, so the gaps between tokens need
        // style 0 as well. For "\t\tpause 3\n" the calls cover 2, 5, 1, 1 and 1 characters in
        // styles 0, 1, 0, 3 and 0, ten in all.
        startStyling(start);
        int at = 0;
        auto it = token.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            const int s = int(m.capturedStart());
            if (s > at)
                setStyling(s - at, 0);
            // A group that took no part in the match has length 0; if it is neither comment nor
            // keyword, only the number is left.
            const int style = m.capturedLength(QStringLiteral("c"))   ? 2
                              : m.capturedLength(QStringLiteral("k")) ? 1
                                                                      : 3;
            setStyling(int(m.capturedLength()), style);
            at = s + int(m.capturedLength());
        }
        if (int(text.size()) > at)
            setStyling(int(text.size()) - at, 0);
    }
};

struct ScintillaView {
    explicit ScintillaView(int lines) : ScintillaView(program(lines)) {}
    explicit ScintillaView(const QString &text)
    {
        edit.resize(Width, Height);
        edit.setLexer(&lexer);
        edit.setMarginLineNumbers(0, true);
        edit.setMarginWidth(0, QStringLiteral("0000000"));
        edit.setText(text);
        edit.show();
        runEvents(50);
    }
    void scrollTo(int line)
    {
        edit.setFirstVisibleLine(line);
        fullRepaint();
    }
    void fullRepaint() { edit.viewport()->repaint(); }
    void oneLineRepaint(int line)
    {
        const int y = int(edit.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0,
                                             edit.positionFromLineIndex(line, 0)));
        const int h = int(edit.SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, line));
        edit.viewport()->repaint(QRect(0, y, Width, h));
    }

    // Declared before edit so that it outlives the editor that points to it.
    KovrinLexer lexer;
    QsciScintilla edit;
};
#endif

// The widgets go before the application does.
inline std::vector<std::function<void()>> &teardown()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

template <class View> View &view(int lines)
{
    // One map for each View type, keyed by line count. A later call with the same count gets the
    // same widget, in whatever state the previous benchmark left it.
    static std::map<int, std::unique_ptr<View>> views;
    // The map is empty only before its first view, so the clearing step is registered once,
    // however many sizes follow.
    if (views.empty())
        teardown().push_back([] { views.clear(); });
    auto &slot = views[lines];
    if (!slot)
        slot = std::make_unique<View>(lines);
    return *slot;
}

// Seconds of this thread's own CPU time: the figures stay comparable while other work runs
// on the machine.
inline double cpuSeconds()
{
    timespec t{};
    // Time spent waiting or in other threads is not counted, so both readings must come from the
    // thread that does the work.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline std::map<std::string, double> &figures()
{
    static std::map<std::string, double> f;
    return f;
}

// With repetitions, the fastest run stands: other load on the machine only adds time.
inline void note(benchmark::State &state, const std::string &name, double seconds)
{
    // seconds covers the whole loop: 0.6 s over 3 iterations is noted as 0.2 s, and an earlier
    // 0.15 s under that name would stay.
    const double each = seconds / double(state.iterations());
    auto &f = figures();
    const auto it = f.find(name);
    // A missing name is tested for because f[name] would start at 0, which no measured time could
    // beat.
    f[name] = it == f.end() ? each : std::min(it->second, each);
}

} // namespace benchviews
