// The find window's Replace All and Next on a real edit control against Qt's own text widget,
// in one process on the offscreen platform: Replace All of a word that stands on every line
// of a program, from the button to the repainted control, then its Undo; and Next from the
// top to a word on the last line. Peer: QTextDocument::find and insertText in one edit block
// of a QPlainTextEdit, and that document's undo. Run with 10,000 and 100,000 lines, so the
// cost of ten times the matches can be read off.

#include "BenchViews.h"

#include "app/App.h"
#include "editfield/CodeEditField.h"
#include "navigation/FindWindow.h"
#include "platformgui/Beep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

class SilentBeep final : public platform::Beep
{
public:
    void beep() override {}
};

// One statement per line, each naming the variable counter once; the last line ends in a
// word found nowhere else.
QString program(int lines)
{
    QString text;
    for (int i = 0; i < lines - 1; ++i)
        text += QStringLiteral("    let counter = b%1 + %2\n").arg(i % 14).arg(i % 100);
    text += QStringLiteral("    goto lastlabel\n");
    return text;
}

struct Ours {
    QWidget window;
    CodeEditField *field;
    FindWindow *find;

    Ours()
    {
        window.resize(800, 600);
        field = new CodeEditField(&window);
        field->setGeometry(0, 0, 800, 600);
        field->open();
        window.show();
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(field, &focus);
        find = FindWindow::shared();
        find->hide();
        find->wrapAround->setChecked(false);
        find->ignoreCase->setChecked(false);
    }
    ~Ours() { field->close(); }
};

struct Peer {
    QPlainTextEdit edit;
    Peer()
    {
        edit.resize(800, 600);
        edit.show();
    }
    void replaceAll(const QString &word, const QString &by)
    {
        QTextDocument *document = edit.document();
        QTextCursor block(document);
        block.beginEditBlock();
        benchviews::replaceEach(document, word, by);
        block.endEditBlock();
    }
};

// Made on first use, gone before the application object.
std::unique_ptr<Ours> oursInstance;
std::unique_ptr<Peer> peerInstance;

Ours &ours()
{
    if (!oursInstance)
        oursInstance = std::make_unique<Ours>();
    return *oursInstance;
}

Peer &peer()
{
    if (!peerInstance)
        peerInstance = std::make_unique<Peer>();
    return *peerInstance;
}

void ReplaceAllOurs(benchmark::State &state)
{
    Ours &o = ours();
    const QString text = program(int(state.range(0)));
    o.find->txtToFind->setEditText(QStringLiteral("counter"));
    o.find->txtToReplace->setEditText(QStringLiteral("total"));
    for (auto _ : state) {
        state.PauseTiming();
        o.field->setText(text);
        state.ResumeTiming();
        o.find->btnReplaceAll->click();
        o.field->repaint();
    }
    if (!o.field->Text().contains(QLatin1String("let total =")) ||
        o.field->Text().contains(QLatin1String("counter")))
        state.SkipWithError("Replace All left the text wrong");
}

void ReplaceAllPeer(benchmark::State &state)
{
    Peer &p = peer();
    const QString text = program(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        p.edit.setPlainText(text);
        state.ResumeTiming();
        p.replaceAll(QStringLiteral("counter"), QStringLiteral("total"));
        p.edit.viewport()->repaint();
    }
    if (p.edit.toPlainText().contains(QLatin1String("counter")))
        state.SkipWithError("the peer left the text wrong");
}

void UndoReplaceAllOurs(benchmark::State &state)
{
    Ours &o = ours();
    const QString text = program(int(state.range(0)));
    o.find->txtToFind->setEditText(QStringLiteral("counter"));
    o.find->txtToReplace->setEditText(QStringLiteral("total"));
    for (auto _ : state) {
        state.PauseTiming();
        o.field->setText(text);
        o.find->btnReplaceAll->click();
        state.ResumeTiming();
        o.field->Undo();
        o.field->repaint();
    }
    if (o.field->Text() != text)
        state.SkipWithError("Undo did not restore the text");
}

void UndoReplaceAllPeer(benchmark::State &state)
{
    Peer &p = peer();
    const QString text = program(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        p.edit.setPlainText(text);
        p.replaceAll(QStringLiteral("counter"), QStringLiteral("total"));
        state.ResumeTiming();
        p.edit.document()->undo();
        p.edit.viewport()->repaint();
    }
    if (p.edit.toPlainText() != text)
        state.SkipWithError("the peer's undo did not restore the text");
}

void NextToLastLineOurs(benchmark::State &state)
{
    Ours &o = ours();
    o.field->setText(program(int(state.range(0))));
    o.find->txtToFind->setEditText(QStringLiteral("lastlabel"));
    for (auto _ : state) {
        o.field->changeSelection(0, 0, false);
        if (!o.find->findNext())
            state.SkipWithError("Next found nothing");
    }
}

void NextToLastLinePeer(benchmark::State &state)
{
    Peer &p = peer();
    p.edit.setPlainText(program(int(state.range(0))));
    for (auto _ : state) {
        const QTextCursor found = p.edit.document()->find(QStringLiteral("lastlabel"), 0,
                                                          QTextDocument::FindCaseSensitively);
        if (found.isNull())
            state.SkipWithError("the peer found nothing");
        p.edit.setTextCursor(found);
    }
}

} // namespace

BENCHMARK(ReplaceAllOurs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReplaceAllPeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(UndoReplaceAllOurs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(UndoReplaceAllPeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NextToLastLineOurs)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(NextToLastLinePeer)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    App app;
    platform::Beep::set(std::make_unique<SilentBeep>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    oursInstance.reset();
    peerInstance.reset();
    platform::Beep::set(nullptr);
    return 0;
}
