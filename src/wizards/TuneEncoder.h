#pragma once
// Reads a ring-tone text (name, d=/o=/b= defaults, notes separated by commas) into the tune
// command's tempo value and one byte per note: duration bits 7-6, octave bits 5-4, note
// bits 3-0. The reading is lenient: dotted notes keep their plain length, 16th and 32nd notes
// count as eighths, and inside a note only the octave digits 5 to 8 are read.

#include <QString>

class TuneEncoder
{
public:
    enum class Outcome {
        Tune,   // at least one note byte was made
        Empty,  // the text was empty (message 11519)
        NoTune, // no first word, or no word gave a note (message 11520)
    };

    // Starts from scratch, reads every word of text and says what came of it.
    Outcome ParseTune(const QString &text);

    // The results of the last ParseTune.
    int default_duration = 0;
    int default_octave = 0;
    int default_bpm = 14;
    QString tuneName;
    // The note bytes as "$XX" joined by single commas.
    QString tune;
    int noteCount = 0;

    void ParseCommand(const QString &word);
    void ParseDirective(const QString &key, const QString &value);
    void ParseNote(const QString &note);

    // The value tables; each reads its argument as text.
    static int GetDuration(const QString &value);
    static int GetOctave(const QString &value);
    static int GetNote(const QString &name);
    static int GetBpm(const QString &value);

    // The number at the start of text: optional sign, digits, optional "." and digits, no
    // exponent, no leading blanks, independent of the locale; 0 when text starts with none.
    // Saturates at the Int32 limits.
    static double Val(const QString &text);
    // "$" and two upper-case hexadecimal digits.
    static QString HexByte(int byte);
};
