#pragma once
// The download window: runs the downloader as a child process, shows its output as it
// arrives, and when the process has ended leaves one report for the run (downloadFailReport
// or downloadOkayReport) and closes itself. Closed early, it stops the downloader first.

#include "programming/DownloadReport.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QProcess;
class QTimer;

// The logo area: the built-in logo, or a picture centred in it.
class KOVRINShellCanvas : public QWidget
{
public:
    explicit KOVRINShellCanvas(QWidget *parent) : QWidget(parent) {}
    // Null: the built-in logo.
    const QImage *picture = nullptr;
    bool builtIn = false;

    // The built-in logo picture, which the program installs at start-up; until then (and when
    // it gives a null image) a plain banner is drawn.
    static void setBuiltInLogo(std::function<QImage()> source);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class KOVRINShell : public QDialog
{
public:
    explicit KOVRINShell(QWidget *parent = nullptr);
    ~KOVRINShell() override;
    Q_DISABLE_COPY(KOVRINShell)

    // The command line as shown and logged. The process is started from program and
    // arguments, so no character of a path or port name is interpreted.
    QString shellCmd;
    void setShellCommand(const QString &program, const QStringList &arguments);

    QPlainTextEdit *outputField() const { return outputField_; }
    QTimer *timerTick() const { return timerTick_; }
    KOVRINShellCanvas *canvasSplashLogo() const { return canvasSplashLogo_; }
    KOVRINShellCanvas *canvasOemSplashLogo() const { return canvasOemSplashLogo_; }
    const QString &capturedText() const { return capturedText_; }
    const QImage &picOemSplashImage() const { return picOemSplashImage_; }
    // The downloader's process id while it runs, else 0.
    qint64 childProcessId() const;

    void timerTick_Action();
    void reject() override;

protected:
    void Event_Open();
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadOemSplashScreen();
    void drain();
    void appendOutput(const QString &piece);
    void finish(const Kovrin::DownloadEnd &end);
    void stopChild();

    QPlainTextEdit *outputField_ = nullptr;
    QTimer *timerTick_ = nullptr;
    KOVRINShellCanvas *canvasSplashLogo_ = nullptr;
    KOVRINShellCanvas *canvasOemSplashLogo_ = nullptr;
    QProcess *mShell = nullptr;
    QImage picOemSplashImage_;
    QString program_;
    QStringList arguments_;
    QString capturedText_;
    bool startFailed_ = false;
    QString startError_;
    bool finished_ = false;
    // A CR shown as LF at the end of the last piece: an LF opening the next one is its pair.
    bool pendingCr_ = false;
};
