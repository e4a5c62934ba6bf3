#pragma once
// The text models the benchmarks compare, each driven as its widget drives it: Ostrel's buffer
// and line table with the edit control registered for the table's messages, Qt's text
// document without undo, and the Scintilla engine with modification events and undo off.

#include "document/LineManager.h"
#include "text/GapBuffer.h"
#include "text/MessageCenter.h"
#include "text/MessageReceiver.h"

#include <QTextCursor>
#include <QTextDocument>

#ifdef OSTREL_BENCH_SCINTILLA
#include <Qsci/qsciscintilla.h>
#endif

namespace textengines
{

// The model as the edit control drives it: buffer first, then the line table, with the
// control registered on the bus for the table's messages.
struct Model {
    struct Control : MessageReceiver {
        long messages = 0;
        void receiveMessage(Message &) override { ++messages; }
    };
    Model() { MessageCenter::registerForMessage(&control, &lines); }
    void setText(const QString &text)
    {
        buffer.setText(text);
        lines.setText(int(text.size()));
    }
    void insert(int at, const QString &text)
    {
        buffer.replace(at, 0, text);
        lines.replace(at, 0, text);
    }
    void insert(int at) { insert(at, x); }
    void newLine(int at) { insert(at, lines.lineEnding); }
    void remove(int at)
    {
        if (buffer.remove(at, 1))
            lines.remove(at, 1);
    }
    const QString x = QStringLiteral("x");
    GapBuffer buffer;
    LineManager lines{buffer, 4};
    Control control;
};

struct QtDocument {
    QtDocument() { document.setUndoRedoEnabled(false); }
    void setText(const QString &text) { document.setPlainText(text); }
    void insert(int at)
    {
        cursor.setPosition(at);
        cursor.insertText(x);
    }
    void newLine(int at)
    {
        cursor.setPosition(at);
        cursor.insertBlock();
    }
    void remove(int at)
    {
        cursor.setPosition(at);
        cursor.deleteChar();
    }
    const QString x = QStringLiteral("x");
    QTextDocument document;
    QTextCursor cursor{&document};
};

#ifdef OSTREL_BENCH_SCINTILLA
struct Scintilla {
    Scintilla()
    {
        editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0ul);
        editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0ul);
    }
    void setText(const QString &text)
    {
        const QByteArray bytes = text.toUtf8();
        editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0ul, bytes.constData());
    }
    void insert(int at) { editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, at, "x"); }
    void newLine(int at) { editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, at, "\n"); }
    void remove(int at) { editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, at, 1l); }
    QsciScintilla editor;
};
#endif

} // namespace textengines
