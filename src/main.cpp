// Ostrel's start and stop: the QApplication, the one App, the first window, and the orderly
// end that writes the settings and removes this run's temporary files.
#include "app/App.h"
#include "platform/BuildInformation.h"
#include "platformgui/Keyboard.h"
#include "platform/QuitSignals.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "editfield/CodeEditField.h"
#include "editor/EmbeddedPictures.h"

#include <QApplication>
#include <QFile>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    QApplication::setApplicationVersion(platform::BuildInformation::current().versionText());
    // Key queries made outside a key event rely on key events being followed from the start.
    platform::Keyboard::current();
    platform::QuitSignals::install();

    App app;
    CodeEditField::setPictureSource(&EmbeddedPictures::byName);
    // Until the editor window exists, a plain window stands in for it under the editor's
    // title, holding one edit control with the settings' colours, font and syntax definition.
    // It opens where the first editor window opens: after the settings (and so the language)
    // are loaded, before the edition notice. Closing it ends the program.
    QWidget window;
    const QStringList files = application.arguments().mid(1);
    app.openFirstWindow = [&window, &app, files] {
        window.setWindowTitle(QStringLiteral("New 1 - ") +
                              Foreign::Foreign(11624, QStringLiteral("Ostrel")));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *field = new CodeEditField(&window);
        field->setObjectName(QStringLiteral("TestField"));
        layout->addWidget(field);
        QObject::connect(field->events(), &CodeEditFieldEvents::Open, field, [field, &app] {
            field->setBackColor(app.colorBackColor);
            field->setTextColor(app.colorTextColor);
            field->setCaretColor(app.colorCaretColor);
            field->setBorderColor(app.colorBorderColor);
            field->setTextSelectionColor(app.colorTextSelectedColor);
            field->setGutterBackgroundColor(app.colorGutterColor);
            field->setGutterSeparationLineColor(app.colorGutterDividerColor);
            field->setLineNumbersColor(app.colorLineNumberColor);
            field->setDirtyLinesColor(app.colorDirtyLinesColor);
            field->setBorder(app.flgShowBorder);
            field->setDisplayLineNumbers(app.flgDisplayLineNumbers);
            field->setDisplayDirtyLines(app.flgShowDirtyLines);
            field->setDisplayInvisibleCharacters(app.flgDisplayInvisibleChars);
            field->setDisplayRightMarginMarker(app.flgShowRightMargin);
            field->setThickInsertionPoint(app.flgThickInsertionPoint);
            field->setLeftMarginOffset(app.numLeftMargin > 0 ? app.numLeftMargin : 10);
            field->setEnableLineFoldings(app.flgEnableCollapsingBlocks);
            field->AutoIndentNewLines = app.flgAutoIndent;
            field->AutoCloseBrackets = app.flgAutoCloseBrackets;
            field->HighlightMatchingBrackets = app.flgHighlightMatchingBrackets;
            if (!app.useFontName.isEmpty())
                field->setTextFont(app.useFontName);
            if (const int size = app.useFontSize.toInt(); size > 0)
                field->setTextSize(size);
        });
        field->open();
        field->setSyntaxDefinition(app.useSyntaxDefinition);
        if (!files.isEmpty()) {
            QFile file(files.first());
            if (file.open(QIODevice::ReadOnly))
                field->setText(QString::fromUtf8(file.readAll()));
        }
        window.resize(800, 600);
        window.show();
        field->setFocus();
    };
    app.Event_Open();

    const int status = application.exec();
    app.Event_Close();
    CrossPlatform::RemoveTemporaryFiles();
    return status;
}
