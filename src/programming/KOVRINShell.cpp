/*
 * Runs the downloader as a child process in a modal window and turns its end into one report. The
 * timer drives it: the first tick starts the child, later ticks drain its output into the text
 * field and capturedText_, and the tick that finds it ended calls finish. Closing early goes
 * through closeEvent, which stops the child and reaches the same finish. setShellCommand must be
 * called before the first tick.
 */
#include "programming/KOVRINShell.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "programming/KovrinGlobals.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace
{

std::function<QImage()> &builtInLogo()
{
    // Built on first use and shared by all canvases, so the order of start-up code does not
    // matter.
    static std::function<QImage()> source;
    return source;
}

} // namespace

void KOVRINShellCanvas::setBuiltInLogo(std::function<QImage()> source)
{
    builtInLogo() = std::move(source);
}

void KOVRINShellCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The order is picture, built-in logo, banner; a canvas with no picture and builtIn false
    // paints nothing.
    if (picture && !picture->isNull()) {
        painter.drawImage((width() - picture->width()) / 2, (height() - picture->height()) / 2,
                          *picture);
        return;
    }
    if (!builtIn)
        return;
    if (builtInLogo()) {
        const QImage logo = builtInLogo()();
        if (!logo.isNull()) {
            painter.drawImage(0, 0, logo);
            return;
        }
    }
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x1f, 0x3f, 0x7f));
    sky.setColorAt(1, QColor(0x6f, 0x9f, 0xdf));
    painter.fillRect(rect(), sky);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(height() / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("KOVRIN"));
}

KOVRINShell::KOVRINShell(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KOVRINShell"));
    setWindowTitle(QStringLiteral("Shell..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(538, 444);

    outputField_ = new QPlainTextEdit(this);
    outputField_->setObjectName(QStringLiteral("outputField"));
    outputField_->setGeometry(17, 214, 501, 210);
    outputField_->setReadOnly(true);
    outputField_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outputField_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outputField_->setFocusPolicy(Qt::ClickFocus);
    QPalette colours = outputField_->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    outputField_->setPalette(colours);
    outputField_->setFont(QFont(QStringLiteral("Courier")));

    // Started here, but the child starts only on the first tick, 250 ms later, which leaves the
    // caller time for setShellCommand.
    timerTick_ = new QTimer(this);
    timerTick_->setObjectName(QStringLiteral("timerTick"));
    timerTick_->setInterval(250);
    connect(timerTick_, &QTimer::timeout, this, &KOVRINShell::timerTick_Action);
    timerTick_->start();

    canvasSplashLogo_ = new KOVRINShellCanvas(this);
    canvasSplashLogo_->setObjectName(QStringLiteral("canvasSplashLogo"));
    canvasSplashLogo_->setGeometry(17, 14, 501, 188);
    canvasSplashLogo_->builtIn = true;

    canvasOemSplashLogo_ = new KOVRINShellCanvas(this);
    canvasOemSplashLogo_->setObjectName(QStringLiteral("canvasOemSplashLogo"));
    canvasOemSplashLogo_->setGeometry(9, 7, 36, 53);
    canvasOemSplashLogo_->hide();

    Event_Open();
}

KOVRINShell::~KOVRINShell()
{
    // mShell is a child object, deleted only after this body, so it can still be stopped here.
    stopChild();
}

void KOVRINShell::setShellCommand(const QString &program, const QStringList &arguments)
{
    program_ = program;
    arguments_ = arguments;
}

qint64 KOVRINShell::childProcessId() const
{
    return mShell && mShell->state() != QProcess::NotRunning ? mShell->processId() : 0;
}

void KOVRINShell::Event_Open()
{
    if (hasApp() && theApp().flgOemVersion)
        LoadOemSplashScreen();
}

void KOVRINShell::LoadOemSplashScreen()
{
    canvasOemSplashLogo_->setGeometry(canvasSplashLogo_->geometry());
    // Hidden before the file is looked for, so when no usable image is found the area stays empty.
    canvasSplashLogo_->hide();
    const QFileInfo file = CrossPlatform::FindOemImageFile(QStringLiteral("oem"), {}, {});
    if (file.filePath().isEmpty())
        return;
    const QImage image(file.filePath());
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return;
    // The cap of 1.0 keeps small pictures at their size. In the 501 by 188 area a 1002 by 188
    // image gets scale 0.5 and becomes 501 by 94.
    const double scale = std::min({double(canvasOemSplashLogo_->width()) / image.width(),
                                   double(canvasOemSplashLogo_->height()) / image.height(), 1.0});
    const int width = int(scale * image.width());
    const int height = int(scale * image.height());
    // A very long, thin image can round to nothing: 10000 by 10 gets scale 0.0501 and height 0.
    if (width <= 0 || height <= 0)
        return;
    picOemSplashImage_ = QImage(width, height, QImage::Format_ARGB32);
    picOemSplashImage_.fill(Qt::transparent);
    QPainter painter(&picOemSplashImage_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, width, height), image);
    painter.end();
    // The canvas keeps a pointer only, so the picture has to be a member that lives on.
    canvasOemSplashLogo_->picture = &picOemSplashImage_;
    canvasOemSplashLogo_->show();
    canvasOemSplashLogo_->update();
}

void KOVRINShell::timerTick_Action()
{
    if (finished_)
        return;
    if (!mShell) {
        mShell = new QProcess(this);
        // The downloader's messages and errors arrive as one stream, in order.
        mShell->setProcessChannelMode(QProcess::MergedChannels);
        outputField_->clear();
        capturedText_.clear();
        pendingCr_ = false;
        // Does not wait for the child; a failed start shows up on a later tick as a process that
        // is not running.
        mShell->start(program_, arguments_, QIODevice::ReadOnly);
        return;
    }
    drain();
    if (mShell->state() != QProcess::NotRunning)
        return;
    // Read again once the end is seen, so that output since the first drain still reaches the
    // report.
    drain();
    Kovrin::DownloadEnd end;
    end.program = QFileInfo(program_).fileName();
    // Asked first, since a process that never started has no exit status or code to go by.
    if (mShell->error() == QProcess::FailedToStart) {
        end.kind = Kovrin::DownloadEnd::FailedToStart;
        end.why = mShell->errorString();
    } else if (mShell->exitStatus() == QProcess::CrashExit) {
        end.kind = Kovrin::DownloadEnd::Crashed;
    } else {
        end.exitCode = mShell->exitCode();
    }
    finish(end);
}

void KOVRINShell::drain()
{
    for (;;) {
        const QByteArray bytes = mShell->readAll();
        if (bytes.isEmpty())
            return;
        // Latin-1 makes one character of each byte, so a piece may be cut anywhere.
        appendOutput(QString::fromLatin1(bytes));
    }
}

void KOVRINShell::appendOutput(const QString &piece)
{
    QString shown;
    if (capturedText_.isEmpty()) {
        capturedText_ = CrossPlatform::LTrimCrLf(piece);
        if (capturedText_.isEmpty())
            return;
        shown = capturedText_;
        outputField_->clear();
        pendingCr_ = false;
    } else {
        capturedText_ += piece;
        shown = piece;
    }
    // "50%\r" followed by "\ndone" shows one line break: the CR was already shown as LF, so the LF
    // is dropped. capturedText_ keeps both.
    if (pendingCr_ && shown.startsWith(u'\n'))
        shown.remove(0, 1);
    // Must be read before the replacements below, which leave no CR.
    pendingCr_ = shown.endsWith(u'\r');
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    QTextCursor cursor(outputField_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
    outputField_->verticalScrollBar()->setValue(outputField_->verticalScrollBar()->maximum());
}

void KOVRINShell::finish(const Kovrin::DownloadEnd &end)
{
    // Set first, so that a tick or close event coming after this does not finish the run twice.
    finished_ = true;
    timerTick_->stop();
    const Kovrin::DownloadReports reports = Kovrin::ExtractDownloadReports(capturedText_, end);
    Kovrin::Globals &g = Kovrin::globals();
    if (reports.failed)
        g.downloadFailReport = reports.fail;
    else
        g.downloadOkayReport = reports.okay;
    QDialog::done(reports.failed ? QDialog::Rejected : QDialog::Accepted);
}

void KOVRINShell::stopChild()
{
    if (!mShell || mShell->state() == QProcess::NotRunning)
        return;
    mShell->terminate();
    // terminate is a request the program may ignore, so after a second it is killed; the last wait
    // has no limit.
    if (!mShell->waitForFinished(1000)) {
        mShell->kill();
        mShell->waitForFinished(-1);
    }
}

void KOVRINShell::reject()
{
    // Esc takes the close path, so that a running downloader is stopped.
    close();
}

void KOVRINShell::closeEvent(QCloseEvent *event)
{
    if (!finished_) {
        // Stopped first, so that no tick can start the child or take its forced end for a normal
        // one.
        timerTick_->stop();
        stopChild();
        // mShell is still null when the window closes before the first tick.
        if (mShell)
            drain();
        Kovrin::DownloadEnd end;
        end.kind = Kovrin::DownloadEnd::Interrupted;
        end.program = QFileInfo(program_).fileName();
        finish(end);
    }
    event->accept();
}
