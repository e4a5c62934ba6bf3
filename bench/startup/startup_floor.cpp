// The floor the editor's start-up is measured against: the least a Qt program does to show a
// program file, a QPlainTextEdit holding it in a window; without a file, the empty window.
// Writes the same first-paint report as the editor when OSTREL_REPORT_FIRST_PAINT names a file.
#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QSaveFile>

#include <chrono>
#include <cstdio>

namespace {

class FloorEdit : public QPlainTextEdit
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPlainTextEdit::paintEvent(event);
        if (reported)
            return;
        reported = true;
        const QString path = qEnvironmentVariable("OSTREL_REPORT_FIRST_PAINT");
        if (path.isEmpty())
            return;
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray::number(blockCount()) + ' ' +
                       QByteArray::number(qint64(now.count())) + '\n');
            file.commit();
        }
    }

private:
    bool reported = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    FloorEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "startup_floor: cannot read %s\n", argv[1]);
            return 1;
        }
        edit.setPlainText(QString::fromUtf8(file.readAll()));
    }
    edit.resize(900, 700);
    edit.show();
    return application.exec();
}
