#pragma once
// Reaches the converter's private lexer and text functions, so that tests can pin them
// word by word.

#include "conversion/ConvertToQ2.h"

#include <QList>
#include <QString>

namespace conversion
{

struct ConvertToQ2Probe {
    struct Word {
        int kind = 0;
        QString text;
        int value = 0;
        bool operator==(const Word &) const = default;
    };
    struct Lexed {
        QList<Word> words;
        QString o;
    };

    // The words of one line as the lexer reads them, each passed on unchanged, and the
    // output line they leave. A directive is the line's only word.
    static Lexed lex(const QString &line)
    {
        ConvertToQ2 q;
        q.GetWordInit();
        q.l = line;
        q.GetWordFirst();
        Lexed lexed;
        while (q.t != 4) {
            lexed.words.append({q.t, q.w, q.v});
            if (q.t == 512)
                break;
            q.AddThenGetWord();
        }
        lexed.o = q.o;
        return lexed;
    }

    static QString pad(const QString &text, int n) { return ConvertToQ2::Pad(text, n); }
    static QString space(int n) { return ConvertToQ2::Space(n); }
    static QString spaces(int n) { return ConvertToQ2::Spaces(n); }
    static void addDesc(QString &list, const QString &word) { ConvertToQ2::AddDesc(list, word); }

    // Converts as Convert does, with pinUse already holding pins: the way codes that no
    // statement conversion makes yet reach the header.
    static bool convertWithPins(ConvertToQ2 &q, const QString &switches, const QString &path,
                                const QString &pins)
    {
        q.pinUse = pins;
        return q.Convert(switches, path);
    }
    static QString pinUse(const ConvertToQ2 &q) { return q.pinUse; }
    static QString adcSetup(const ConvertToQ2 &q) { return q.adcSetup; }
};

} // namespace conversion
