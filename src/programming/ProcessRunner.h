#pragma once
// Runs an outside program and waits for it: an argument vector, never a shell. Standard output
// and standard error arrive merged; nothing is written to the program, whose input is closed.
// A program that does not end within the time-out is asked to stop (SIGTERM), given one second,
// then killed.

#include <QString>
#include <QStringList>

namespace Kovrin
{

// How much of a program's output is kept: far more than any report or message needs.
constexpr qsizetype kKeptOutputBytes = 64 * 1024;

struct ProcessResult {
    // The program's exit code; -1 when it could not start, crashed or was stopped.
    int exitCode = -1;
    // What the program printed: all of it up to kKeptOutputBytes bytes, else its first and its
    // last half of that with a line between that counts the bytes left out. When it could not
    // start, crashed or was stopped, a last line says so.
    QString output;
    bool timedOut = false;
    // It ended by a signal (or was stopped for its time-out): its files are not to be trusted.
    bool crashed = false;
};

// The time-out of every compile and pre-processor run, 60 s unless a caller (a test) sets
// another.
int processTimeoutMs();
void setProcessTimeoutMs(int ms);

ProcessResult RunProcess(const QString &program, const QStringList &arguments, int timeoutMs);

// Output bytes of the outside programs as text: UTF-8 when they are valid UTF-8, else Latin-1,
// so that no byte is lost or replaced.
QString DecodeOutsideText(const QByteArray &bytes);

} // namespace Kovrin
