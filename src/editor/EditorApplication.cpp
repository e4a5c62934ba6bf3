#include "editor/EditorApplication.h"

#include "editor/Form.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "app/Mru.h"
#include "editor/File.h"
#include "editor/KOVRINAbout.h"
#include "editor/KOVRINEditor.h"
#include "editor/KOVRINEditorChip.h"
#include "editor/KOVRINEditor_MenuBar.h"
#include "editfield/CodeEditField.h"
#include "navigation/EditFieldControls.h"
#include "navigation/FindWindow.h"
#include "options/KOVRINOptions.h"
#include "options/OptionsCaller.h"
#include "options/OptionsOpener.h"
#include "platform/BuildInformation.h"
#include "platform/Timer.h"
#include "platformgui/MessageBoxes.h"
#include "programming/KovrinDriver.h"
#include "programming/KovrinEditorHost.h"
#include "serial/DebugWindowOpener.h"
#include "serial/TerminalOpener.h"
#include "wizards/AdcWizard.h"
#include "wizards/PwmWizard.h"
#include "wizards/TuneWizard.h"
#include "wizards/WizardCaller.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <csignal>
#include <stdexcept>

namespace
{

KOVRINEditor_MenuBar &menus()
{
    return KOVRINEditor_MenuBar::instance();
}

QAction *item(const char *name)
{
    return menus().item(QString::fromLatin1(name));
}

// The first listed window, else the default one.
KOVRINEditor *receivingWindow()
{
    if (KOVRINEditor *first = Form::First())
        return first;
    return KOVRINEditor::defaultInstance();
}

QString describe(std::exception_ptr problem)
{
    try {
        if (problem)
            std::rethrow_exception(problem);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QString();
}

// One exception dialog at a time: a second exception while it is up is only recorded.
bool &dialogShown()
{
    static bool shown = false;
    return shown;
}

void bindApplicationHandlers()
{
    KOVRINEditor_MenuBar &bar = menus();
    bar.setApplicationHandler(QStringLiteral("mnuFile_New"), [] {
        if (KOVRINEditor *first = Form::First())
            first->NewThis();
        else
            File::OpenNew(KOVRINEditor::defaultInstance());
        return true;
    });
    bar.setApplicationHandler(QStringLiteral("mnuFile_Open"), [] {
        if (!theApp().firstForm)
            File::OpenNew(KOVRINEditor::defaultInstance());
        if (KOVRINEditor *first = Form::First())
            first->OpenThis(std::nullopt);
        return true;
    });
    bar.setApplicationHandler(QStringLiteral("mnuHelp_About"), [] {
        KOVRINAbout::ShowModal();
        return true;
    });
    const auto manual = [&bar](const char *item, const char *name) {
        bar.setApplicationHandler(QString::fromLatin1(item), [name] {
            CrossPlatform::ShowPdf(QString::fromLatin1(name), QString());
            return true;
        });
    };
    manual("mnuHelp_CBL540", "cbl540");
    manual("mnuHelp_OstrelUserManual", "ost001");
    manual("mnuHelp_Manual1", "kovrin_manual1");
    manual("mnuHelp_Manual2", "kovrin_manual2");
    manual("mnuHelp_Manual3", "kovrin_manual3");
    bar.setApplicationHandler(QStringLiteral("mnuFile_Quit"), [] {
        EditorApp::Quit();
        return true;
    });
}

// The Debug and Terminal commands of the window: the openers exist already.
void bindSerialCommands()
{
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuKOVRIN_Debug"), [](KOVRINEditor &w) {
        OpenDebugWindow(w.PortName(), w.varNameList, std::nullopt, &w);
        return true;
    });
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuKOVRIN_Terminal"), [](KOVRINEditor &w) {
        OpenTerminal(w.PortName(), &w);
        return true;
    });
}

// What the wizards use of an editor window, for the length of one wizard run.
class EditorForWizards final : public WizardCaller
{
public:
    explicit EditorForWizards(KOVRINEditor &window) : window_(&window) {}
    QObject *callerObject() override { return window_; }
    CodeEditField *TestField() override { return window_ ? window_->TestField() : nullptr; }
    QString callbackProgram() const override
    {
        return window_ ? window_->callbackProgram : QString();
    }
    void setCallbackProgram(const QString &program) override
    {
        if (window_)
            window_->callbackProgram = program;
    }

private:
    QPointer<KOVRINEditor> window_;
};

// Wizards > Ring Tone Tunes and PWMout: the wizard for this window, shown modally.
void bindWizardCommands()
{
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuWizards_RingTones"), [](KOVRINEditor &w) {
        EditorForWizards caller(w);
        Wizards::RingTones(&caller);
        return true;
    });
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuWizards_PwmOut"), [](KOVRINEditor &w) {
        EditorForWizards caller(w);
        Wizards::PwmOut(&caller);
        return true;
    });
    // The calibration road downloads what the wizard hands back, and opens the wizard again
    // while a download has switched the chip type.
    KOVRINEditor::setMenuCommand(
        QStringLiteral("mnuWizards_AnalogueSensorCalibration"), [](KOVRINEditor &w) {
            QPointer<KOVRINEditor> window = &w;
            Kovrin::AnalogueSensorCalibration(&w.chipHost(), [window](KovrinEditorHost *) {
                if (!window)
                    return;
                EditorForWizards caller(*window);
                Wizards::AnalogueSensorCalibration(&caller);
            });
            return true;
        });
}

// What the options window uses of the window that opens it.
class EditorForOptions final : public OptionsCaller
{
public:
    explicit EditorForOptions(KOVRINEditor &window) : window_(&window) {}
    QObject *hostObject() override { return window_; }
    QWidget *editorWindow() override { return window_; }
    CodeEditField *TestField() override { return window_ ? window_->TestField() : nullptr; }
    void MacRepaintThingsAfterOptionsForm() override
    {
        if (window_)
            window_->MacRepaintThingsAfterOptionsForm();
    }
    void LoadOptionsSerialPort() override
    {
        if (window_)
            window_->LoadOptionsSerialPort();
    }
    void SetSize() override
    {
        if (window_)
            window_->SetSize();
    }
    // Every setter would repaint the whole text; the reload paints once, at its end.
    void LoadOptionsDocumentSettings() override
    {
        if (!window_)
            return;
        CodeEditField *field = window_->TestField();
        {
            const CodeEditField::RepaintPause pause(*field);
            window_->LoadOptionsDocumentSettings();
        }
        field->Redraw(false);
    }

private:
    QPointer<KOVRINEditor> window_;
};

// File > Options and View > Options: the options window for this window, shown modally.
void bindOptionsCommands()
{
    const auto open = [](bool repaintLabelStrip) {
        return [repaintLabelStrip](KOVRINEditor &w) {
            EditorForOptions caller(w);
            OpenOptionsWindow(caller, repaintLabelStrip);
            return true;
        };
    };
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuFile_Options"), open(true));
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuView_Options"), open(false));
    KOVRINOptions::setEditorWindowsHook([](const KOVRINOptions::EditorWindowVisitor &visit) {
        for (QPointer<KOVRINEditor> w = Form::First(); w; w = w->nextForm) {
            EditorForOptions window(*w);
            visit(window);
        }
    });
}

} // namespace

EditorApplication::EditorApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Under a file-size limit (ulimit -f) a write past it would raise SIGXFSZ, which ends the
    // process with the unsaved edits. Ignored, the write fails with EFBIG instead, and the
    // writers report the failed save and keep the old file.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool EditorApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        EditorApp::Event_UnhandledException(std::current_exception());
        return true;
    }
}

namespace EditorApp
{

void Install(App &app)
{
    menus();
    bindApplicationHandlers();
    bindSerialCommands();
    bindWizardCommands();
    bindOptionsCommands();
    // A language change captions the window it was made from again.
    Foreign::setEditorRefreshHook([](QWidget *widget) {
        if (auto *window = qobject_cast<KOVRINEditor *>(widget))
            window->App_Foreign();
    });
    KOVRINEditorChip::Install();
    // Shown only when the hidden option asks for them.
    item("mnuFile_OpenCompilerTests")->setVisible(false);
    item("mnuFile_OpenCompilerTestsSeparator")->setVisible(false);
    app.populateOpenCompilerTests = [] { PopulateOpenCompilerTests(QString()); };
    app.openFirstWindow = [] {
        KOVRINEditor *window = KOVRINEditor::defaultInstance();
        File::OpenNew(window);
        if (theApp().flgStartMaximised)
            window->showMaximized();
    };
    Mru::setMenuRefreshHook(&PopulateMruListMenu);
    Mru::setOpenFileHook([](const QString &path) { receivingWindow()->OpenThis(QFileInfo(path)); });
    platform::Timer::setUncaughtExceptionHandler(
        [](std::exception_ptr problem) { Event_UnhandledException(problem); });
    // The program ends through Quit or when its last editor window has closed.
    QApplication::setQuitOnLastWindowClosed(true);
    PopulateMruListMenu();
}

bool Event_UnhandledException(std::exception_ptr problem)
{
    if (dialogShown())
        return true;
    dialogShown() = true;
    const QString eol = QStringLiteral("\n");
    // No stack is kept for an exception here: the explanation ends after the support line.
    const QString explanation =
        describe(problem) + eol + eol +
        Foreign::Foreign(11757, QStringLiteral("Please send this information to ") +
                                    platform::BuildInformation::current().supportAddress() +
                                    QStringLiteral(".")) +
        eol;
    const int answer = platform::MessageBoxes::current().showDialog(
        Foreign::Foreign(11467, QStringLiteral("Oops - Unhandled Exception")), explanation,
        Foreign::Foreign(11468, QStringLiteral("Quit")),
        Foreign::Foreign(11469, QStringLiteral("Continue")));
    dialogShown() = false;
    if (answer == platform::MessageBoxes::Ok)
        Quit();
    return true;
}

void Quit()
{
    // Closing goes through each window's close question; one that stays open ends the quit.
    while (KOVRINEditor *last = Form::Last()) {
        QPointer<KOVRINEditor> window = last;
        if (!window->close())
            return;
        if (window && theApp().lastForm == window)
            return; // it refused to leave the list: stop rather than loop
    }
    FindWindow::closeForQuit();
    QCoreApplication::quit();
}

void PopulateMruListMenu()
{
    QMenu *recent = menus().menu(QStringLiteral("mnuFile_OpenRecent"));
    if (!recent)
        return;
    const int count = Mru::GetMruCount();
    QList<QAction *> entries;
    for (QAction *a : recent->actions())
        if (a->objectName().startsWith(QLatin1String("Mru")))
            entries.append(a);
    while (entries.size() < count) {
        const QString name = QStringLiteral("Mru") + QString::number(entries.size() + 1);
        QAction *entry = recent->addAction(QString());
        entry->setObjectName(name);
        QObject::connect(entry, &QAction::triggered, entry, [entry] {
            Mru::ClickedMruList(entry->objectName(), entry->data().toString());
        });
        entries.append(entry);
    }
    while (entries.size() > count)
        delete entries.takeLast();
    recent->menuAction()->setEnabled(count > 0);
    for (int i = 1; i <= count; ++i) {
        QAction *entry = entries.at(i - 1);
        const QString path = Mru::GetMruList(i);
        // The path is the entry's caption: an "&" in it is a character, not an access key.
        entry->setText(QString(path).replace(QLatin1Char('&'), QLatin1String("&&")));
        entry->setData(path);
        entry->setVisible(true);
        entry->setEnabled(true);
    }
}

void PopulateOpenCompilerTests(const QString &chipType)
{
    QMenu *tests = menus().menu(QStringLiteral("mnuFile_OpenCompilerTests"));
    if (!tests)
        return;
    if (chipType.isEmpty()) {
        item("mnuFile_OpenCompilerTests")->setVisible(true);
        item("mnuFile_OpenCompilerTestsSeparator")->setVisible(true);
        for (const QString &type : App::CompilerTestChipTypes())
            PopulateOpenCompilerTests(type);
        return;
    }
    if (chipType == QLatin1String("-")) {
        tests->addSeparator()->setObjectName(QStringLiteral("CompilerTest-"));
        return;
    }
    QAction *entry = tests->addAction(chipType);
    entry->setObjectName(QStringLiteral("CompilerTest") + chipType);
    QObject::connect(entry, &QAction::triggered, entry, [entry, chipType] {
        Mru::ClickedMruList(entry->objectName(), chipType);
    });
}

void Event_OpenDocument(const QString &path)
{
    KOVRINEditor::defaultInstance()->OpenThis(QFileInfo(path));
}

} // namespace EditorApp
