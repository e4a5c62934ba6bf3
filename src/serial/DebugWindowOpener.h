#pragma once
// Opening the debug window, as the editor's Debug command and the end of a download do:
// a trial opening of the port at 4800 baud (no window when it fails; the port's message has
// been shown), then the window, titled "Debugging (Waiting)", given the names and shown
// modally until it closes.

#include "app/VarNameList.h"

#include <QString>

#include <optional>

class QWidget;

// Opens the port named portName at 4800 with that message title and closes it again at
// once. false when it cannot be opened ("Cannot open serial port" has been shown).
bool TrialOpenSerialPort(const QString &portName, const QString &title);

// The whole sequence. showWords, when given, is stored in App.flgDebugShowWords after the
// window is created and before its table is built (the calibration downloads choose the
// view). Returns false when the trial failed and no window opened.
bool OpenDebugWindow(const QString &portName, VarNameListPtr names,
                     std::optional<bool> showWords = std::nullopt, QWidget *parent = nullptr);
