// Runs find and replace cases through the real find window on a real edit control, for
// find_replace_oracle.py. In: a JSON list of [text, find, replacement, ignoreCase]. Out: a
// JSON list of {"next": [offsets Next selects from the top, Wrap Around off],
// "text": the text after Replace All, "label": what the window reported}.

#include "app/App.h"
#include "editfield/CodeEditField.h"
#include "navigation/FindWindow.h"
#include "platformgui/Beep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include <cstdio>

namespace
{

class SilentBeep final : public platform::Beep
{
public:
    void beep() override {}
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: find_driver cases.json answers.json\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "find_driver: cannot read %s\n", argv[1]);
        return 2;
    }
    const QJsonArray cases = QJsonDocument::fromJson(in.readAll()).array();
    App app;
    platform::Beep::set(std::make_unique<SilentBeep>());

    QWidget editor;
    auto *field = new CodeEditField(&editor);
    field->open();
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(field, &focus);
    FindWindow *window = FindWindow::shared();
    window->wrapAround->setChecked(false);

    QJsonArray answers;
    for (const QJsonValue &value : cases) {
        const QJsonArray c = value.toArray();
        field->setText(c[0].toString());
        window->txtToFind->setEditText(c[1].toString());
        window->txtToReplace->setEditText(c[2].toString());
        window->ignoreCase->setChecked(c[3].toBool());

        QJsonArray next;
        while (window->findNext())
            next.append(field->SelStart());
        field->changeSelection(0, 0, false);
        window->btnReplaceAll->click();
        answers.append(QJsonObject{{QStringLiteral("next"), next},
                                   {QStringLiteral("text"), field->Text()},
                                   {QStringLiteral("label"), window->results->text()}});
    }
    field->close();
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(QJsonDocument(answers).toJson(QJsonDocument::Compact)) < 0) {
        std::fprintf(stderr, "find_driver: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
